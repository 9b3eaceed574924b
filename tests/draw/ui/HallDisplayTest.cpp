#include <QComboBox>
#include <QLabel>
#include <QTest>

#include "app/Texts.h"
#include "draw/DrawBoard.h"
#include "draw/DrawFixtures.h"
#include "draw/ui/DrawWindowFixture.h"
#include "draw/ui/Flashboard.h"
#include "draw/ui/HallDisplay.h"
#include "draw/ui/TfrmAAETirage.h"
#include "draw/ui/TfrmTirage.h"

namespace qv::test {
namespace {

using draw::HallDisplay;

class HallTest : public DrawWindowTest {
protected:
    std::unique_ptr<draw::TfrmTirage> open() {
        auto w = std::make_unique<draw::TfrmTirage>(services);
        w->startSession(
            request({card90(1, {1, 12, 23, 34, 45}), card90(2, {2, 13, 24, 35, 46}), card90(3, {3, 14, 25, 36, 47})}));
        w->show();
        QApplication::processEvents();
        return w;
    }
    static QColor cell(HallDisplay& h, int n) { return child<draw::Flashboard>(h, "HallBoard")->cellColour(n); }
};

// F8 opens the display without taking the keyboard from the operator; it follows every number
// (never a withdrawn one) and closing it leaves the session going.
TEST_F(HallTest, FollowsTheSessionWithoutTakingTheFocus) {
    auto w = open();
    auto* draw = button(*w, "BtnTirer");
    draw->setFocus();
    QTest::keyClick(w.get(), Qt::Key_F8);
    HallDisplay* hall = w->hallDisplay();
    ASSERT_NE(hall, nullptr);
    EXPECT_TRUE(hall->isVisible());
    EXPECT_FALSE(hall->isFullScreen());  // one screen: a window to drag to the projector
    EXPECT_TRUE(hall->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(draw->hasFocus());

    drawNumbers(*w, {6, 17, 28, 39});
    random.script = {50, 1};  // 50 would give three lines at once: withdrawn, 1 instead
    draw->click();
    waitIdle(*w);
    EXPECT_EQ(hall->numberText(), "01");
    EXPECT_EQ(cell(*hall, 1), draw::shadeColour(draw::CellShade::Yellow));
    EXPECT_EQ(cell(*hall, 6), draw::shadeColour(draw::CellShade::Lime));
    EXPECT_EQ(cell(*hall, 50), draw::shadeColour(draw::CellShade::White));
    EXPECT_EQ(child<QLabel>(*hall, "HallCount")->text().toStdString(), Lgn(662) + "5");
    EXPECT_TRUE(draw->hasFocus());

    QTest::keyClick(w.get(), Qt::Key_F8);
    EXPECT_FALSE(hall->isVisible());
    EXPECT_TRUE(w->isVisible());
    drawNumbers(*w, {12});
    EXPECT_EQ(w->engine()->DrawnNumbers().size(), 6u);
    button(*w, "BtnHall")->click();
    EXPECT_EQ(hall->numberText(), "12");  // caught up on opening again
}

// The screen list shows the screens by name and size, the second one chosen by default; the
// choice is stored.
TEST_F(HallTest, ScreenChoiceFromTheSetting) {
    auto w = std::make_unique<draw::TfrmTirage>(services);
    w->setScreenSource([] { return std::vector<draw::ScreenInfo>{{"eDP-1", 1366, 768}, {"HDMI-1", 1920, 1080}}; });
    w->startSession(request({card90(1, {1, 12, 23, 34, 45})}));
    w->show();
    QApplication::processEvents();
    auto* list = child<QComboBox>(*w, "CbHallScreen");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(2), QString::fromUtf8("HDMI-1 (1920 × 1080)"));
    EXPECT_EQ(list->currentIndex(), 2);
    EXPECT_EQ(child<QLabel>(*w, "LblHallScreen")->buddy(), list);
    list->setCurrentIndex(0);
    emit list->activated(0);
    EXPECT_EQ(backend.values["HallScreen"], "-");
    list->setCurrentIndex(1);
    emit list->activated(1);
    EXPECT_EQ(backend.values["HallScreen"], "eDP-1");
}

// From 800 x 600 up, every part stays inside the window; 75 balls show the patterns played.
TEST_F(HallTest, PartsFitTheWindowAndShowThePatterns) {
    draw::TfrmAAETirage w(services);
    draw::DrawRequest r = request({card75(1, numbers75(0))}, true);
    r.patternA = draw::Pattern{"Corners", patternText({1, 5, 21, 25})};
    w.startSession(r);
    w.show();
    w.toggleHallDisplay();
    HallDisplay* hall = w.hallDisplay();
    EXPECT_TRUE(shown(*hall, "HallPatternA"));
    EXPECT_FALSE(shown(*hall, "HallPatternB"));
    drawNumbers(w, {61});
    EXPECT_EQ(hall->numberText(), "O61");
    for (const QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1920, 1080), QSize(3840, 2160)}) {
        hall->resize(size);
        QApplication::processEvents();
        for (const char* part : {"HallBoard", "HallNumber", "HallCount", "HallPatternA"}) {
            const QRect g = child<QWidget>(*hall, part)->geometry();
            EXPECT_TRUE(hall->rect().contains(g)) << part << " at " << size.width();
            EXPECT_GT(g.height(), size.height() / 20) << part;  // never squeezed to nothing
        }
    }
}

}  // namespace
}  // namespace qv::test
