// The programme's parts in the draw window: the next part is offered as soon as the number that
// ends a part is done, a new part starts with every number display empty (the hall display's too),
// each part's table counts its own withdrawals and the last one the evening's too, and a session
// taken up after a crash names its part and opens again the hall display that was open.
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <array>

#include "app/Texts.h"
#include "draw/DrawFixtures.h"
#include "draw/WinnersLog.h"
#include "draw/ui/DrawWindowFixture.h"
#include "draw/ui/HallDisplay.h"
#include "draw/ui/NumberDisplay.h"
#include "draw/ui/TfrmTirage.h"
#include "print/PreviewSurface.h"

namespace qv::test {
namespace {

class ProgrammeWindowTest : public DrawWindowTest {
protected:
    // Card 1's first row is 1 12 23 34 45; cards 2 and 3 share a row that 51 completes. Part 1 plays
    // the line, part 2 the full card.
    draw::DrawRequest twoParts() {
        const std::array<int, 5> shared = {7, 18, 29, 40, 51};
        draw::DrawRequest r =
            request({card90(1, {1, 12, 23, 34, 45}), card90Rows(2, {{{2, 13, 24, 35, 46}, shared, kRow3}}),
                     card90Rows(3, {{{3, 14, 25, 36, 47}, shared, kRow3}})});
        draw::Programme programme;
        programme.parts.push_back({"Quine", {{draw::PrizeStage::Line, "un jambon"}}});
        programme.parts.push_back({"Carton plein", {{draw::PrizeStage::FullCard, "un vélo"}}});
        r.programme = programme;
        return r;
    }
    std::unique_ptr<draw::TfrmTirage> open(const draw::DrawRequest& r) {
        auto w = std::make_unique<draw::TfrmTirage>(services);
        // Every text of each results table shown, in order.
        w->setPreviewRunner([this](print::TMainForm& form) {
            std::vector<std::string> texts;
            for (int p = 1; p <= form.surface().pageCount(); ++p)
                for (const print::DrawCmd& c : form.surface().page(p).cmds)
                    if (c.kind == print::CmdKind::Text) texts.push_back(c.text);
            tables.push_back(texts);
        });
        EXPECT_TRUE(w->startSession(r));
        w->show();
        QApplication::processEvents();
        return w;
    }
    // The hall display copies the operator's display on its own timer.
    static void settle(int ms = 150) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    static bool holds(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    std::vector<std::vector<std::string>> tables;
};

TEST_F(ProgrammeWindowTest, NextPartComesWithTheNumberThatEndsThePartAndStartsItClean) {
    auto w = open(twoParts());
    QTest::keyClick(w.get(), Qt::Key_F8);
    ASSERT_NE(w->hallDisplay(), nullptr);
    auto* next = button(*w, "BtnNextPart");
    drawNumbers(*w, {7, 18, 29, 40});
    random.script = {51, 1};  // two lines at once while the line is played: withdrawn
    button(*w, "BtnTirer")->click();
    waitIdle(*w);
    ASSERT_EQ(w->callOrder().back(), 1);
    drawNumbers(*w, {12, 23, 34, 45});
    ASSERT_TRUE(w->session().partOver());
    EXPECT_TRUE(next->isEnabled());  // at once, without a claim confirmed first
    settle();
    EXPECT_EQ(w->hallDisplay()->numberText(), "45");

    messages.queueAnswer(ResYes);
    next->click();
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_TRUE(holds(tables[0], draw::partWithdrawalsLine(1)));
    EXPECT_FALSE(holds(tables[0], draw::eveningWithdrawalsLine(1)));
    // The new part: nothing called, nothing shown anywhere.
    settle();
    EXPECT_EQ(child<draw::NumberDisplay>(*w, "LblNum")->text(), "XX");
    EXPECT_EQ(w->hallDisplay()->numberText(), "XX");
    EXPECT_TRUE(child<QLabel>(*w, "LblDernier")->text().isEmpty());
    EXPECT_EQ(child<QLabel>(*w, "LblNbTirs")->text(), "0");
    EXPECT_FALSE(next->isVisibleTo(w.get()) && next->isEnabled());

    // Only the full card is played: the lines 51 completes take nothing back.
    drawNumbers(*w, {7, 18, 29, 40});
    random.script = {51, 1};
    button(*w, "BtnTirer")->click();
    waitIdle(*w);
    EXPECT_EQ(w->callOrder().back(), 51);
    settle();
    EXPECT_EQ(w->hallDisplay()->numberText(), "51");
    messages.queueAnswer(ResYes);
    button(*w, "BtnQuitter")->click();
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_TRUE(holds(tables[1], draw::partWithdrawalsLine(0)));
    EXPECT_TRUE(holds(tables[1], draw::eveningWithdrawalsLine(1)));
}

TEST_F(ProgrammeWindowTest, ResumeNamesThePartAndOpensTheHallDisplayAgain) {
    const draw::DrawRequest r = twoParts();
    {
        auto w = open(r);
        drawNumbers(*w, {1, 12, 23, 34, 45});
        messages.queueAnswer(ResYes);
        button(*w, "BtnNextPart")->click();
        QTest::keyClick(w.get(), Qt::Key_F8);
        ASSERT_TRUE(w->hallDisplay()->isVisible());
        drawNumbers(*w, {7, 18});
    }  // the power goes
    messages.clear();
    messages.queueAnswer(ResYes);
    auto w = open(r);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("partie 2 sur 2, 2 numéros tirés (dernier 18)"), std::string::npos)
        << messages.shown[0].text;
    settle();
    ASSERT_NE(w->hallDisplay(), nullptr);
    EXPECT_TRUE(w->hallDisplay()->isVisible());
    EXPECT_EQ(w->hallDisplay()->numberText(), "18");
    // Closed by the operator: the next resume leaves it closed.
    QTest::keyClick(w.get(), Qt::Key_F8);
    w.reset();
    messages.queueAnswer(ResYes);
    w = open(r);
    settle();
    EXPECT_TRUE(w->hallDisplay() == nullptr || !w->hallDisplay()->isVisible());
}

}  // namespace
}  // namespace qv::test
