#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "app/Texts.h"
#include "app/platform/StatusLabel.h"
#include "data/CardRecord.h"
#include "draw/CardDrawing.h"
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
    // The numbers lit on the card preview (empty when it shows nothing).
    static std::set<std::string> lit(QWidget& w) {
        const print::PreviewSurface& s = child<print::CardPreview>(w, "CardPreview")->surface();
        std::set<std::string> out;
        if (s.pageCount() == 0) return out;
        bool lime = false;
        for (const print::DrawCmd& c : s.page(1).cmds) {
            if (c.kind == print::CmdKind::SetBrush) lime = !c.brush.clear && c.brush.color == draw::kLime;
            if (c.kind == print::CmdKind::Text && lime) out.insert(c.text);
        }
        return out;
    }
    static int pages(QWidget& w) { return child<print::CardPreview>(w, "CardPreview")->surface().pageCount(); }
    static QString verdict(QWidget& w) { return child<QLabel>(w, "LblClaimVerdict")->text(); }
};

// The preview and the verdict belong to the card named in the box: a card out of play, unknown or
// mistyped clears the preview of the card checked before; after every number (a withdrawn one
// included) both are brought up to date, and the holder is named.
TEST_F(ClaimBoxTest, PreviewAndVerdictFollowTheNamedCard) {
    setEdition(editionFor(EditionId::UK));
    draw::DrawRequest r =
        request({card90(1, {1, 12, 23, 34, 45}), card90(2, {2, 13, 24, 35, 45}), card90(3, {3, 14, 25, 36, 47})});
    r.cards.pop_back();  // card 3 is in the game file but not in play
    changeRecord(r.gamePath, 1, [](CardRecord& c) {
        c.Surname = "Martin";
        c.FirstName = "Jeanne";
    });
    draw::TfrmTirage w(services);
    w.startSession(r);
    w.show();
    QApplication::processEvents();
    drawNumbers(w, {1, 12, 23, 34, 2, 13, 24, 35});

    EXPECT_EQ(check(w, "1"), "Card 1 (Jeanne Martin): nothing yet (needs 1 more number) for a line");
    EXPECT_EQ(lit(w), (std::set<std::string>{"01", "12", "23", "34"}));
    for (const char* other : {"3", "77", ""}) {
        check(w, "1");
        check(w, other);
        EXPECT_EQ(pages(w), 0) << other;
    }
    EXPECT_EQ(check(w, "3"), "Card 3 is not in play in this session.");

    // 45 would give two lines at once: withdrawn, 50 called instead. While 45 is being weighed, a
    // check shows what was called, never the number about to be withdrawn.
    EXPECT_EQ(check(w, "1"), "Card 1 (Jeanne Martin): nothing yet (needs 1 more number) for a line");
    std::set<std::string> litMeanwhile;
    bool seen = false;
    onPump = [&] {
        if (seen || !w.engine()->isDrawn(45)) return;
        seen = true;
        w.CheckClaim("1");
        litMeanwhile = lit(w);
    };
    random.script = {45, 50};
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the window lets events through again
    button(w, "BtnTirer")->click();
    waitIdle(w);
    onPump = nullptr;
    ASSERT_TRUE(seen);
    EXPECT_EQ(litMeanwhile.count("45"), 0u);
    EXPECT_EQ(w.callOrder().back(), 50);
    EXPECT_EQ(verdict(w), "Card 1 (Jeanne Martin): nothing yet (needs 1 more number) for a line");
    EXPECT_EQ(lit(w), (std::set<std::string>{"01", "12", "23", "34", "50"}));

    // The number it needed: the open box says so without being asked again.
    w.PickNumber(45);
    waitIdle(w);
    EXPECT_EQ(verdict(w), "Card 1 (Jeanne Martin): LINE (since 45), needs 4 for two lines");
    EXPECT_EQ(lit(w).count("45"), 1u);

    // Typing another number: the verdict and preview of the old one go.
    auto* entry = child<QLineEdit>(w, "EdClaim");
    entry->setFocus();
    QTest::keyClick(entry, Qt::Key_2);
    EXPECT_EQ(verdict(w), "");
    EXPECT_EQ(pages(w), 0);
    drawNumbers(w, {6});
    EXPECT_EQ(verdict(w), "");
    setEdition(editionFor(EditionId::French));
}

