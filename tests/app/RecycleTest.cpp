#include <gtest/gtest.h>

#include <filesystem>

#include "app/Edition.h"
#include "app/Recycle.h"
#include "support/Doubles.h"
#include "support/GameBuilder.h"

namespace qv {
namespace {

using test::RecordingMessages;

// Deleting goes to the recycle bin; where the system has none, the file is deleted for good only
// after the user was told so and said Yes (No being the default).
TEST(Recycle, DeletesForGoodOnlyAfterAskingWhereThereIsNoRecycleBin) {
    setEdition(editionFor(EditionId::UK));
    test::TempDir dir;
    const std::string file = dir.file("Loto.dat");
    const struct {
        bool hasTrash;
        int answer;  // 0: no question expected
        RemoveOutcome outcome;
        bool fileLeft;
    } cases[] = {
        {true, 0, RemoveOutcome::Trashed, false},
        {false, ResNo, RemoveOutcome::Kept, true},
        {false, ResYes, RemoveOutcome::Deleted, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        test::writeBytes(file, {1, 2, 3});
        test::FakeShell shell;
        shell.hasTrash = c.hasTrash;
        RecordingMessages messages;
        if (c.answer) messages.queueAnswer(c.answer);
        EXPECT_EQ(removeToRecycleBin(shell, messages, file), c.outcome);
        EXPECT_EQ(std::filesystem::exists(file), c.fileLeft);
        EXPECT_EQ(shell.deleted.size(), c.outcome == RemoveOutcome::Deleted ? 1u : 0u);
        if (!c.answer) {
            EXPECT_TRUE(messages.shown.empty());
            continue;
        }
        ASSERT_EQ(messages.shown.size(), 1u);
        const auto& asked = messages.shown[0];
        EXPECT_EQ(asked.buttons, unsigned(BtnYes | BtnNo));
        EXPECT_EQ(asked.defaultButton, unsigned(BtnNo));
        EXPECT_NE(asked.text.find("removes it for good"), std::string::npos);
        EXPECT_NE(asked.text.find("Loto.dat"), std::string::npos);
    }
    // A file that is not there is neither trashed nor asked about.
    test::FakeShell shell;
    shell.hasTrash = false;
    RecordingMessages messages;
    EXPECT_EQ(removeToRecycleBin(shell, messages, dir.file("none.dat")), RemoveOutcome::Failed);
    EXPECT_TRUE(messages.shown.empty());
    setEdition(editionFor(EditionId::US));
}

}  // namespace
}  // namespace qv
