// Pictures of the program's windows for the user guide, made headless by the program's own code so
// that they always show the windows as they are.
//
//   quilvane_pictures <folder>              every window of each edition: <folder>/<fr|uk|us>/<window>.png
//   quilvane_pictures --icons <svg> <folder>  the program's icon as PNG: <folder>/<size>x<size>/<name>.png
//
// Each edition runs on a scratch account of its own (data and settings in a temporary folder) with a
// small automatic game, part of its cards in play, so that lists and the draw show real content.
// Messages are answered silently (printed on the error output), sounds are silent. Pictures wider than
// kMaxWidth are scaled down, so that the guide shows them whole.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Edition.h"
#include "app/Messages.h"
#include "app/Paths.h"
#include "app/RandomSource.h"
#include "app/Services.h"
#include "app/SettingsStore.h"
#include "app/Sound.h"
#include "app/Startup.h"
#include "app/Texts.h"
#include "app/platform/QtServices.h"
#include "app/platform/TfrmProgress.h"
#include "backup/ui/TfrmExp.h"
#include "data/GameFile.h"
#include "distribution/ui/TfrmEchange.h"
#include "distribution/ui/TfrmGesBAs.h"
#include "distribution/ui/TfrmGestDist.h"
#include "distribution/ui/TfrmProgramme.h"
#include "distribution/ui/TfrmTakings.h"
#include "distribution/ui/TfrmVDir.h"
#include "draw/DrawRequest.h"
#include "draw/Programme.h"
#include "draw/ProgrammeFile.h"
#include "draw/ui/HallDisplay.h"
#include "draw/ui/TFrmPat.h"
#include "draw/ui/TfrmAAETirage.h"
#include "draw/ui/TfrmEditRes.h"
#include "draw/ui/TfrmHorsJeu.h"
#include "draw/ui/TfrmTirage.h"
#include "generate/AutoGame.h"
#include "generate/ManualGame.h"
#include "generate/ui/TFrmBmc.h"
#include "generate/ui/TfrmCreaMan.h"
#include "generate/ui/TfrmCreaTir.h"
#include "generate/ui/TfrmCreaTirMan.h"
#include "hub/GuidePages.h"
#include "hub/ui/HelpViewer.h"
#include "hub/ui/TfrmMain.h"
#include "hub/ui/TfrmSchema.h"
#include "print/ui/TFrmPres.h"
#include "print/ui/TMainForm.h"
#include "print/ui/TfrmCreaCar.h"
#include "print/ui/TfrmGstPlc.h"
#include "print/ui/TfrmImpress.h"
#include "print/ui/TfrmReedit.h"

using namespace qv;

