/*
 * Checks the print-lists window, where a game is chosen in the combo box and each radio button
 * prints one list as a single page. That page's first text is a title ending in the game path,
 * followed by one row per card. The fixture's preview hook collects the pages instead of showing
 * them, so each test opens the window, clicks, and then inspects `pages`, `previews` and the
 * recorded `messages`.
 */
#include "print/ui/TfrmImpress.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include "PrintWindowFixture.h"
#include "print/ListPrint.h"

namespace qv::print::test {
namespace {

using qv::test::GameSpec;
using qv::test::writeGame;

class ImpressTest : public PrintWindowTest {
protected:
    std::unique_ptr<TfrmImpress> open() {
        auto w = std::make_unique<TfrmImpress>(services);
        w->setPreviewShow(keepPages());
        w->show();
        return w;
    }
};

TEST_F(ImpressTest, PrintsEitherListWithItsTitle) {
    setEdition(editionFor(EditionId::French));
    writeGame(game("a.dat"), GameSpec{{"E", "J", "D"}, false, false, "", "d"});
    writeGame(game("m.dat"), GameSpec{{"E", "B", "J", "J"}, true, true, "", "d"});
    qv::test::changeRecord(game("m.dat"), 3, [](CardRecord& r) { r.Surname = "Martin"; });
    // Index 1 in the combo box picks m.dat, the second of the two game files written above.
    backend.values["ClicLB"] = "1";
    const struct {
        const char* radio;
        std::vector<std::string> rowsStart;
        std::string title;
    } cases[] = {
        {"RadioButton1", {"00001  E  >  .", "00002  B  >  ."}, "Cartes éditées pour: "},
        {"RadioButton2", {"00003  J  >  .", "00004  J  >  ."}, "Cartes en jeu pour: "},
    };
    // Each case opens a fresh window, and after the loop `pages` is read as the page printed by
    // the last case, the cards in play.
    for (const auto& c : cases) {
        auto w = open();
        EXPECT_EQ(w->windowTitle(), "Impressions ...");
        EXPECT_EQ(child<QComboBox>(*w, "ComboBox1")->currentText(), "m.dat");
        child<QRadioButton>(*w, c.radio)->click();
        child<QPushButton>(*w, "Button1")->click();
        EXPECT_FALSE(w->isVisible());
        ASSERT_EQ(pages.size(), 1u);
        const auto texts = textsOf(pages[0]);
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[0], c.title + game("m.dat"));
        for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(texts[i + 1].substr(0, 14), c.rowsStart[i]);
    }
    // 75-ball arrangement: five rows of five; a holder's surname ends the row.
    const std::string row = textsOf(pages[0])[1];
    EXPECT_EQ(row.substr(row.size() - 13), ".-  >  Martin");
    EXPECT_EQ(std::count(row.begin(), row.end(), '-'), 5);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ImpressTest, NoGameSelectedOrMissingPrintsNothing) {
    writeGame(game("a.dat"), 2, "E");
    backend.values["ClicLB"] = "5";  // beyond the list: nothing selected
    auto w = open();
    EXPECT_EQ(child<QComboBox>(*w, "ComboBox1")->currentIndex(), -1);
    child<QPushButton>(*w, "Button1")->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, "Please select an item from the list.");
    EXPECT_TRUE(w->isVisible());

    child<QComboBox>(*w, "ComboBox1")->setCurrentIndex(0);
    // Removing the file after it was chosen makes printing report a plain message and open no
    // preview.
    std::filesystem::remove(game("a.dat"));
    child<QPushButton>(*w, "Button1")->click();
    EXPECT_EQ(messages.last().kind, qv::test::RecordingMessages::Kind::Plain);
    EXPECT_EQ(previews, 0);

    // Without the LocaAppCart setting a fresh window still opens, and its combo box is expected to
    // list two entries.
    backend.values.erase("LocaAppCart");
    auto none = open();
    EXPECT_EQ(child<QComboBox>(*none, "ComboBox1")->count(), 2);
}

}  // namespace
}  // namespace qv::print::test
