#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "app/Texts.h"
#include "draw/DrawFixtures.h"
#include "draw/ui/DrawWindowFixture.h"
#include "draw/ui/TfrmAAETirage.h"
#include "draw/ui/TfrmTirage.h"
#include "print/ui/CardPreview.h"

namespace qv::test {
namespace {

class ClaimBoxTest : public DrawWindowTest {
protected:
    static QString check(QWidget& w, const QString& typed) {
        auto* entry = child<QLineEdit>(w, "EdClaim");
        entry->setFocus();
        entry->setText(typed);
        QTest::keyClick(entry, Qt::Key_Return);
        return child<QLabel>(w, "LblClaimVerdict")->text();
    }
};

// Typed numbers with or without zeros, a card out of play, a card the game does not hold: the
// verdict line says which, and the session is left as it was.
TEST_F(ClaimBoxTest, VerdictForTypedNumbersAndCardsOutOfPlay) {
    setEdition(editionFor(EditionId::UK));
    draw::DrawRequest r =
        request({card90(1, {1, 12, 23, 34, 45}), card90(2, {2, 13, 24, 35, 46}), card90(3, {3, 14, 25, 36, 47})});
    r.cards.pop_back();  // card 3 is in the game file but not in play
    draw::TfrmTirage w(services);
    w.startSession(r);
    w.show();
    QApplication::processEvents();
    drawNumbers(w, {1, 12, 23, 34, 45, 90});
    const auto drawnBefore = w.engine()->DrawnNumbers();

    EXPECT_EQ(check(w, "0001"), "Card 1: LINE (since 45), needs 5 for two lines");
    const print::PreviewSurface& s = child<print::CardPreview>(w, "CardPreview")->surface();
    EXPECT_EQ(s.pageCount(), 1);
    EXPECT_EQ(check(w, "2"), "Card 2: nothing yet (needs 5 more numbers) for a line");
    EXPECT_EQ(check(w, "3"), "Card 3 is not in play in this session.");
    EXPECT_EQ(check(w, "00077").toStdString(), Lgn(644) + "77" + Lgn(645));
    EXPECT_EQ(w.engine()->DrawnNumbers(), drawnBefore);
    EXPECT_EQ(rows(w, "LbTires").size(), 6u);
    EXPECT_TRUE(messages.shown.empty());
    setEdition(editionFor(EditionId::French));
}

TEST_F(ClaimBoxTest, F6GoesToTheBoxAndFrenchPatternsAreNamed) {
    draw::TfrmAAETirage w(services);
    draw::DrawRequest r = request({card75(1, numbers75(0)), card75(2, numbers75(5))}, true);
    r.patternA = draw::Pattern{"Coins", patternText({1, 5, 21, 25})};
    w.startSession(r);
    w.show();
    QApplication::processEvents();
    drawNumbers(w, {1, 5, 61, 65});
    QTest::keyClick(&w, Qt::Key_F6);
    EXPECT_TRUE(child<QLineEdit>(w, "EdClaim")->hasFocus());
    EXPECT_EQ(child<QLabel>(w, "LblClaim")->buddy(), child<QLineEdit>(w, "EdClaim"));
    EXPECT_EQ(check(w, "1"),
              QString::fromUtf8("Carte 1 : CoverAll (il manque 20 numéros); Coins GAGNÉ (depuis le O65)"));
}

}  // namespace
}  // namespace qv::test