namespace {

constexpr int kMaxWidth = 680;

// The picture being made, named in the notes of the messages.
std::string g_making;

// Every message is answered by its default (No for the risky questions), and noted.
class SilentMessages final : public Messages {
public:
    void infoBox(const std::string& title, const std::string& text) override { note(title, text); }
    int dialog(const std::string& title, const std::string& text, DlgType, unsigned buttons,
               unsigned defaultButton) override {
        note(title, text);
        const unsigned pick = defaultButton ? defaultButton : buttons;
        if (pick & BtnNo) return ResNo;
        if (pick & BtnCancel) return ResCancel;
        if (pick & BtnOK) return ResOK;
        return ResYes;
    }
    void plain(const std::string& text) override { note("", text); }

private:
    static void note(const std::string& title, const std::string& text) {
        std::fprintf(stderr, "quilvane_pictures: %s: message \"%s\": %s\n", g_making.c_str(), title.c_str(),
                     text.c_str());
    }
};

class SilentSound final : public Sound {
public:
    void loop(const std::string&) override {}
    void stop() override {}
    void playToEnd(const std::string&) override {}
};

// The same pictures at every run: a fixed sequence.
class FixedRandom final : public RandomSource {
public:
    int uniform(int low, int high) override {
        if (high <= low) return low;
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return low + static_cast<int>(state_ % static_cast<std::uint64_t>(high - low));
    }
    void reseed() override {}

private:
    std::uint64_t state_ = 0x9e3779b97f4a7c15ull;
};

struct EditionRun {
    const char* folder;
    EditionId id;
    const char* game;
    const char* manualGame;
};

// One edition's scratch account, services and game.
class Scene {
public:
    explicit Scene(const EditionRun& run) : run_(run) {
        qputenv("XDG_DATA_HOME", QDir(scratch_.path()).filePath("data").toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", QDir(scratch_.path()).filePath("config").toLocal8Bit());
        QDir().mkpath(QDir(scratch_.path()).filePath("data"));
        // QSettings keeps the folder it found first: each edition is pointed at its own.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QDir(scratch_.path()).filePath("config"));
        // Quick sessions: no animation of the number display (the sounds are silent anyway).
        for (const char* key : {"AnimCpt", "UAnimCpt"}) settings_.write(key, "N");
    }

    Services& services() { return services_; }
    const Edition edition() const { return editionFor(run_.id); }
    bool is75() const { return run_.id == EditionId::US; }

    // The game of the evening, made as the automatic game window makes it, its first cards in play
    // with their holders.
    void makeGame() {
        const std::string cards = dataFoldersUnder(shell_.localAppDataFolder()).cards;
        gamePath_ = joinPath(cards, std::string(run_.game) + ".dat");
        createAutomaticGame(cards, std::string(run_.game) + ".dat", 1000, edition(), random_, clock_, {});
        const char* names[][2] = {{"Martin", "Claire"}, {"Dupont", "Louis"}, {"Smith", "Ann"}, {"Brown", "Tom"}};
        GameFile game = GameFile::openForUpdate(gamePath_);
        for (std::int64_t n = 1; n <= 72; ++n) {
            CardRecord r = game.read(n);
            r.State = n <= 60 ? "J" : "E";
            if (n <= 12) {
                r.Surname = names[n % 4][0];
                r.FirstName = names[n % 4][1];
            }
            game.write(n, r);
            if (n <= 60) inPlay_.push_back(r.CardText);
        }
        game.close();
        // A manual game of cards typed from paper, for the manual entry windows (its name sorts after
        // the automatic game, which stays the chosen one).
        manualGame_ = manual::createManualGame(shell_.localAppDataFolder(), run_.manualGame, is75()).fileName;
        // The programme of the evening: two parts with their prizes.
        using draw::PrizeStage;
        draw::Programme programme;
        const bool fr = run_.id == EditionId::French;
        if (is75())
            programme.parts = {{"Early bird", {{PrizeStage::PatternA, "a hamper"}, {PrizeStage::CoverAll, "$50"}}},
                               {"Main game", {{PrizeStage::CoverAll, "$200"}}}};
        else
            programme.parts = {
                {fr ? "Partie du jambon" : "Early bird",
                 {{PrizeStage::Line, fr ? "une bouteille" : "a bottle"},
                  {PrizeStage::TwoLines, fr ? "un jambon" : "a hamper"},
                  {PrizeStage::FullCard, fr ? "un bon d'achat de 50 euros" : "50 pounds"}}},
                {fr ? "Grande partie" : "Main game", {{PrizeStage::FullCard, fr ? "un vélo" : "a bicycle"}}}};
        draw::writeProgramme(draw::programmePath(gamePath_), programme);
        settings_.write("ClicLB", "0");
    }
    const std::string& manualGame() const { return manualGame_; }
    const std::string& gamePath() const { return gamePath_; }

    draw::DrawRequest request() const {
        draw::DrawRequest r;
        r.kind = is75() ? draw::BallKind::SeventyFive : draw::BallKind::Ninety;
        r.gamePath = gamePath_;
        r.cards = inPlay_;
        if (is75()) {
            // "B" (black: to cover) or "W" for each of the 25 cells, row by row, comma separated.
            auto cells = [](std::initializer_list<int> on) {
                std::string t;
                for (int k = 1; k <= 25; ++k)
                    t += std::string(k > 1 ? "," : "") + (std::find(on.begin(), on.end(), k) != on.end() ? "B" : "W");
                return t;
            };
            r.patternA = draw::Pattern{"Corners", cells({1, 5, 21, 25})};
            r.patternB = draw::Pattern{"Cross", cells({3, 8, 11, 12, 13, 14, 15, 18, 23})};
        }
        return r;
    }

private:
    EditionRun run_;
    QTemporaryDir scratch_;
    SilentMessages messages_;
    QtSettingsBackend backend_;
    SettingsStore settings_{backend_, messages_};
    QtShell shell_;
    QtClock clock_;
    FixedRandom random_;
    SilentSound sound_;
    QtFileDialogs files_;
    Services services_{messages_, settings_, shell_, clock_, random_, sound_, files_, [] {}};
    std::string gamePath_;
    std::string manualGame_;
    std::vector<std::string> inPlay_;
};

void settle(QWidget& w) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 60) QApplication::processEvents(QEventLoop::AllEvents, 10);
    (void)w;
}

