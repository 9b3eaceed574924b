#include "draw/ui/TfrmTirage.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTest>
#include <filesystem>

#include "app/Paths.h"
#include "app/Texts.h"
#include "draw/Announce.h"
#include "draw/CardDrawing.h"
#include "draw/DrawBoard.h"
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
using draw::TfrmTirage;

// Three cards: rows 2 and 3 shared, row 1 different (see DrawFixtures.h).
std::vector<std::string> threeCards() {
    return {card90(1, {1, 12, 23, 34, 45}), card90(2, {2, 13, 24, 35, 46}), card90(3, {3, 14, 25, 36, 47})};
}

class TirageTest : public DrawWindowTest {
protected:
    // A window on the three cards, shown.
    std::unique_ptr<TfrmTirage> open(const std::vector<std::string>& cards = threeCards()) {
        auto w = std::make_unique<TfrmTirage>(services);
        w->startSession(request(cards));
        w->show();
        QApplication::processEvents();
        return w;
    }
    static QString page(QWidget& w) { return child<QStackedWidget>(w, "PageControl1")->currentWidget()->objectName(); }
    static QString display(QWidget& w, const char* name = "LblNum") { return child<NumberDisplay>(w, name)->text(); }
    static QColor colour(QWidget& w, int number, const char* board = "StrGrdTir") {
        return child<Flashboard>(w, board)->cellColour(number);
    }
    static void doubleClick(QWidget& w, int number) {
        auto* board = child<Flashboard>(w, "StrGrdTir");
        const auto [r, c] = board->cellOf(number);
        const QRect cell = board->visualRect(board->model()->index(r, c));
        QTest::mouseClick(board->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(board->viewport(), Qt::LeftButton, {}, cell.center());
    }
    static void clickRow(QWidget& w, const char* list, int row) {
        auto* view = child<QListView>(w, list);
        const QRect r = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    }
};

const QColor kWhite(Qt::white), kLime(0, 255, 0), kYellow(255, 255, 0);

// Show time: the stored sizes and choices (or their defaults) are applied, and the four choices are
// stored back at once.
TEST_F(TirageTest, ShowAppliesAndStoresTheSettings) {
    struct Case {
        std::map<std::string, std::string> stored;
        QSize size;
        int panel, font;
        bool drumRoll, voice, animation, fullScreen;
    };
    const Case cases[] = {
        {{}, {1095, 694}, 481, 18, true, false, true, false},
        {{{"FrmTirW", "1200"},
          {"FrmTirH", "760"},
          {"Pnl3W", "520"},
          {"FrmsgfZ", "25"},
          {"SonTirNm", "N"},
          {"LectNm", "O"},
          {"AnimCpt", "N"},
          {"PleinEcr", "O"}},
         {1200, 760},
         520,
         25,
         false,
         true,
         false,
         true},
    };
    for (const Case& c : cases) {
        backend.values = c.stored;
        auto w = open();
        EXPECT_EQ(w->size(), c.size);
        EXPECT_EQ(child<QWidget>(*w, "Panel3")->width(), c.panel);
        EXPECT_EQ(child<Flashboard>(*w, "StrGrdTir")->font().pointSize(), c.font);
        EXPECT_EQ(button(*w, "BtnPlus")->isEnabled(), c.font < 25);
        EXPECT_TRUE(child<QRadioButton>(*w, c.drumRoll ? "RbSonOui" : "RbSonNon")->isChecked());
        EXPECT_TRUE(child<QRadioButton>(*w, c.voice ? "RbLectOui" : "RbLectNon")->isChecked());
        EXPECT_TRUE(child<QRadioButton>(*w, c.animation ? "RbAnimOui" : "RbAnimNon")->isChecked());
        EXPECT_TRUE(child<QRadioButton>(*w, c.fullScreen ? "RbPleinOui" : "RbPleinNon")->isChecked());
        const auto yn = [](bool b) { return std::string(b ? "O" : "N"); };
        EXPECT_EQ(backend.values["SonTirNm"], yn(c.drumRoll));
        EXPECT_EQ(backend.values["LectNm"], yn(c.voice));
        EXPECT_EQ(backend.values["AnimCpt"], yn(c.animation));
        EXPECT_EQ(backend.values["PleinEcr"], yn(c.fullScreen));
        EXPECT_EQ(backend.values["FrmTirW"], std::to_string(c.size.width()));
        EXPECT_EQ(backend.values["FrmTirH"], std::to_string(c.size.height()));
        EXPECT_EQ(backend.values["Pnl3W"], std::to_string(c.panel));

        EXPECT_EQ(page(*w), "TabSheet1");
        EXPECT_EQ(display(*w), "XX");
        EXPECT_EQ(child<NumberDisplay>(*w, "LblNum")->pointSize(), 200);
        EXPECT_EQ(w->windowTitle(), "Tirage");
        EXPECT_EQ(button(*w, "BtnTirer")->text(), "TIRER UN NUMERO (aléatoire)\n(ou double-cliquez sur la grille)");
        for (const char* list : {"LbLigneProche", "LbLigneComplete", "LbDeuxProche", "LbDeuxComplete", "LbGrilleProche",
                                 "LbGrilleComplete"}) {
            EXPECT_TRUE(shown(*w, std::string(list) + "Cross")) << list;
            EXPECT_FALSE(shown(*w, std::string(list) + "Check")) << list;
            EXPECT_FALSE(shown(*w, list)) << list;  // results hidden until "Afficher"
        }
        EXPECT_EQ(child<QLabel>(*w, "LbLigneCompleteHint")->text().toStdString(), Lgn(651));
        EXPECT_EQ(child<QLabel>(*w, "LbDeuxCompleteHint")->text().toStdString(), Lgn(652));
    }
}

TEST_F(TirageTest, EnglishCaptions) {
    setEdition(editionFor(EditionId::UK));
    auto w = open();
    EXPECT_EQ(w->windowTitle().toStdString(), Lgn(200));
    EXPECT_EQ(button(*w, "BtnTirer")->text(), "Call out a number (random)\n(or double-click on the flashboard)");
    EXPECT_EQ(child<QLabel>(*w, "LbLigneCompleteHint")->text().toStdString(), Lgn(651));
    EXPECT_EQ(child<QLabel>(*w, "LbDeuxCompleteHint")->text().toStdString(), Lgn(652));
    EXPECT_EQ(child<QLabel>(*w, "LbGrilleCompleteHint")->text(), "------>>");
    EXPECT_EQ(child<QGroupBox>(*w, "GbGrille")->title(), "> Full House");
    EXPECT_EQ(button(*w, "BtnQuitter")->text(), "EXIT");
}

TEST_F(TirageTest, EachChoiceIsStoredWhenMade) {
    auto w = open();
    const std::pair<const char*, const char*> radios[] = {
        {"RbAnimOui", "AnimCpt"}, {"RbPleinOui", "PleinEcr"}, {"RbSonNon", "SonTirNm"}, {"RbLectOui", "LectNm"}};
    for (const auto& [name, key] : radios) {
        child<QRadioButton>(*w, name)->click();
        EXPECT_EQ(backend.values[key], QString(name).endsWith("Oui") ? "O" : "N") << name;
    }
}

// A session of five numbers: four numbers list card 1 as one short of a line, the fifth moves it
// to the complete line list, and every control follows.
TEST_F(TirageTest, DrawnNumbersFillTheListsTheBoardAndTheFigures) {
    auto w = open();
    drawNumbers(*w, {1, 12, 23});
    EXPECT_TRUE(rows(*w, "LbLigneProche").empty());  // no classification before the fourth number
    drawNumbers(*w, {34});
    EXPECT_EQ(rows(*w, "LbLigneProche"), std::vector<std::string>{"00001"});
    EXPECT_TRUE(shown(*w, "LbLigneProcheCheck"));
    EXPECT_FALSE(shown(*w, "LbLigneProcheCross"));

    drawNumbers(*w, {45});
    EXPECT_EQ(rows(*w, "LbTires"), (std::vector<std::string>{"01", "12", "23", "34", "45"}));
    EXPECT_TRUE(rows(*w, "LbLigneProche").empty());
    EXPECT_TRUE(shown(*w, "LbLigneProcheCross"));  // emptied: the cross again
    EXPECT_EQ(rows(*w, "LbLigneComplete"), std::vector<std::string>{"00001"});
    EXPECT_TRUE(shown(*w, "LbLigneCompleteCheck"));
    EXPECT_EQ(child<QLabel>(*w, "LblNbTirs")->text(), "5");
    EXPECT_EQ(child<QLabel>(*w, "LblDernier")->text(), "45");
    EXPECT_EQ(display(*w), "45");
    EXPECT_EQ(colour(*w, 45), kYellow);
    EXPECT_EQ(colour(*w, 12), kLime);
    EXPECT_EQ(colour(*w, 2), kWhite);
    EXPECT_TRUE(button(*w, "BtnTirer")->isEnabled());
    EXPECT_GT(pumps, 0);
    // Animation off: no drum roll, only the completion step's stop.
    EXPECT_EQ(sound.played, std::vector<std::string>(5, "stop"));

    button(*w, "BtnAfficher")->click();
    EXPECT_TRUE(shown(*w, "LbLigneComplete"));
    button(*w, "BtnMasquer")->click();
    EXPECT_FALSE(shown(*w, "LbLigneComplete"));
    EXPECT_TRUE(shown(*w, "LbLigneCompleteHint"));
}

// Each session starts with the winner lists as the organiser left them in the previous one; the
// 75-ball window keeps its own choice.
TEST_F(TirageTest, WinnerListsStartAsTheOrganiserLeftThem) {
    const auto session = [this](const char* press) {
        auto w = open();
        const bool wasShown = shown(*w, "LbLigneComplete");
        if (press) button(*w, press)->click();
        return wasShown;
    };
    EXPECT_FALSE(session("BtnAfficher"));  // hidden the first time
    EXPECT_EQ(backend.values["AffRes"], "O");
    EXPECT_TRUE(session("BtnMasquer"));
    EXPECT_EQ(backend.values["AffRes"], "N");
    EXPECT_FALSE(session("BtnAfficher"));
    EXPECT_TRUE(session(nullptr));
    EXPECT_EQ(backend.values.count("UAffRes"), 0u);
}

// "Test" plays the chosen drum roll once through, then one number in the edition's voice; with
// nothing to play it says why.
TEST_F(TirageTest, SoundTestPlaysTheDrumRollAndOneNumber) {
    auto w = open();
    button(*w, "BtnSonTest")->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, Lgn(853));
    EXPECT_TRUE(sound.played.empty());

