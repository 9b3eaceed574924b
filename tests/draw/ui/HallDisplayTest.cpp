#include <QComboBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <filesystem>

#include "app/Texts.h"
#include "draw/DrawBoard.h"
#include "draw/DrawFixtures.h"
#include "draw/ui/DisplayFont.h"
#include "draw/ui/DrawWindowFixture.h"
#include "draw/ui/Flashboard.h"
#include "draw/ui/HallDisplay.h"
#include "draw/ui/NumberDisplay.h"
#include "draw/ui/TfrmAAETirage.h"
#include "draw/ui/TfrmTirage.h"

namespace qv::test {
namespace {

using draw::HallDisplay;
using draw::NumberDisplay;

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
    const QSize screen = hall->screen()->availableGeometry().size();
    EXPECT_EQ(hall->size().boundedTo(screen), hall->size());  // and no part of it beyond the screen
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

// Every text of the hall display and the draw window's number display fits its room, measured, from
// 800 x 600 to 3840 x 2160, in the three editions, for 90 and 75 balls; both number displays use
// the shipped face (its zero differs from the letter O).
TEST_F(HallTest, TextsFitTheirRoomAtEverySize) {
    const QString family = draw::displayFontFamily();
    ASSERT_FALSE(family.isEmpty());
    const QSize sizes[] = {{800, 600}, {1024, 768}, {1280, 720}, {1366, 768}, {1600, 1000}, {1920, 1080}, {3840, 2160}};
    const auto fits = [](const QString& what, const QString& text, const QFont& font, const QRect& room) {
        const QFontMetricsF m(font);
        EXPECT_LE(m.horizontalAdvance(text), room.width()) << what.toStdString() << " \"" << text.toStdString() << "\"";
        EXPECT_LE(m.height(), room.height()) << what.toStdString();
    };
    for (EditionId edition : {EditionId::French, EditionId::UK, EditionId::US}) {
        setEdition(editionFor(edition));
        for (bool is75 : {false, true}) {
            SCOPED_TRACE(std::string(is75 ? "75" : "90") + " balls, edition " +
                         std::to_string(static_cast<int>(edition)));
            std::unique_ptr<draw::DrawWindow> w;
            draw::DrawRequest r;
            if (is75) {
                w = std::make_unique<draw::TfrmAAETirage>(services);
                r = request({card75(1, numbers75(0))}, true);
                r.patternA = draw::Pattern{"Postage stamp top left", patternText({1, 2, 6, 7})};
                r.patternB = draw::Pattern{"WWWWWWWWWWWWWWWWWWWWWWWWW", patternText({1, 5, 21, 25})};
            } else {
                w = std::make_unique<draw::TfrmTirage>(services);
                r = request({card90(1, {1, 12, 23, 34, 45})});
            }
            w->startSession(r);
            w->show();
            for (int n = 1; n <= 69; ++n) w->PickNumber(n);  // "... 69", and O69 in 75-ball games
            waitIdle(*w);
            w->toggleHallDisplay();
            HallDisplay* hall = w->hallDisplay();
            ASSERT_NE(hall, nullptr);
            auto* own = child<NumberDisplay>(*w, "LblNum");
            EXPECT_EQ(QFontInfo(own->shownFont()).family(), family);
            for (const QSize size : sizes) {
                SCOPED_TRACE(size.width());
                hall->resize(size);
                w->resize(size);
                QApplication::processEvents();
                const auto texts = hall->shownTexts();
                ASSERT_EQ(texts.size(), is75 ? 5u : 3u);  // with the stage being played
                for (const auto& t : texts) fits(t.name, t.text, t.font, t.room);
                EXPECT_EQ(texts[1].text, is75 ? "O69" : "69");
                EXPECT_EQ(QFontInfo(texts[1].font).family(), family);
                EXPECT_TRUE(texts[0].text.endsWith("69"));
                fits("LblNum", own->text(), own->shownFont(), own->rect().adjusted(0, 0, -own->width() / 20, 0));
            }
            w->toggleHallDisplay();
            // The next game: the journal of this one is left behind.
            std::filesystem::remove_all(resultsFolder());
            std::filesystem::create_directories(resultsFolder());
        }
    }
}

}  // namespace
}  // namespace qv::test