bool save(QWidget& w, const QString& file) {
    QImage image = w.grab().toImage();
    if (image.width() > kMaxWidth) image = image.scaledToWidth(kMaxWidth, Qt::SmoothTransformation);
    if (!image.save(file, "PNG")) {
        std::fprintf(stderr, "quilvane_pictures: cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

// One window: how to make it, and whether this edition has it.
struct Shot {
    const char* name;
    std::function<bool(const Scene&)> applies;
    std::function<std::unique_ptr<QWidget>(Scene&)> make;
};

template <class W>
std::unique_ptr<QWidget> plain(Scene& s) {
    return std::make_unique<W>(s.services());
}

template <class W>
std::unique_ptr<QWidget> manualEntry(Scene& s) {
    auto w = std::make_unique<W>(s.services());
    w->setGameFile(s.manualGame());
    return w;
}

bool always(const Scene&) {
    return true;
}
bool ninety(const Scene& s) {
    return !s.is75();
}
bool seventyFive(const Scene& s) {
    return s.is75();
}

std::unique_ptr<QWidget> drawWindow(Scene& s, int numbers) {
    std::unique_ptr<draw::DrawWindow> w;
    if (s.is75())
        w = std::make_unique<draw::TfrmAAETirage>(s.services());
    else
        w = std::make_unique<draw::TfrmTirage>(s.services());
    w->setScreenSource([] { return std::vector<draw::ScreenInfo>{}; });
    w->show();
    w->startSession(s.request());
    for (int i = 0; i < numbers; ++i) {
        w->DrawNumber();
        QElapsedTimer t;
        t.start();
        while (w->processing() && t.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return w;
}

const std::vector<Shot>& shots() {
    static const std::vector<Shot> list = {
        {"frmCreaTir", always, plain<TfrmCreaTir>},
        {"frmCreaTirMan", always, plain<TfrmCreaTirMan>},
        {"frmCreaMan", ninety, manualEntry<TfrmCreaMan>},
        {"FrmBmc", seventyFive, manualEntry<TFrmBmc>},
        {"frmCreaCar", always, plain<print::TfrmCreaCar>},
        {"MainForm", always, plain<print::TMainForm>},
        {"frmReedit", always, plain<print::TfrmReedit>},
        {"FrmPres", always, plain<print::TFrmPres>},
        {"frmImpress", always, plain<print::TfrmImpress>},
        {"frmGstPlc", ninety, plain<print::TfrmGstPlc>},
        {"frmGestDist", always, plain<TfrmGestDist>},
        {"frmGesBAs", always, plain<TfrmGesBAs>},
        {"frmVDir", always, plain<TfrmVDir>},
        {"frmTakings", always, plain<TfrmTakings>},
        {"frmEchange", always,
         [](Scene& s) -> std::unique_ptr<QWidget> {
             return std::make_unique<distribution::TfrmEchange>(s.services());
         }},
        {"frmProgramme", always,
         [](Scene& s) -> std::unique_ptr<QWidget> {
             return std::make_unique<distribution::TfrmProgramme>(
                 s.services(), s.gamePath(), s.is75() ? draw::BallKind::SeventyFive : draw::BallKind::Ninety);
         }},
        {"frmTirage", ninety, [](Scene& s) { return drawWindow(s, 14); }},
        {"frmAAETirage", seventyFive, [](Scene& s) { return drawWindow(s, 14); }},
        {"FrmPat", seventyFive, plain<draw::TFrmPat>},
        {"frmEditRes", always, plain<draw::TfrmEditRes>},
        {"frmHorsJeu", always, plain<draw::TfrmHorsJeu>},
        {"frmExp", always, plain<backup::TfrmExp>},
        {"frmSchema", always, plain<TfrmSchema>},
    };
    return list;
}

int renderEdition(const EditionRun& run, const QString& out) {
    int failures = 0;
    Scene scene(run);
    // The hub first: it sets the edition, its texts and its look, as at start-up.
    auto hub = std::make_unique<TfrmMain>(scene.services(), scene.edition());
    scene.makeGame();
    hub->ChargtLB();
    QDir().mkpath(out);
    hub->show();
    settle(*hub);
    failures += !save(*hub, out + "/frmMain.png");
    hub->hide();

    for (const Shot& shot : shots()) {
        if (!shot.applies(scene)) continue;
        g_making = std::string(run.folder) + "/" + shot.name;
        std::unique_ptr<QWidget> w = shot.make(scene);
        w->show();
        settle(*w);
        failures += !save(*w, out + "/" + shot.name + ".png");
        if (auto* d = dynamic_cast<draw::DrawWindow*>(w.get())) {
            // The hall display of the same session, as the players see it.
            d->toggleHallDisplay();
            if (QWidget* hall = d->hallDisplay()) {
                hall->showNormal();
                hall->resize(1024, 640);
                settle(*hall);
                failures += !save(*hall, out + "/frmHallDisplay.png");
                d->toggleHallDisplay();
            }
            settle(*w);
        }
        w->hide();
        w.reset();
    }

    // The help window on a page of the edition's guide whose picture this run has just made.
    g_making = std::string(run.folder) + "/HelpViewer";
    const QString help = QString::fromStdString(QtShell().programFolder() + "/" + editionWords().helpFile);
    HelpViewer viewer(help);
    viewer.showPage(run.id == EditionId::UK
                        ? "guide/en/strips.html"
                        : QString::fromStdString(guideFolder(run.id == EditionId::French)) + "/hub.html");
    viewer.show();
    settle(viewer);
    failures += !save(viewer, out + "/HelpViewer.png");
    return failures;
}

int renderIcons(const QString& svg, const QString& out) {
    int failures = 0;
    const QString name = QFileInfo(svg).completeBaseName();
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        QImageReader reader(svg);
        reader.setScaledSize(QSize(size, size));
        const QImage image = reader.read();
        const QString dir = QString("%1/%2x%2").arg(out).arg(size);
        QDir().mkpath(dir);
        if (image.isNull() || !image.save(dir + "/" + name + ".png", "PNG")) {
            std::fprintf(stderr, "quilvane_pictures: icon %dx%d: %s\n", size, size, qPrintable(reader.errorString()));
            ++failures;
        }
    }
    return failures;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The headless platform's notes on what it cannot do are of no interest here.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && !text.startsWith("This plugin does not support"))
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quilvane");
    const QStringList args = QApplication::arguments();
    if (args.size() == 4 && args[1] == "--icons") return renderIcons(args[2], args[3]) ? 1 : 0;
    if (args.size() != 2) {
        std::fputs("Usage: quilvane_pictures <folder> | --icons <svg> <folder>\n", stderr);
        return 2;
    }
    const EditionRun runs[] = {
        {"fr", EditionId::French, "Loto du printemps", "Vieux cartons"},
        {"uk", EditionId::UK, "Spring fair", "Written tickets"},
        {"us", EditionId::US, "Spring fair", "Written cards"},
    };
    int failures = 0;
    for (const EditionRun& run : runs) failures += renderEdition(run, args[1] + "/" + run.folder);
    setEdition(editionFor(EditionId::US));
    return failures ? 1 : 0;
}