    addSound("roulement.wav");
    addSound("par defaut.wav");
    backend.values["InfoSon"] = "roulement.wav";
    button(*w, "BtnSonTest")->click();
    EXPECT_EQ(sound.played, std::vector<std::string>{joinPath(sons(), "roulement.wav")});
    sound.played.clear();
    for (const std::string& f : draw::voiceSet(draw::Voice::French)) addSound(f);
    button(*w, "BtnSonTest")->click();
    std::vector<std::string> expected{joinPath(sons(), "roulement.wav")};
    for (const char* f : {"20.wav", "et.wav", "01.wav"}) expected.push_back(joinPath(sons(), f));
    EXPECT_EQ(sound.played, expected);
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(button(*w, "BtnSonTest")->isEnabled());
}

// Without an audio output: told once a session when sounds are on, not at each number; "Test" tells
// it each time it is pressed and plays nothing.
TEST_F(TirageTest, NoAudioOutputIsToldOnceASession) {
    sound.output = false;
    for (const std::string& f : draw::voiceSet(draw::Voice::French)) addSound(f);
    backend.values["LectNm"] = "N";
    backend.values["SonTirNm"] = "N";
    {
        auto quiet = open();  // every sound off: nothing to tell
        EXPECT_TRUE(messages.shown.empty());
        child<QRadioButton>(*quiet, "RbLectOui")->click();  // switched on: told
        child<QRadioButton>(*quiet, "RbSonOui")->click();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.last().text, Lgn(852));
    }
    messages.clear();
    auto w = open();  // a new session, the voice on
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().kind, RecordingMessages::Kind::InfoBox);
    EXPECT_EQ(messages.last().text, Lgn(852));
    drawNumbers(*w, {5, 17, 42});
    EXPECT_EQ(messages.shown.size(), 1u);
    sound.played.clear();
    button(*w, "BtnSonTest")->click();
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.last().text, Lgn(852));
    EXPECT_TRUE(sound.played.empty());
}

