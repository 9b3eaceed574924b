#pragma once
// A file that fails: wraps a real file and throws IoError once a number of bytes has been written
// (the bytes up to that point do reach the file, like a disk that fills up), or on open, read, sync or
// close.
#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "data/RawFile.h"

namespace qv::test {

struct FailPlan {
    std::size_t writeBudget = std::numeric_limits<std::size_t>::max();  // bytes written before failing
    bool failOpen = false;
    bool failRead = false;
    bool failClose = false;
    bool failSync = false;  // the device cannot put the bytes on the disk (a key pulled out)
    int syncs = 0;          // how many times a file was put on the disk
    int opened = 0;         // how many files the opener opened (counted even when failOpen is set)
};

class FailingFile : public RawFile {
public:
    FailingFile(std::unique_ptr<RawFile> inner, std::shared_ptr<FailPlan> plan);
    std::uint64_t size() override;
    void readAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t n) override;
    void writeAt(std::uint64_t offset, const std::uint8_t* data, std::size_t n) override;
    // Cutting a file needs no room, as on a full disk: it always goes through.
    void truncate(std::uint64_t size) override;
    void sync() override;
    void close() override;

private:
    std::unique_ptr<RawFile> inner_;
    std::shared_ptr<FailPlan> plan_;
};

// An opener whose files follow plan (the write budget is shared by every file it opens).
FileOpener failingOpener(std::shared_ptr<FailPlan> plan);
// Shorthand: files that fail after n bytes written.
FileOpener failAfterBytes(std::size_t n);

// The names in a folder, sorted: after a failed write nothing but the earlier files may be there
// (no temporary file left behind).
std::vector<std::string> namesInFolder(const std::string& folder);

}  // namespace qv::test
