// Every printing window faced with files of the cards folder that are not whole game files: it
// lists or refuses, never crashes, and writes nothing.
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <random>

#include "PrintWindowFixture.h"
#include "print/ui/TfrmCreaCar.h"
#include "print/ui/TfrmGstPlc.h"
#include "print/ui/TfrmImpress.h"
#include "print/ui/TfrmReedit.h"

namespace qv::print::test {
namespace {

// Each byte is the low eight bits of one mt19937 draw, so the same seed always yields the same
// bytes and a failing case can be replayed.
std::vector<std::uint8_t> noise(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::vector<std::uint8_t> out(n);
    for (auto& b : out) b = static_cast<std::uint8_t>(gen());
    return out;
}

// Adds nothing to PrintWindowTest, which supplies the scratch cards folder, the settings backend
// and the message double used below.
class BadGameFilesTest : public PrintWindowTest {};

TEST_F(BadGameFilesTest, WindowsListOrRefuseAndWriteNothing) {
    const std::string text = "not a game\r\n";
    auto truncated = std::vector<std::uint8_t>();
    {
        // The truncated file starts as a real game of 4 cards. It is then cut to the size of two
        // CardRecord plus 100 bytes. tmp.dat is removed, so bad.dat is the only file in the folder
        // during the loop.
        qv::test::writeGame(game("tmp.dat"), 4, "E");
        truncated = qv::test::readBytes(game("tmp.dat"));
        truncated.resize(CardRecord::kSize * 2 + 100);
        std::filesystem::remove(game("tmp.dat"));
    }
    // Cases by index: 0 empty, 1 a hundred random bytes, 2 thirty records' worth plus 7 random
    // bytes, 3 a line of text, 4 the truncated game. Only case 4 is expected to be listed by
    // TfrmCreaCar.
    const std::vector<std::vector<std::uint8_t>> contents = {
        {}, noise(100, 1), noise(CardRecord::kSize * 30 + 7, 2), {text.begin(), text.end()}, truncated};
    for (std::size_t i = 0; i < contents.size(); ++i) {
        qv::test::writeBytes(game("bad.dat"), contents[i]);
        // Read back now and compared after all four windows are gone, so a write by any of them
        // shows as a difference.
        const auto before = qv::test::readBytes(game("bad.dat"));
        backend.values["ClicLB"] = "0";
        {
            TfrmCreaCar w(services);
            w.setPreviewShow(keepPages());
            w.show();
            // A file that is not an automatic game never reaches this list; the truncated one (capacity 4)
            // is refused by "VALIDER".
            EXPECT_EQ(child<QComboBox>(w, "ComboBox1")->count(), i == 4 ? 1 : 0) << i;
            child<QLineEdit>(w, "Edit1")->setText("1");
            // Answers No to any question Button1 raises, so the refusal path is taken without
            // creating anything.
            messages.queueAnswer(ResNo);
            child<QPushButton>(w, "Button1")->click();
        }
        {
            TfrmReedit w(services);
            w.setPreviewShow(keepPages());
            w.show();
            // The three buttons are clicked in this order on whatever was listed; only the absence
            // of a crash and of writes is checked.
            for (const char* b : {"Button5", "Button6", "Button3"}) child<QPushButton>(w, b)->click();
        }
        {
            TfrmImpress w(services);
            w.setPreviewShow(keepPages());
            w.show();
            child<QPushButton>(w, "Button1")->click();
        }
        {
            TfrmGstPlc w(services);
            w.setPreviewShow(keepPages());
            w.show();
            child<QListView>(w, "ListBox1")->selectAll();
            messages.queueAnswer(ResNo);
            child<QPushButton>(w, "Button1")->click();
            EXPECT_TRUE(w.lists().available.empty());
        }
        EXPECT_EQ(qv::test::readBytes(game("bad.dat")), before) << i;
        // Over the four windows, each case must have produced at least one message. The record is
        // cleared so the next case starts empty.
        EXPECT_FALSE(messages.shown.empty());
        messages.clear();
    }
}

}  // namespace
}  // namespace qv::print::test