TEST_F(TirageTest, DoubleClickPicksANumberAndRefusesOneAlreadyDrawn) {
    auto w = open();
    drawNumbers(*w, {12});
    doubleClick(*w, 12);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().kind, RecordingMessages::Kind::InfoBox);
    EXPECT_EQ(messages.last().title, "Quilvane");
    EXPECT_EQ(messages.last().text, "Ce numéro ne peut pas être tiré > déja tiré");
    EXPECT_EQ(rows(*w, "LbTires"), std::vector<std::string>{"12"});
    EXPECT_EQ(colour(*w, 12), kYellow);
    EXPECT_TRUE(button(*w, "BtnTirer")->isEnabled());

    doubleClick(*w, 90);
    waitIdle(*w);
    EXPECT_EQ(rows(*w, "LbTires"), (std::vector<std::string>{"12", "90"}));
    EXPECT_EQ(display(*w), "90");
    EXPECT_EQ(colour(*w, 90), kYellow);
    EXPECT_EQ(colour(*w, 12), kLime);
    EXPECT_EQ(random.calls, 1);  // the pick drew nothing at random

    // From the keyboard: Enter on the current cell asks first, No by default (a number called by
    // hand cannot be taken back).
    auto* board = child<Flashboard>(*w, "StrGrdTir");
    const auto [r, c] = board->cellOf(33);
    board->setCurrentCell(r, c);
    messages.clear();
    messages.queueAnswer(ResNo);
    QTest::keyClick(board, Qt::Key_Return);
    waitIdle(*w);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().buttons, static_cast<unsigned>(BtnYes | BtnNo));
    EXPECT_EQ(messages.last().defaultButton, static_cast<unsigned>(BtnNo));
    EXPECT_NE(messages.last().text.find("33"), std::string::npos);
    EXPECT_EQ(rows(*w, "LbTires"), (std::vector<std::string>{"12", "90"}));
    messages.queueAnswer(ResYes);
    QTest::keyClick(board, Qt::Key_Return);
    waitIdle(*w);
    EXPECT_EQ(rows(*w, "LbTires"), (std::vector<std::string>{"12", "33", "90"}));
    // Enter on a number already called says so, with nothing to confirm.
    messages.clear();
    QTest::keyClick(board, Qt::Key_Return);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().kind, RecordingMessages::Kind::InfoBox);
}

