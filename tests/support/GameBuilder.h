#pragma once
// Builders of game files and players bases for tests, and helpers to read them back.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/CardRecord.h"

namespace qv::test {

// A valid 90-ball CardText for card n (86 characters; 15 numbers, five per row, every column used)
// and a valid 75-ball one (80 characters, "ZZ" in the centre). Different n give different cards for
// n below 4^9 (90-ball) and 3^5 (75-ball).
std::string cardText90(long long n);
std::string cardText75(long long n);

struct GameSpec {
    std::vector<std::string> states;  // state of cards 1..N (N = states.size())
    bool is75 = false;
    bool manual = false;
    std::string capacity;  // header capacity of an automatic game; "" = N
    std::string date = "12/12/2026";
};

// Writes the game file: header (automatic or manual) then one card per state. Automatic cards carry
// StubFlag "S" and the date; manual cards StubFlag "N" and the date.
void writeGame(const std::string& path, const GameSpec& spec);
// N cards, all in state.
void writeGame(const std::string& path, std::size_t cards, const std::string& state, bool is75 = false,
               bool manual = false);

CardRecord readRecord(const std::string& path, std::int64_t n);
// Reads record n, lets change alter it and writes it back (no card-number check: also for damaging a file).
void changeRecord(const std::string& path, std::int64_t n, const std::function<void(CardRecord&)>& change);
std::vector<CardRecord> readRecords(const std::string& path);

std::vector<std::uint8_t> readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
// A file of size bytes that takes no room on disk where the system allows (zeros, sparse).
void writeSparseFile(const std::string& path, std::uint64_t size);

// A fresh scratch folder, removed with its content at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const;

private:
    std::string path_;
};

}  // namespace qv::test