// A new session starts with an empty box; a card chosen in a result list goes into the box.
TEST_F(ClaimBoxTest, NewSessionStartsEmptyAndListCardsFillTheBox) {
    draw::TfrmTirage w(services);
    const draw::DrawRequest r = request({card90(1, {1, 12, 23, 34, 45}), card90(2, {2, 13, 24, 35, 46})});
    w.startSession(r);
    w.show();
    QApplication::processEvents();
    drawNumbers(w, {1, 12, 23, 34});
    button(w, "BtnAfficher")->click();
    w.VoirClick("00001");
    EXPECT_EQ(child<QLineEdit>(w, "EdClaim")->text(), "1");
    EXPECT_EQ(verdict(w).toStdString(), "Carte 1 : rien encore (il manque 1 numéro) pour la quine");
    drawNumbers(w, {45});
    EXPECT_EQ(verdict(w).toStdString(), "Carte 1 : QUINE (depuis le 45), il manque 5 pour la double quine");

    // The next session, on another game (no journal to resume).
    draw::DrawRequest next = r;
    next.gamePath = dataFoldersUnder(dir.path()).cards + "/Suivante.dat";
    std::filesystem::copy_file(r.gamePath, next.gamePath);
    w.startSession(next);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(child<QLineEdit>(w, "EdClaim")->text(), "");
    EXPECT_EQ(verdict(w), "");
    EXPECT_EQ(pages(w), 0);
    drawNumbers(w, {1});
    EXPECT_EQ(verdict(w), "");
}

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

// The keyboard does what the focus says: moving through a result list (Tab into it, the arrow keys)
// starts no claim check and Enter on a card does; once the claim is decided the focus goes back to
// the draw button, and F5 or Ctrl+D brings it there from anywhere in the window.
TEST_F(ClaimBoxTest, ListsChooseOnEnterAndTheFocusComesBackToTheDrawButton) {
    struct Case {
        bool is75;
        const char* list;
        const char* decision;
    };
    for (const Case& c :
         {Case{false, "LbLigneComplete", "BtnClaimConfirm"}, Case{true, "LbAllCards", "BtnClaimReject"}}) {
        SCOPED_TRACE(c.list);
        std::unique_ptr<draw::DrawWindow> w;
        if (c.is75)
            w = std::make_unique<draw::TfrmAAETirage>(services);
        else
            w = std::make_unique<draw::TfrmTirage>(services);
        w->startSession(request({c.is75 ? card75(1, numbers75(0)) : card90(1, {1, 12, 23, 34, 45}),
                                 c.is75 ? card75(2, numbers75(5)) : card90(2, {2, 13, 24, 35, 46})},
                                c.is75));
        w->show();
        QApplication::setActiveWindow(w.get());
        drawNumbers(*w, {1, 12, 23, 34, 45});
        button(*w, "BtnAfficher")->click();
        auto* list = child<QListView>(*w, c.list);
        ASSERT_GT(list->model()->rowCount(), 0);
        auto* entry = child<QLineEdit>(*w, "EdClaim");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Up);
        EXPECT_TRUE(list->currentIndex().isValid());
        EXPECT_EQ(entry->text(), "");
        EXPECT_FALSE(w->session().claimOpen());

        // The verdict is read whole (not as a fixed "Verdict") and announced once.
        auto* verdictLabel = child<StatusLabel>(*w, "LblClaimVerdict");
        QSignalSpy announced(verdictLabel, &StatusLabel::announced);
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(entry->text(), "1");
        EXPECT_TRUE(w->session().claimOpen());
        ASSERT_FALSE(verdictLabel->text().isEmpty());
        EXPECT_EQ(announced.count(), 1);
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(verdictLabel);
        EXPECT_EQ(reader->role(), QAccessible::StatusBar);
        EXPECT_EQ(reader->text(QAccessible::Name), verdictLabel->text());
        QPushButton* decision = button(*w, c.decision);
        ASSERT_TRUE(decision->isEnabled());
        decision->setFocus();
        QTest::keyClick(decision, Qt::Key_Space);
        EXPECT_FALSE(w->session().claimOpen());
        QPushButton* draw = button(*w, "BtnTirer");
        EXPECT_TRUE(draw->hasFocus());

        EXPECT_EQ(draw->toolTip(), QString::fromStdString(Lgn(1170)));
        for (const QKeySequence& key : {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_D)}) {
            list->setFocus();
            ASSERT_TRUE(list->hasFocus());
            QTest::keySequence(QApplication::focusWidget(), key);
            EXPECT_TRUE(draw->hasFocus()) << key.toString().toStdString();
        }
        w->hide();
    }
}

}  // namespace
}  // namespace qv::test