// One press of the draw button calls one number, with or without the animation: a double-click is
// one press, and Enter on the focused button calls a number as Space does.
TEST_F(TirageTest, OnePressOfTheDrawButtonCallsOneNumber) {
    for (const char* animation : {"N", "O"}) {
        SCOPED_TRACE(animation);
        backend.values["AnimCpt"] = animation;
        auto w = open();
        QPushButton* draw = button(*w, "BtnTirer");
        const QPoint centre = draw->mapTo(w.get(), draw->rect().center());
        random.script = {7, 8, 9, 10};
        QTest::mouseDClick(w->windowHandle(), Qt::LeftButton, {}, centre);
        waitIdle(*w);
        EXPECT_EQ(rows(*w, "LbTires"), std::vector<std::string>{"07"});
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, centre);
        waitIdle(*w);
        EXPECT_EQ(rows(*w, "LbTires"), (std::vector<std::string>{"07", "08"}));

        draw->setFocus();
        QTest::keyClick(draw, Qt::Key_Return);
        waitIdle(*w);
        EXPECT_EQ(rows(*w, "LbTires"), (std::vector<std::string>{"07", "08", "09"}));
        // A key held down: its repeats call nothing more.
        draw->setFocus();
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier, QString(), true);
        QApplication::sendEvent(draw, &repeat);
        waitIdle(*w);
        EXPECT_EQ(rows(*w, "LbTires").size(), 3u);
        random.script.clear();
        w.reset();
        std::filesystem::remove_all(resultsFolder());  // no session to resume in the next round
        std::filesystem::create_directories(resultsFolder());
    }
}

