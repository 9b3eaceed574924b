// The range-and-series selection, as it runs on every key released in its boxes: a 10000-card
// list against long entries. Prints the time of one selection for each entry.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Helpers.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point a) {
    return std::chrono::duration<double, std::milli>(Clock::now() - a).count();
}

}  // namespace

int main() {
    std::vector<std::string> list;
    for (int n = 1; n <= 10000; ++n) list.push_back(qv::AddLeadingZeros(std::to_string(n), 5));

    std::string wide;  // "1-10000," repeated to 16000 characters: 2000 ranges of the whole list
    while (wide.size() < 16000) wide += "1-10000,";
    std::string singles;  // every number once
    for (int n = 1; n <= 10000; ++n) singles += std::to_string(n) + ".";
    struct Entry {
        const char* name;
        std::string from, to, series;
    };
    const Entry entries[] = {
        {"from 1 to 10000", "1", "10000", ""},
        {"2000 ranges 1-10000 (16000 characters)", "", "", wide},
        {"10000 single numbers", "", "", singles},
    };
    for (const Entry& e : entries) {
        const int runs = 20;
        const auto start = Clock::now();
        std::size_t picked = 0;
        for (int r = 0; r < runs; ++r) picked = qv::SelectSeries(e.from, e.to, e.series, list)->size();
        std::printf("%-42s %8.3f ms per selection (%zu cards)\n", e.name, msSince(start) / runs, picked);
    }
    return 0;
}
