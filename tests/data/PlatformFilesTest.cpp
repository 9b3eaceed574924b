// The file layer on the system it runs on (built for Linux and for Windows, where it runs under Wine):
// records at offsets, files replaced whole while other handles have them open, names with accents,
// names Windows refuses, and paths longer than the classic limit of 260 characters.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/Paths.h"
#include "data/IoError.h"
#include "data/RawFile.h"
#include "support/GameBuilder.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace qv {
namespace {

namespace fs = std::filesystem;

std::string readAll(const std::string& path) {
    const auto bytes = test::readBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(pathFromUtf8(folder))) names.push_back(pathToUtf8(e.path().filename()));
    return names;
}

class PlatformFilesTest : public ::testing::Test {
protected:
    test::TempDir dir;
};

TEST_F(PlatformFilesTest, RecordsAreWrittenAndReadAtTheirOffsets) {
    const auto path = pathFromUtf8(dir.file("records.dat"));
    auto f = openRawFile(path, OpenMode::CreateOrUpdate);
    const std::string a = "first record", b = "record far away";
    f->writeAt(0, reinterpret_cast<const std::uint8_t*>(a.data()), a.size());
    f->writeAt(70000, reinterpret_cast<const std::uint8_t*>(b.data()), b.size());
    f->writeAt(6, reinterpret_cast<const std::uint8_t*>("R"), 1);
    EXPECT_EQ(f->size(), 70000 + b.size());
    std::string back(b.size(), '\0');
    f->readAt(70000, reinterpret_cast<std::uint8_t*>(back.data()), back.size());
    EXPECT_EQ(back, b);
    std::string head(a.size(), '\0');
    f->readAt(0, reinterpret_cast<std::uint8_t*>(head.data()), head.size());
    EXPECT_EQ(head, "first Record");
    // Reading past the end is a failure, not a short read.
    EXPECT_THROW(f->readAt(70000, reinterpret_cast<std::uint8_t*>(back.data()), back.size() + 1), IoError);
    f->truncate(a.size());
    f->sync();
    f->close();
    EXPECT_EQ(readAll(dir.file("records.dat")), "first Record");
    // A file opened for reading refuses writes, and an absent one does not open.
    auto r = openRawFile(path, OpenMode::Read);
    EXPECT_THROW(r->writeAt(0, reinterpret_cast<const std::uint8_t*>("x"), 1), IoError);
    EXPECT_THROW(openRawFile(pathFromUtf8(dir.file("absent.dat")), OpenMode::Update), IoError);
}

#ifndef _WIN32
// A file the program itself still has open (a reader of the list of games, say) is replaced whole
// all the same, and the open handle keeps reading the file it opened. (Windows refuses to replace a
// file that is open, whoever has it: see AFileLockedByAnotherProgramKeepsItsContent.)
TEST_F(PlatformFilesTest, AFileOpenForReadingIsReplacedWhole) {
    const std::string path = dir.file("Friday.dat");
    writeWholeFile(path, "old content");
    auto reader = openRawFile(pathFromUtf8(path), OpenMode::Read);
    writeWholeFile(path, "new content!");
    EXPECT_EQ(readAll(path), "new content!");
    std::string seen(11, '\0');
    reader->readAt(0, reinterpret_cast<std::uint8_t*>(seen.data()), seen.size());
    EXPECT_EQ(seen, "old content");
    reader->close();
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"Friday.dat"});
}
#endif

TEST_F(PlatformFilesTest, NamesWithAccentsAreKeptAsTheyAre) {
    const std::string name = "Soirée d'été à Noël — n°2.dat";
    writeWholeFile(dir.file(name), "x");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{name});
    EXPECT_EQ(readAll(dir.file(name)), "x");
    EXPECT_TRUE(isRegularFile(dir.file(name)));
}

TEST(WindowsNames, TheNamesWindowsRefusesAreToldWithTheReason) {
    const struct {
        const char* name;
        const char* fault;  // a piece of the reason; "" for a name Windows takes
    } cases[] = {
        {"Friday.dat", ""},
        {"Soirée d'été.dat", ""},
        {"CONSOLE.dat", ""},
        {"COM10.dat", ""},
        {"con", "CON belongs to a device"},
        {"CON.dat", "CON belongs to a device"},
        {"Nul .txt", "NUL belongs to a device"},
        {"lpt1.dat", "LPT1 belongs to a device"},
        {"a:b", "':'"},
        {"what?.dat", "'?'"},
        {"tab\there", "control character"},
        {"Friday.", "ends in a dot or a space"},
        {"Friday ", "ends in a dot or a space"},
        {"", "empty"},
    };
    for (const auto& c : cases) {
        const std::string fault = windowsNameFault(c.name);
        if (*c.fault == 0)
            EXPECT_EQ(fault, "") << c.name;
        else
            EXPECT_NE(fault.find(c.fault), std::string::npos) << c.name << ": " << fault;
    }
}