// A click on a card number draws that card: drawn numbers lime, blanks silver, every number written.
TEST_F(TirageTest, ClickedCardIsDrawnOnThePreview) {
    auto w = open();
    drawNumbers(*w, {1, 12, 23, 34, 45, 90});
    button(*w, "BtnAfficher")->click();
    ASSERT_EQ(rows(*w, "LbLigneComplete"), std::vector<std::string>{"00001"});
    clickRow(*w, "LbLigneComplete", 0);
    const print::PreviewSurface& s = child<print::CardPreview>(*w, "CardPreview")->surface();
    ASSERT_EQ(s.pageCount(), 1);
    int lime = 0, silver = 0;
    std::vector<std::string> texts;
    for (const print::DrawCmd& c : s.page(1).cmds) {
        if (c.kind == print::CmdKind::SetBrush && !c.brush.clear) {
            lime += c.brush.color == draw::kLime;
            silver += c.brush.color == draw::kSilver;
        }
        if (c.kind == print::CmdKind::Text) texts.push_back(c.text);
    }
    EXPECT_EQ(lime, 5);  // 01 12 23 34 45: 90 is not on the card
    EXPECT_EQ(silver, 12);
    EXPECT_EQ(texts.size(), 15u);

    // A card the game file does not hold leaves the preview empty.
    std::filesystem::remove(w->gamePath());
    clickRow(*w, "LbLigneComplete", 0);
    w->VoirClick("00001");
    EXPECT_EQ(s.pageCount(), 0);
}

// Full screen on, animation off: the number is shown on the full-screen page during the completion
// step, then after 1800 ms the main page comes back with the number.
TEST_F(TirageTest, FullScreenPageShowsTheNumberThenReturns) {
    backend.values["PleinEcr"] = "O";
    auto w = open();
    std::vector<QString> seen;
    onPump = [&] { seen.push_back(page(*w) + ":" + display(*w, "LblNumPE")); };
    const auto start = clock.tick;
    drawNumbers(*w, {7});
    onPump = nullptr;
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), "TabSheet2:07");
    EXPECT_EQ(child<NumberDisplay>(*w, "LblNumPE")->pointSize(), 450);
    EXPECT_GE(clock.tick - start, 1800);
    EXPECT_EQ(page(*w), "TabSheet1");
    EXPECT_EQ(display(*w), "07");
}

// Turning full screen off while a number is on the full-screen page still brings the main page back.
TEST_F(TirageTest, FullScreenTurnedOffDuringTheAnimation) {
    backend.values = {{"AnimCpt", "O"}, {"PleinEcr", "O"}};
    auto w = open();
    random.script.push_back(33);
    button(*w, "BtnTirer")->click();
    EXPECT_EQ(page(*w), "TabSheet2");
    child<QRadioButton>(*w, "RbPleinNon")->click();
    waitIdle(*w);
    EXPECT_EQ(page(*w), "TabSheet1");
    EXPECT_EQ(display(*w), "33");
}

// Animation and sounds: the drum roll loops during the animation, the completion step stops it and
// the number is spoken file after file.
TEST_F(TirageTest, AnimationWithDrumRollAndVoice) {
    backend.values = {{"AnimCpt", "O"}, {"SonTirNm", "O"}, {"LectNm", "O"}};
    for (const std::string& f : draw::voiceSet(draw::Voice::French)) addSound(f);
    addSound("par defaut.wav");
    auto w = open();
    random.script.push_back(71);
    button(*w, "BtnTirer")->click();
    EXPECT_TRUE(w->processing());
    EXPECT_FALSE(button(*w, "BtnTirer")->isEnabled());
    EXPECT_EQ(child<QLabel>(*w, "LblDernier")->text(), "");  // hidden while the number is on its way
    waitIdle(*w);
    EXPECT_EQ(display(*w), "71");
    EXPECT_TRUE(button(*w, "BtnTirer")->isEnabled());
    const std::string s = sons() + "/";
    EXPECT_EQ(sound.played, (std::vector<std::string>{"loop:" + s + "par defaut.wav", "stop", s + "60.wav",
                                                      s + "et.wav", s + "11.wav"}));

    // The same target again (all numbers drawn, or here the display already showing it) starts from
    // "XX", so the animation is seen.
    auto* lbl = child<NumberDisplay>(*w, "LblNum");
    lbl->toggle("71", 5);
    EXPECT_TRUE(lbl->running());
    lbl->toggle("71", 5);  // a second toggle stops it at the target
    EXPECT_FALSE(lbl->running());
    EXPECT_EQ(lbl->text(), "71");
}

