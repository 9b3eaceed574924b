#include "draw/ui/TfrmAAETirage.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>

#include "draw/CardDrawing.h"
#include "draw/DrawFixtures.h"
#include "draw/ui/DrawWindowFixture.h"
#include "draw/ui/Flashboard.h"
#include "draw/ui/NumberDisplay.h"
#include "print/ui/CardPreview.h"
#include "print/ui/TMainForm.h"

namespace qv::test {
namespace {

using draw::Flashboard;
using draw::NumberDisplay;
using draw::Pattern;
using draw::TfrmAAETirage;

const Pattern kCorners{"Four corners", patternText({1, 5, 21, 25})};
const Pattern kMiddleRow{"Middle row", patternText({3, 8, 13, 18, 23})};

class AAETirageTest : public DrawWindowTest {
protected:
    std::unique_ptr<TfrmAAETirage> open(std::optional<Pattern> a, std::optional<Pattern> b) {
        auto w = std::make_unique<TfrmAAETirage>(services);
        draw::DrawRequest r =
            request({card75(1, numbers75(0)), card75(2, numbers75(5)), card75(3, numbers75(10))}, true);
        r.patternA = std::move(a);
        r.patternB = std::move(b);
        w->startSession(r);
        w->show();
        QApplication::processEvents();
        return w;
    }
    std::string resultsText() {
        for (const auto& e : std::filesystem::directory_iterator(resultsFolder())) {
            if (e.path().extension() != ".txt") continue;  // the winners log beside it
            std::ifstream in(e.path(), std::ios::binary);
            return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        }
        return {};
    }
};

// One pattern chosen: its list is titled with its name, the other slot is hidden for the session;
// the first number is already evaluated, the display shows letter and number, the "U" keys are used.
TEST_F(AAETirageTest, PatternSessionWithOnePattern) {
    backend.values.clear();
    backend.values["UAnimCpt"] = "N";
    auto w = open(kCorners, std::nullopt);
    EXPECT_EQ(w->size(), QSize(1095, 694));
    // The panel starts at 525, less what the right column needs beyond the rest (its controls fit
    // whole); the width it got is stored.
    const int panel3 = w->findChild<QWidget*>("Panel3")->width();
    EXPECT_EQ(backend.values["UPnl3W"], std::to_string(panel3));
    EXPECT_GE(panel3, 515);
    EXPECT_LE(panel3, 525);
    EXPECT_EQ(backend.values["USonTirN"], "O");
    EXPECT_EQ(backend.values["ULectNm"], "N");
    EXPECT_EQ(backend.values["UPleinEcr"], "N");
    EXPECT_EQ(backend.values.count("SonTirNm"), 0u);
    EXPECT_EQ(child<NumberDisplay>(*w, "LblNum")->text(), "XXX");
    EXPECT_EQ(child<NumberDisplay>(*w, "LblNum")->pointSize(), 140);
    EXPECT_EQ(child<QLabel>(*w, "LbPatternATitle")->text(), "Four corners");
    EXPECT_FALSE(shown(*w, "LbPatternBPanel"));
    EXPECT_TRUE(shown(*w, "LbAllCards"));
    EXPECT_FALSE(shown(*w, "LbPatternA"));
    EXPECT_EQ(rows(*w, "LbAllCards"), (std::vector<std::string>{"00001", "00002", "00003"}));
    auto* board = child<Flashboard>(*w, "StrGrdTir");
    EXPECT_EQ(board->columnCount(), 16);
    EXPECT_EQ(board->item(4, 0)->text(), "O");

    drawNumbers(*w, {1, 5, 61});
    EXPECT_TRUE(rows(*w, "LbPatternA").empty());
    drawNumbers(*w, {65});
    EXPECT_EQ(rows(*w, "LbPatternA"), std::vector<std::string>{"00001"});
    EXPECT_TRUE(shown(*w, "LbPatternACheck"));
    EXPECT_EQ(child<NumberDisplay>(*w, "LblNum")->text(), "O65");
    EXPECT_EQ(child<QLabel>(*w, "LblDernier")->text(), "O65");
    EXPECT_EQ(board->cellColour(65), QColor(255, 255, 0));
    EXPECT_EQ(board->cellColour(61), QColor(0, 255, 0));

    button(*w, "BtnAfficher")->click();
    for (const char* list : {"LbPatternA", "LbPriorCoverall", "LbCoverAll", "LbAllCards"}) EXPECT_TRUE(shown(*w, list));
    EXPECT_FALSE(shown(*w, "LbPatternB"));
    button(*w, "BtnMasquer")->click();
    EXPECT_FALSE(shown(*w, "LbCoverAll"));
    EXPECT_TRUE(shown(*w, "LbAllCards"));

    // Full-screen board: 5 rows of 16 under the 75-ball arithmetic.
    button(*w, "BtnPleinEcran")->click();
    auto* panel = child<QWidget>(*w, "Panel5");
    EXPECT_EQ(child<Flashboard>(*w, "StrGrdTir2")->cellSize().height, (panel->height() - panel->height() / 5) / 5);
    EXPECT_EQ(child<Flashboard>(*w, "StrGrdTir2")->font().pixelSize(), 48);
    button(*w, "BtnRetour")->click();

    // A card chosen in "All cards" is drawn with its drawn numbers lit.
    const QRect r =
        child<QListView>(*w, "LbAllCards")->visualRect(child<QListView>(*w, "LbAllCards")->model()->index(0, 0));
    QTest::mouseClick(child<QListView>(*w, "LbAllCards")->viewport(), Qt::LeftButton, {}, r.center());
    const print::PreviewSurface& s = child<print::CardPreview>(*w, "CardPreview")->surface();
    ASSERT_EQ(s.pageCount(), 1);
    int lime = 0;
    for (const print::DrawCmd& c : s.page(1).cmds)
        lime += c.kind == print::CmdKind::SetBrush && c.brush.color == draw::kLime;
    EXPECT_EQ(lime, 4);

    w->setPreviewRunner([](print::TMainForm&) {});
    messages.queueAnswer(ResYes);
    button(*w, "BtnQuitter")->click();
    EXPECT_FALSE(w->isVisible());
    const std::string text = resultsText();
    EXPECT_NE(text.find("ptrn A\r\n00001\r\n.\r\n"), std::string::npos);
    EXPECT_EQ(text.find("ptrn B"), std::string::npos);
    EXPECT_NE(text.find("Cards\r\n00001\r\n00002\r\n00003\r\n"), std::string::npos);
}

// Without patterns: the pattern lists stay hidden even after "Show", "Show winning pattern" says so
// and the results file has no pattern block. With two, both are drawn side by side.
TEST_F(AAETirageTest, ShowWinningPattern) {
    {
        auto w = open(std::nullopt, std::nullopt);
        button(*w, "BtnAfficher")->click();
        EXPECT_FALSE(shown(*w, "LbPatternA"));
        EXPECT_FALSE(shown(*w, "LbPatternB"));
        EXPECT_TRUE(shown(*w, "LbCoverAll"));
        button(*w, "BtnShowPattern")->click();
        EXPECT_EQ(messages.last().kind, RecordingMessages::Kind::Plain);
        EXPECT_EQ(messages.last().text, "No pattern in selection");
        EXPECT_EQ(child<print::CardPreview>(*w, "CardPreview")->surface().pageCount(), 0);
        drawNumbers(*w, {33});
        w->setPreviewRunner([](print::TMainForm&) {});
        messages.queueAnswer(ResYes);
        w->close();
        EXPECT_EQ(resultsText().find("ptrn"), std::string::npos);
    }
    messages.clear();
    auto w = open(kMiddleRow, kCorners);
    EXPECT_TRUE(shown(*w, "LbPatternBPanel"));
    EXPECT_EQ(child<QLabel>(*w, "LbPatternBTitle")->text(), "Four corners");
    // The patterns take the preview from a checked card: the box no longer names it.
    w->CheckClaim("1");
    ASSERT_FALSE(child<QLabel>(*w, "LblClaimVerdict")->text().isEmpty());
    button(*w, "BtnShowPattern")->click();
    EXPECT_TRUE(child<QLabel>(*w, "LblClaimVerdict")->text().isEmpty());
    EXPECT_TRUE(child<QLineEdit>(*w, "EdClaim")->text().isEmpty());
    drawNumbers(*w, {1});  // the next number leaves the patterns shown
    EXPECT_TRUE(messages.shown.empty());
    std::vector<std::string> titles;
    for (const print::DrawCmd& c : child<print::CardPreview>(*w, "CardPreview")->surface().page(1).cmds)
        if (c.kind == print::CmdKind::Text) titles.push_back(c.text);
    EXPECT_EQ(titles, (std::vector<std::string>{"Middle row", "Four corners"}));
}

// The 75-ball board has 16 narrow columns: a large font is made smaller so that "75" keeps a margin in
// its cell, and a font that already fits is left as it is.
TEST(FlashboardFont, FitsTheCellOnlyWhenNeeded) {
    QFont big = QApplication::font();
    big.setPointSize(28);
    const QRect narrow(0, 0, 29, 40);
    const QFont fitted = draw::fittedFont(big, "75", narrow);
    EXPECT_LT(fitted.pointSizeF(), big.pointSizeF());
    EXPECT_LE(QFontMetrics(fitted).horizontalAdvance("75"), narrow.width() - 2);

    QFont pixels = big;
    pixels.setPixelSize(48);
    EXPECT_LE(QFontMetrics(draw::fittedFont(pixels, "75", narrow)).horizontalAdvance("75"), narrow.width() - 2);

    QFont small = QApplication::font();
    small.setPointSize(9);
    EXPECT_EQ(draw::fittedFont(small, "75", QRect(0, 0, 80, 40)), small);
}

TEST_F(AAETirageTest, ResultsFileOnAFailingDevice) {
    auto w = open(kCorners, std::nullopt);
    drawNumbers(*w, {1, 16, 31});
    endSessionOnFailingDevices(*w);
}

}  // namespace
}  // namespace qv::test
