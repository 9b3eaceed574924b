#include <gtest/gtest.h>

#include <filesystem>

#include "app/Paths.h"
#include "support/GameBuilder.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// The shipped files are found beside a program built from source, and under share/quilvane of an
// installed one wherever its tree was unpacked; a program with neither keeps its own folder.
TEST(Paths, ShippedFilesBesideTheProgramOrUnderItsInstallPrefix) {
    test::TempDir dir;
    const std::string root = dir.path();
    fs::create_directories(pathFromUtf8(root + "/build/Lang"));
    fs::create_directories(pathFromUtf8(root + "/pkg/usr/bin"));
    fs::create_directories(pathFromUtf8(root + "/pkg/usr/share/quilvane/Sons"));
    fs::create_directories(pathFromUtf8(root + "/bare/bin"));
    fs::create_directories(pathFromUtf8(root + "/both/bin/Sons"));
    fs::create_directories(pathFromUtf8(root + "/both/share/quilvane"));
    const struct {
        const char* program;
        const char* expected;
    } cases[] = {
        {"/build", "/build"},
        {"/pkg/usr/bin", "/pkg/usr/share/quilvane"},
        {"/bare/bin", "/bare/bin"},
        {"/both/bin", "/both/bin"},  // files beside the program win
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pathFromUtf8(shippedFilesFolder(root + c.program)), pathFromUtf8(root + c.expected)) << c.program;
    }
}

}  // namespace
}  // namespace qv