// After the 90 numbers the draw button stays enabled and shows the last number again, from "XX".
TEST_F(TirageTest, PressingAfterAllNumbersShowsTheLastAgain) {
    auto w = open();
    std::vector<int> all;
    for (int n = 1; n <= 90; ++n) all.push_back(n);
    drawNumbers(*w, all);
    EXPECT_EQ(child<QLabel>(*w, "LblNbTirs")->text(), "90");
    child<QRadioButton>(*w, "RbAnimOui")->click();
    button(*w, "BtnTirer")->click();
    // Withdrawals drew some numbers in another order: the last one is the engine's.
    const QString last = QString::fromStdString(draw::twoDigits(w->engine()->LastNumber()));
    EXPECT_NE(display(*w), last);  // restarted from "XX"
    waitIdle(*w);
    EXPECT_EQ(display(*w), last);
    EXPECT_EQ(rows(*w, "LbTires").size(), 90u);
    EXPECT_TRUE(button(*w, "BtnTirer")->isEnabled());
}

// Damaged card texts never stop the session.
TEST_F(TirageTest, DamagedCardsDoNotBreakTheSession) {
    std::vector<std::string> cards = {"00001,01,02",
                                      "00002," + std::string(80, 'A'),
                                      card90(3, {3, 14, 25, 36, 47}).replace(6, 2, "VV"),
                                      card90(4, {1, 12, 23, 34, 45}).replace(9, 2, "01"),
                                      "",
                                      card90(6, {2, 13, 24, 35, 46})};
    auto w = open(cards);
    std::vector<int> all;
    for (int n = 90; n >= 1; --n) all.push_back(n);
    drawNumbers(*w, all);
    button(*w, "BtnAfficher")->click();
    EXPECT_FALSE(rows(*w, "LbGrilleComplete").empty());
    for (const char* list : {"LbGrilleComplete", "LbGrilleProche", "LbDeuxComplete"})
        for (std::size_t i = 0; i < rows(*w, list).size(); ++i) clickRow(*w, list, static_cast<int>(i));
    w->VoirClick("00001");
    w->VoirClick("00002");
    EXPECT_TRUE(button(*w, "BtnTirer")->isEnabled());
}

TEST_F(TirageTest, FontButtonsStepBetween15And25) {
    struct Case {
        const char* stored;
        const char* press;
        const char* after;
    };
    for (const Case& c : {Case{"25", "BtnPlus", "25"}, Case{"25", "BtnMoins", "24"}, Case{"15", "BtnMoins", "15"},
                          Case{"18", "BtnPlus", "19"}}) {
        backend.values["FrmsgfZ"] = c.stored;
        auto w = open();
        QTest::mouseClick(button(*w, c.press), Qt::LeftButton);  // a disabled button does nothing
        EXPECT_EQ(backend.values["FrmsgfZ"], c.after) << c.stored << " " << c.press;
        EXPECT_EQ(child<Flashboard>(*w, "StrGrdTir")->font().pointSize(), std::stoi(c.after));
    }
}

// Resizing the window or moving the splitter sizes the board's cells from the panel and stores the
// window's and the panel's sizes.
TEST_F(TirageTest, ResizingStoresTheSizesAndSizesTheBoard) {
    auto w = open();
    w->resize(1250, 800);
    QApplication::processEvents();
    auto* splitter = child<QSplitter>(*w, "Splitter1");
    const QList<int> sizes = splitter->sizes();
    splitter->setSizes({sizes[0], 600, sizes[0] + sizes[1] + sizes[2] - sizes[0] - 600});
    QApplication::processEvents();
    auto* panel = child<QWidget>(*w, "Panel3");
    EXPECT_EQ(backend.values["FrmTirW"], "1250");
    EXPECT_EQ(backend.values["FrmTirH"], "800");
    EXPECT_EQ(backend.values["Pnl3W"], "600");
    EXPECT_EQ(panel->width(), 600);
    const draw::CellSize cell = child<Flashboard>(*w, "StrGrdTir")->cellSize();
    EXPECT_EQ(cell.width, (600 - 60) / 10);
    EXPECT_EQ(cell.height, (panel->height() - panel->height() / 3) / 9);
}