// Deeper than the classic limit of 260 characters, with names that are themselves long.
TEST_F(PlatformFilesTest, PathsLongerThanTheClassicLimitWork) {
    std::string folder = dir.path();
    for (int i = 0; folder.size() < 300; ++i)
        folder = joinPath(folder, "Loto du comité des fêtes " + std::to_string(i));
    fs::create_directories(pathFromUtf8(folder));
    const std::string path = joinPath(folder, "Grand loto de la Saint-Sylvestre.dat");
    ASSERT_GT(path.size(), 300u);
    writeWholeFile(path, "first");
    writeWholeFile(path, "second");
    auto f = openRawFile(pathFromUtf8(path), OpenMode::Update);
    f->writeAt(6, reinterpret_cast<const std::uint8_t*>("!"), 1);
    f->close();
    // (Not listed: the folder listing of mingw-w64's runtime cannot take such a path, see the README.)
    EXPECT_TRUE(isRegularFile(path));
    auto r = openRawFile(pathFromUtf8(path), OpenMode::Read);
    std::string back(7, '\0');
    r->readAt(0, reinterpret_cast<std::uint8_t*>(back.data()), back.size());
    EXPECT_EQ(back, "second!");
#ifdef _WIN32
    EXPECT_EQ(systemPath(pathFromUtf8(path)).native().rfind(L"\\\\?\\", 0), 0u);
    EXPECT_EQ(systemPath(pathFromUtf8(dir.path())), pathFromUtf8(dir.path()));  // a short path stays as it is
#endif
}

#ifdef _WIN32
// What a virus scanner does: it opens each new file for a moment to read it. The program replaces
// the file whole meanwhile, with a write-through rename over it, once the scanner lets go.
TEST_F(PlatformFilesTest, AFileAScannerHasOpenIsReplacedWholeOnceItLetsGo) {
    const std::string path = dir.file("Friday.dat");
    writeWholeFile(path, "old");
    const HANDLE scanner =
        CreateFileW(pathFromUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(scanner, INVALID_HANDLE_VALUE);
    std::thread scan([scanner] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        CloseHandle(scanner);
    });
    writeWholeFile(path, "new");
    scan.join();
    EXPECT_EQ(readAll(path), "new");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"Friday.dat"});
}

// A program that holds the file without letting others remove it (an editor, a spreadsheet): the
// replacement fails with the system's reason, the file keeps its content and no temporary file stays.
TEST_F(PlatformFilesTest, AFileLockedByAnotherProgramKeepsItsContent) {
    const std::string path = dir.file("Friday.dat");
    writeWholeFile(path, "old");
    const HANDLE editor = CreateFileW(pathFromUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(editor, INVALID_HANDLE_VALUE);
    try {
        writeWholeFile(path, "new");
        ADD_FAILURE() << "replaced a locked file";
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find("Friday.dat"), std::string::npos) << e.what();
    }
    CloseHandle(editor);
    EXPECT_EQ(readAll(path), "old");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"Friday.dat"});
}

// A name Windows refuses never reaches the system (it would open the console, a stream of file "a"
// or "Friday" for "Friday."): the error says why, and nothing is left in the folder.
TEST_F(PlatformFilesTest, NamesWindowsRefusesGiveAClearError) {
    for (const char* name : {"CON", "con.dat", "a:b", "Friday.", "Friday "}) {
        try {
            writeWholeFile(dir.file(name), "x");
            ADD_FAILURE() << name << " was written";
        } catch (const IoError& e) {
            EXPECT_NE(std::string(e.what()).find(windowsNameFault(name)), std::string::npos) << e.what();
        }
        EXPECT_THROW(openRawFile(pathFromUtf8(dir.file(name)), OpenMode::CreateOrUpdate), IoError) << name;
        EXPECT_TRUE(namesIn(dir.path()).empty()) << name;
    }
}
#endif

}  // namespace
}  // namespace qv
