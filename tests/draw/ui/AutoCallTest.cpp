// Auto-call in both draw windows, driven through the services' clock: the window's timer only looks
// at it, so each step moves the clock and lets the window look once.
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <filesystem>

#include "app/Paths.h"
#include "draw/DrawFixtures.h"
#include "draw/SessionJournal.h"
#include "draw/ui/DrawWindowFixture.h"
#include "draw/ui/HallDisplay.h"
#include "draw/ui/TfrmAAETirage.h"
#include "draw/ui/TfrmTirage.h"

namespace qv::test {
namespace {

using draw::DrawWindow;

// One card, and the order in which its numbers are called: the first prize (a line, the corners)
// after `firstPrize` numbers, the part over (full card, CoverAll) with the last one.
struct Evening {
    const char* name;
    bool is75;
    const char* secondsKey;
    std::vector<int> numbers;
    std::size_t firstPrize;
};

std::vector<int> ninetyOrder() {
    std::vector<int> n = {1, 12, 23, 34, 45};
    n.insert(n.end(), kRow2.begin(), kRow2.end());
    n.insert(n.end(), kRow3.begin(), kRow3.end());
    return n;
}

std::vector<int> seventyFiveOrder() {
    std::vector<int> n = {1, 5, 61, 65};  // the four corners first
    for (int v : numbers75(0))
        if (v != 0 && v != 1 && v != 5 && v != 61 && v != 65) n.push_back(v);
    return n;
}

class AutoCallWindowTest : public DrawWindowTest {
protected:
    std::unique_ptr<DrawWindow> open(const Evening& e) {
        std::unique_ptr<DrawWindow> w;
        draw::DrawRequest r;
        if (e.is75) {
            w = std::make_unique<draw::TfrmAAETirage>(services);
            r = request({card75(1, numbers75(0))}, true);
            r.patternA = draw::Pattern{"Corners", patternText({1, 5, 21, 25})};
        } else {
            w = std::make_unique<draw::TfrmTirage>(services);
            r = request({card90(1, {1, 12, 23, 34, 45})});
        }
        w->setPreviewRunner([](print::TMainForm&) {});
        EXPECT_TRUE(w->startSession(r));
        w->show();
        QApplication::processEvents();
        return w;
    }
    // The clock moves on; the window looks at it once and any number it calls runs to its end.
    static void after(DrawWindow& w, FixedClock& clock, int ms) {
        clock.tick += ms;
        w.AutoCallTick();
        waitIdle(w);
    }
    static std::size_t called(const DrawWindow& w) { return w.callOrder().size(); }
    static QString status(DrawWindow& w) { return child<QLabel>(w, "LblAutoCall")->text(); }
    static bool on(DrawWindow& w) { return child<QPushButton>(w, "BtnAutoCall")->isChecked(); }
    static void press(DrawWindow& w, Qt::Key key) {
        QTest::keyClick(&w, key);
        waitIdle(w);
    }
    void checkClaim(DrawWindow& w, const QString& card) {
        auto* entry = child<QLineEdit>(w, "EdClaim");
        entry->setText(card);
        QTest::keyClick(entry, Qt::Key_Return);
    }
    void forgetSession(const DrawWindow& w) {
        std::filesystem::remove(pathFromUtf8(draw::journalPath(resultsFolder(), w.gamePath())));
    }
};

TEST_F(AutoCallWindowTest, CallsHoldsAndStopsInBothWindows) {
    const Evening evenings[] = {
        {"90 balls", false, "TirAuto", ninetyOrder(), 5},
        {"75 balls", true, "UTirAuto", seventyFiveOrder(), 4},
    };
    for (const Evening& e : evenings) {
        SCOPED_TRACE(e.name);
        auto w = open(e);
        for (int n : e.numbers) random.script.push_back(n);
        auto* seconds = child<QSpinBox>(*w, "SpinAutoCall");
        EXPECT_EQ(child<QLabel>(*w, "LblAutoCallSeconds")->buddy(), seconds);
        EXPECT_EQ(seconds->value(), 8);
        EXPECT_EQ(seconds->minimum(), 3);
        EXPECT_EQ(seconds->maximum(), 60);
        EXPECT_FALSE(on(*w));
        EXPECT_TRUE(status(*w).isEmpty());
        seconds->setValue(3);
        EXPECT_EQ(backend.values[e.secondsKey], "3");
        const QString every = QString::fromStdString(LgnWith(873, "3"));

        // F7: the first number at once, then one every 3 seconds after the previous one's end.
        press(*w, Qt::Key_F7);
        EXPECT_TRUE(on(*w));
        EXPECT_EQ(called(*w), 1u);
        EXPECT_EQ(status(*w), every);
        after(*w, clock, 2999);
        EXPECT_EQ(called(*w), 1u);
        after(*w, clock, 1);
        EXPECT_EQ(called(*w), 2u);

        // Paused by the operator: nothing comes; started again long after, a number at once.
        press(*w, Qt::Key_F7);
        EXPECT_FALSE(on(*w));
        EXPECT_EQ(status(*w), QString::fromStdString(Lgn(877)));
        after(*w, clock, 30000);
        EXPECT_EQ(called(*w), 2u);
        // Started again by a screen reader's toggle, which acts as a click does.
        QAccessibleInterface* toggle = QAccessible::queryAccessibleInterface(child<QPushButton>(*w, "BtnAutoCall"));
        ASSERT_TRUE(toggle && toggle->actionInterface());
        toggle->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        waitIdle(*w);
        EXPECT_TRUE(on(*w));
        EXPECT_EQ(called(*w), 3u);

        // A claim being checked holds it, however long; rejected, a whole interval passes first.
        checkClaim(*w, "1");
        after(*w, clock, 60000);
        EXPECT_EQ(called(*w), 3u);
        EXPECT_EQ(status(*w), QString::fromStdString(Lgn(874)));
        EXPECT_TRUE(on(*w));
        button(*w, "BtnClaimReject")->click();
        after(*w, clock, 0);
        EXPECT_EQ(called(*w), 3u);
        EXPECT_EQ(status(*w), every);
        after(*w, clock, 3000);
        EXPECT_EQ(called(*w), 4u);
        // A card number typed but not checked yet holds it too.
        child<QLineEdit>(*w, "EdClaim")->setText("1");
        after(*w, clock, 10000);
        EXPECT_EQ(called(*w), 4u);
        child<QLineEdit>(*w, "EdClaim")->clear();
        // So does a question on screen.
        {
            QDialog question(w.get());
            question.setModal(true);
            question.show();
            after(*w, clock, 10000);
            EXPECT_EQ(called(*w), 4u);
        }
        after(*w, clock, 2999);
        EXPECT_EQ(called(*w), 4u);

        while (called(*w) < e.firstPrize) after(*w, clock, 3000);
        ASSERT_EQ(called(*w), e.firstPrize);

        // A confirmed win on the hall display holds it until the banner goes.
        w->toggleHallDisplay();
        draw::HallDisplay* hall = w->hallDisplay();
        ASSERT_NE(hall, nullptr);
        checkClaim(*w, "1");
        button(*w, "BtnClaimConfirm")->click();
        ASSERT_TRUE(hall->showingWin());
        after(*w, clock, 10000);
        EXPECT_EQ(called(*w), e.firstPrize);
        EXPECT_EQ(status(*w), QString::fromStdString(Lgn(875)));
        hall->hideWin();
        after(*w, clock, 0);
        EXPECT_EQ(called(*w), e.firstPrize);
        after(*w, clock, 3000);
        EXPECT_EQ(called(*w), e.firstPrize + 1);

        // The full card or CoverAll ends the part: auto-call stops and cannot be started again.
        while (called(*w) < e.numbers.size() && on(*w)) after(*w, clock, 3000);
        EXPECT_EQ(called(*w), e.numbers.size());
        EXPECT_TRUE(w->session().partOver());
        EXPECT_FALSE(on(*w));
        EXPECT_EQ(status(*w), QString::fromStdString(Lgn(876)));
        after(*w, clock, 60000);
        press(*w, Qt::Key_F7);
        EXPECT_FALSE(on(*w));
        EXPECT_EQ(called(*w), e.numbers.size());
        EXPECT_EQ(status(*w), QString::fromStdString(Lgn(876)));
        EXPECT_TRUE(random.script.empty());
        forgetSession(*w);
        w.reset();

        // The interval is kept for the next time.
        auto again = open(e);
        EXPECT_EQ(child<QSpinBox>(*again, "SpinAutoCall")->value(), 3);
        EXPECT_EQ(again->autoCall().seconds(), 3);
        forgetSession(*again);
    }
}

// The voice and the animation run to their end before the interval begins; the window's own timer
// calls the next number.
TEST_F(AutoCallWindowTest, WaitsForTheVoiceAndTheAnimation) {
    std::filesystem::copy(pathFromUtf8(joinPath(QV_SOURCE_DIR, "resources/Sons")), pathFromUtf8(sons()),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    backend.values["AnimCpt"] = "O";
    backend.values["LectNm"] = "O";
    backend.values["TirAuto"] = "5";
    auto w = open({"90 balls", false, "TirAuto", ninetyOrder(), 5});
    random.script = {1, 12, 23};
    // Each word of the voice takes a second, and the window looks at the clock meanwhile.
    int words = 0;
    sound.onPlay = [&](const std::string&) {
        ++words;
        clock.tick += 1000;
        w->AutoCallTick();
    };
    press(*w, Qt::Key_F7);
    ASSERT_EQ(called(*w), 1u);
    ASSERT_GT(words, 0);
    // The next number's animation and voice run: however late the clock, nothing more is called.
    words = 0;
    clock.tick += 5000;
    w->AutoCallTick();
    ASSERT_TRUE(w->processing());
    for (int i = 0; i < 5 && w->processing(); ++i) {
        clock.tick += 60000;
        w->AutoCallTick();
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    waitIdle(*w);
    EXPECT_EQ(called(*w), 2u);
    EXPECT_GT(words, 0);
    // From the end of the voice: 5 seconds.
    sound.onPlay = {};
    after(*w, clock, 4999);
    EXPECT_EQ(called(*w), 2u);
    clock.tick += 1;
    QElapsedTimer t;
    t.start();
    while (called(*w) < 3u && t.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 5);
    waitIdle(*w);
    EXPECT_EQ(called(*w), 3u);
    forgetSession(*w);
}

}  // namespace
}  // namespace qv::test