TEST_F(TirageTest, FullScreenBoardPageAndBack) {
    auto w = open();
    drawNumbers(*w, {5, 6});
    button(*w, "BtnPleinEcran")->click();
    EXPECT_EQ(page(*w), "TabSheet3");
    EXPECT_EQ(colour(*w, 6, "StrGrdTir2"), kYellow);
    EXPECT_EQ(colour(*w, 5, "StrGrdTir2"), kLime);
    auto* panel = child<QWidget>(*w, "Panel5");
    const draw::CellSize cell = child<Flashboard>(*w, "StrGrdTir2")->cellSize();
    EXPECT_EQ(cell.height, (panel->height() - panel->height() / 6) / 9);
    EXPECT_EQ(child<Flashboard>(*w, "StrGrdTir2")->font().pixelSize(), 51);
    EXPECT_EQ(button(*w, "BtnRetour")->text(), "RETOUR ECRAN PRECEDENT (Tirage)");
    button(*w, "BtnRetour")->click();
    EXPECT_EQ(page(*w), "TabSheet1");
}

TEST_F(TirageTest, SoundChoiceMode) {
    for (const char* f : {"par defaut.wav", "roulement.wav", "01.wav", "notes.txt"}) addSound(f);
    backend.values["SonTirNm"] = "N";
    auto w = open();
    auto* group = child<QGroupBox>(*w, "GbSon");
    auto* list = child<QComboBox>(*w, "CbSons");

    // Without the data folder setting: text 329 and an empty list.
    button(*w, "BtnSonChoix")->click();
    EXPECT_EQ(messages.last().kind, RecordingMessages::Kind::Plain);
    EXPECT_EQ(messages.last().text, "Réinitialiser l'application");
    EXPECT_EQ(list->count(), 0);
    button(*w, "BtnSonRetour")->click();

    backend.values["LocaAppCart"] = dir.path();
    button(*w, "BtnSonChoix")->click();
    EXPECT_EQ(group->title(), "Tirage numéro - changement son");
    EXPECT_TRUE(shown(*w, "CbSons"));
    EXPECT_FALSE(shown(*w, "RbSonOui"));
    EXPECT_EQ(backend.values["SonTirNm"], "O");  // entering the mode turns the drum roll on
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
    entries.sort();
    EXPECT_EQ(entries, (QStringList{"par defaut.wav", "roulement.wav"}));
    EXPECT_EQ(list->currentText(), "par defaut.wav");
    list->setCurrentIndex(list->findText("roulement.wav"));
    EXPECT_EQ(backend.values["InfoSon"], "roulement.wav");

    button(*w, "BtnSonRetour")->click();
    EXPECT_EQ(group->title(), "Tirage numéro");
    EXPECT_FALSE(shown(*w, "CbSons"));
    EXPECT_TRUE(shown(*w, "RbSonOui"));
}

// Closing asks text 460 (default "No"); "Yes" writes the results file and shows its table. A missing
// results folder is named with its reason; going back (no folder chosen), the session goes on.
TEST_F(TirageTest, ClosingEndsTheSessionWithTheResultsFile) {
    auto w = open();
    drawNumbers(*w, {1, 12, 23, 34, 45});
    int previews = 0;
    std::vector<std::string> firstRows;
    w->setPreviewRunner([&](print::TMainForm& form) {
        ++previews;
        ASSERT_GE(form.surface().pageCount(), 1);
        for (const print::DrawCmd& c : form.surface().page(1).cmds)
            if (c.kind == print::CmdKind::Text) firstRows.push_back(c.text);
    });

    messages.queueAnswer(ResNo);
    button(*w, "BtnQuitter")->click();
    EXPECT_EQ(messages.last().text, "Voulez-vous vraiment quitter le tirage ?");
    EXPECT_EQ(messages.last().title, "Quilvane");
    EXPECT_EQ(messages.last().buttons, unsigned(BtnYes | BtnNo));
    EXPECT_EQ(messages.last().defaultButton, unsigned(BtnNo));
    EXPECT_TRUE(w->isVisible());

    std::filesystem::remove_all(resultsFolder());
    messages.queueAnswer(ResYes);
    messages.queueAnswer(ResYes);  // another folder, but none is chosen
    w->close();
    EXPECT_EQ(messages.last().kind, RecordingMessages::Kind::Dialog);
    EXPECT_EQ(messages.last().text, LgnWith(758, resultsFolder(), Lgn(759)) + Lgn(763));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(previews, 0);

    std::filesystem::create_directories(resultsFolder());
    messages.queueAnswer(ResYes);
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(previews, 1);
    const std::string file = resultsFolder() + "/Soirée.dat Date sam 12 déc 2026 20-41-13.txt";
    ASSERT_TRUE(std::filesystem::exists(file));
    std::ifstream in(file, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content.substr(0, 28), "Sortis\r\n01\r\n12\r\n23\r\n34\r\n45\r\n");
    EXPECT_NE(content.find("1 Lgn\r\n00001\r\n"), std::string::npos);
    EXPECT_FALSE(firstRows.empty());
}

