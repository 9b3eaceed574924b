// Writes that must survive a full disk, a failing device and a run that was killed: no half record
// after a failed append, files put on the disk before they replace others, and no temporary file left
// behind for good.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/GameFile.h"
#include "data/IoError.h"
#include "data/PlayerRecord.h"
#include "data/PlayersFile.h"
#include "data/RawFile.h"
#include "support/FailingFile.h"
#include "support/GameBuilder.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <csignal>
#endif

namespace qv {
namespace {

namespace fs = std::filesystem;

class DurableWriteTest : public ::testing::Test {
protected:
    test::TempDir dir;
};

#ifndef _WIN32
// The real file layer on a device that fills up part-way through a write: the system's limit on file
// size makes every write past `limit` bytes fail (after writing what fits), as a full disk does.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uint64_t limit) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = old_;
        r.rlim_cur = static_cast<rlim_t>(limit);
        setrlimit(RLIMIT_FSIZE, &r);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }

private:
    rlimit old_{};
    void (*oldSignal_)(int) = SIG_DFL;
};

// Each kind of append on the real file layer, the device filling up at several places inside the
// new record: the append fails, the file keeps exactly its whole records, and once there is room again
// the next append lands on the record boundary.
TEST_F(DurableWriteTest, AnAppendThatFillsTheDiskLeavesNoHalfRecord) {
    struct Case {
        const char* name;
        std::size_t recordSize;
        std::function<void(const std::string&)> make;  // a file of two whole records
        std::function<void(const std::string&)> append;
    };
    const HolderDetails holder{"Martin", "Léa", "1 rue Haute", "", "69001", "Lyon", "0102030405"};
    const std::vector<Case> cases = {
        {"players base", PlayerRecord::kSize,
         [&](const std::string& p) {
             test::writeBytes(p, {});
             appendPlayer(p, holder);
             appendPlayer(p, holder);
         },
         [&](const std::string& p) { appendPlayer(p, holder); }},
        {"manual game", CardRecord::kSize, [](const std::string& p) { test::writeGame(p, 1, "E", false, true); },
         [](const std::string& p) {
             GameFile g = GameFile::openForUpdate(p);
             CardRecord r = newRecord(2);
             r.CardText = test::cardText90(2);
             r.State = "E";
             g.append(r);
             g.close();
         }},
    };
    for (const Case& c : cases) {
        for (std::size_t fits : {std::size_t{1}, c.recordSize / 2, c.recordSize - 1}) {
            SCOPED_TRACE(std::string(c.name) + ", bytes that fit: " + std::to_string(fits));
            const std::string path = dir.file("file.dat");
            c.make(path);
            const auto before = test::readBytes(path);
            ASSERT_EQ(before.size(), 2 * c.recordSize);
            {
                FileSizeLimit full(before.size() + fits);
                EXPECT_THROW(c.append(path), IoError);
            }
            EXPECT_EQ(test::readBytes(path), before);
            c.append(path);
            EXPECT_EQ(test::readBytes(path).size(), 3 * c.recordSize);
            EXPECT_EQ(test::namesInFolder(dir.path()), std::vector<std::string>{"file.dat"});
        }
    }
}
#endif

// Every file written whole is put on the disk before it takes the place of the earlier one: a device
// that cannot do it (a key pulled out, a failing disk) leaves the earlier file and no temporary file.
TEST_F(DurableWriteTest, FilesWrittenWholeReachTheDiskBeforeTheyReplaceOthers) {
    const std::string path = dir.file("Soirée.dat");
    struct Writer {
        const char* name;
        std::function<void(const FileOpener&)> write;
        std::size_t size;
    };
    const std::vector<CardRecord> records = {manualHeader(false)};
    const std::vector<Writer> writers = {
        {"whole file", [&](const FileOpener& o) { writeWholeFile(path, std::string(1000, 'x'), o); }, 1000},
        {"new game file", [&](const FileOpener& o) { writeNewGameFile(path, records, o); }, CardRecord::kSize},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        test::writeBytes(path, {'o', 'l', 'd'});
        auto plan = std::make_shared<test::FailPlan>();
        plan->failSync = true;
        EXPECT_THROW(w.write(test::failingOpener(plan)), IoError);
        EXPECT_EQ(test::readBytes(path), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
        EXPECT_EQ(test::namesInFolder(dir.path()), std::vector<std::string>{"Soirée.dat"});

        plan->failSync = false;
        w.write(test::failingOpener(plan));
        EXPECT_EQ(plan->syncs, 1);
        EXPECT_EQ(test::readBytes(path).size(), w.size);
        EXPECT_EQ(test::namesInFolder(dir.path()), std::vector<std::string>{"Soirée.dat"});
    }
}

// Only the program's own temporary files, and only those written before this run started, are
// removed; a file of the same pattern being written now, and every other file, stay.
TEST_F(DurableWriteTest, StaleTemporaryFilesAreRemovedAndNothingElse) {
    const auto start = fs::file_time_type::clock::now();
    const auto old = start - std::chrono::hours(2);
    const auto make = [&](const std::string& name, fs::file_time_type when) {
        test::writeBytes(dir.file(name), {1, 2, 3});
        fs::last_write_time(pathFromUtf8(dir.file(name)), when);
    };
    const std::string own = pathToUtf8(temporaryPathBeside(pathFromUtf8(dir.file("Club.dat"))).filename());
    EXPECT_TRUE(isTemporaryFileName(own)) << own;
    make(own, old);
    make(".qv-123456-0.tmp", old);
    make(".qv-999-12.tmp", start + std::chrono::seconds(5));  // being written by this run
    for (const char* other : {"Club.dat", ".qv-12a-1.tmp", ".qv--1.tmp", ".qv-1-.tmp", "qv-1-2.tmp", ".qv-1-2.tmp.dat",
                              "notes.tmp", ".qv-1-2.TMP"})
        make(other, old);
    fs::create_directory(pathFromUtf8(dir.file(".qv-5-5.tmp")));  // a folder is never removed

    EXPECT_EQ(removeStaleTemporaryFiles(dir.path(), start), 2);
    EXPECT_EQ(test::namesInFolder(dir.path()),
              (std::vector<std::string>{".qv--1.tmp", ".qv-1-.tmp", ".qv-1-2.TMP", ".qv-1-2.tmp.dat", ".qv-12a-1.tmp",
                                        ".qv-5-5.tmp", ".qv-999-12.tmp", "Club.dat", "notes.tmp", "qv-1-2.tmp"}));
    EXPECT_EQ(removeStaleTemporaryFiles(dir.file("absent"), start), 0);
    EXPECT_EQ(removeStaleTemporaryFiles("", start), 0);
}

}  // namespace
}  // namespace qv
