/*
 * FailingFile passes each RawFile call through to the wrapped file, but first checks a FailPlan
 * that it shares with the opener that made it, so one write budget and one set of counters span
 * every file opened through that opener. failingOpener returns a lambda that counts the open, may
 * throw, and otherwise opens the real file and wraps it. failAfterBytes only presets the budget.
 */
#include "FailingFile.h"

#include <algorithm>
#include <filesystem>

#include "data/IoError.h"

namespace qv::test {

FailingFile::FailingFile(std::unique_ptr<RawFile> inner, std::shared_ptr<FailPlan> plan)
    : inner_(std::move(inner)), plan_(std::move(plan)) {}

std::uint64_t FailingFile::size() {
    return inner_->size();
}

void FailingFile::readAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t n) {
    if (plan_->failRead) throw IoError("read failure (test)");
    inner_->readAt(offset, buffer, n);
}

void FailingFile::writeAt(std::uint64_t offset, const std::uint8_t* data, std::size_t n) {
    // Writes as much of the request as the budget allows and then throws. For example, with a
    // budget of 5, writing 8 bytes puts 5 bytes in the file, leaves the budget at 0 and throws;
    // every later write writes nothing and throws.
    const std::size_t allowed = std::min(n, plan_->writeBudget);
    if (allowed > 0) inner_->writeAt(offset, data, allowed);
    plan_->writeBudget -= allowed;
    if (allowed < n) throw IoError("write failure (test): disk full");
}

void FailingFile::truncate(std::uint64_t size) {
    inner_->truncate(size);
}

void FailingFile::sync() {
    if (plan_->failSync) throw IoError("sync failure (test)");
    inner_->sync();
    // Counted only after the inner sync returns, so a failed sync is not counted.
    ++plan_->syncs;
}

void FailingFile::close() {
    inner_->close();
    // The real file is closed before the failure is thrown, so no handle stays open.
    if (plan_->failClose) throw IoError("close failure (test)");
}

FileOpener failingOpener(std::shared_ptr<FailPlan> plan) {
    return [plan](const std::filesystem::path& path, OpenMode mode) -> std::unique_ptr<RawFile> {
        // Counted before the failOpen check, so refused opens are counted too.
        ++plan->opened;
        if (plan->failOpen) throw IoError("open failure (test)");
        return std::make_unique<FailingFile>(openRawFile(path, mode), plan);
    };
}

FileOpener failAfterBytes(std::size_t n) {
    auto plan = std::make_shared<FailPlan>();
    plan->writeBudget = n;
    return failingOpener(plan);
}

std::vector<std::string> namesInFolder(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(pathFromUtf8(folder)))
        names.push_back(pathToUtf8(e.path().filename()));
    // Sorted because directory_iterator yields entries in no set order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace qv::test