TEST_F(TirageTest, ResultsFileOnAFailingDevice) {
    auto w = open();
    drawNumbers(*w, {1, 12, 23});
    endSessionOnFailingDevices(*w);
}

// A game whose name leaves no room for the results file's date (nor for the journal's suffix): the
// session starts with the warning that it will not survive a crash; at the end the organiser is told
// the folder and why, another folder cannot help with that name, and leaving with the results table
// only asks first, "No" by default, then closes the window with no results file.
TEST_F(TirageTest, AResultsFileThatCannotBeWrittenNeverHoldsTheWindowOpen) {
    draw::DrawRequest r = request(threeCards());
    const std::string longGame = dataFoldersUnder(dir.path()).cards + "/" + std::string(250, 'L') + ".dat";
    std::filesystem::rename(r.gamePath, longGame);
    r.gamePath = longGame;
    auto w = std::make_unique<TfrmTirage>(services);
    w->startSession(r);
    w->show();
    QApplication::processEvents();
    EXPECT_TRUE(messages.sawText(Lgn(643)));
    drawNumbers(*w, {1, 12, 23});
    int previews = 0;
    w->setPreviewRunner([&](print::TMainForm&) { ++previews; });
    const std::string usb = dir.file("USB");
    std::filesystem::create_directories(usb);

    // Another folder, then leaving without a file, answered "No": the session goes on.
    messages.clear();
    for (int a : {ResYes, ResYes, ResNo, ResNo}) messages.queueAnswer(a);
    files.answers.push_back(usb);
    button(*w, "BtnQuitter")->click();
    ASSERT_EQ(messages.shown.size(), 4u);
    EXPECT_EQ(messages.shown[1].text, LgnWith(758, resultsFolder(), Lgn(760)) + Lgn(763));
    EXPECT_EQ(messages.shown[2].text, LgnWith(758, usb, Lgn(760)) + Lgn(763));
    EXPECT_EQ(messages.shown[3].text, Lgn(764));
    EXPECT_EQ(messages.shown[3].defaultButton, unsigned(BtnNo));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(previews, 0);

    // Leaving, answered "Yes": the results table is shown and the window closes.
    for (int a : {ResYes, ResNo, ResYes}) messages.queueAnswer(a);
    button(*w, "BtnQuitter")->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(namesInFolder(usb).empty());
    EXPECT_TRUE(namesInFolder(resultsFolder()).empty());
}

// A results folder that cannot take the file (here a file stands in its place): the organiser chooses
// another folder and the results file is written there.
TEST_F(TirageTest, TheResultsFileCanGoToAnotherFolder) {
    auto w = open();
    drawNumbers(*w, {1, 12, 23});
    int previews = 0;
    w->setPreviewRunner([&](print::TMainForm&) { ++previews; });
    std::filesystem::remove_all(resultsFolder());
    writeBytes(resultsFolder(), {'x'});
    const std::string usb = dir.file("USB");
    std::filesystem::create_directories(usb);
    messages.clear();
    for (int a : {ResYes, ResYes}) messages.queueAnswer(a);
    files.answers.push_back(usb);
    button(*w, "BtnQuitter")->click();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.last().text, LgnWith(758, resultsFolder(), Lgn(759)) + Lgn(763));
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(previews, 1);
    // With the winners log beside it.
    EXPECT_EQ(namesInFolder(usb), (std::vector<std::string>{"Soirée.dat Date sam 12 déc 2026 20-41-13 gagnants.csv",
                                                            "Soirée.dat Date sam 12 déc 2026 20-41-13.txt"}));
}

}  // namespace
}  // namespace qv::test
