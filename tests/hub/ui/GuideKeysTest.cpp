// F1 in a window opens the guide at that window's page, in the edition's language.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/Edition.h"
#include "app/Services.h"
#include "app/SettingsStore.h"
#include "generate/ui/TfrmCreaTir.h"
#include "hub/GuidePages.h"
#include "hub/ui/HelpViewer.h"
#include "hub/ui/TfrmMain.h"
#include "support/Doubles.h"
#include "support/GameBuilder.h"
#include "support/ui/ModalHelper.h"

using namespace qv;
using namespace qv::test;
namespace fs = std::filesystem;

namespace {

class GuideKeysTest : public ::testing::Test {
protected:
    GuideKeysTest() : store(backend, messages), services{messages, store, shell, clock, random, sound, files, nullptr} {
        shell.dataFolder = dir.file("data");
        shell.programDir = dir.file("program");
        fs::create_directories(shell.dataFolder);
        // The contents of both languages and every page of the guide.
        for (const char* help : {"Dudav.uvi", "Quilvane.chm"}) write(help, "<html><body><p>Contents</p></body></html>");
        for (bool french : {false, true})
            for (std::size_t i = 0; i < kGuideWindowPageCount; ++i)
                write(guideFolder(french) + "/" + kGuideWindowPages[i].page,
                      std::string("<html><body><p>") + kGuideWindowPages[i].window + "</p></body></html>");
    }
    ~GuideKeysTest() override { setEdition(editionFor(EditionId::US)); }

    void write(const std::string& relative, const std::string& html) {
        const fs::path p = fs::path(shell.programDir) / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << html;
    }

    // Presses F1 on the widget and returns the page the help window opened at (its file, relative to
    // the program folder), closing it.
    std::string pressF1(QWidget* on) {
        std::string shown = "(no help window)";
        onNextModal([&](QWidget* w) {
            if (auto* viewer = qobject_cast<HelpViewer*>(w)) {
                const fs::path page = fs::path(viewer->browser()->source().toLocalFile().toStdString());
                shown = page.lexically_relative(shell.programDir).generic_string();
                if (w->parentWidget() != on->window()) shown += " (not over the window)";
            }
            w->close();
        });
        QTest::keyClick(on, Qt::Key_F1);
        for (int i = 0; i < 50 && shown == "(no help window)"; ++i) QTest::qWait(10);
        return shown;
    }

    TempDir dir;
    MemorySettings backend;
    RecordingMessages messages;
    SettingsStore store;
    FakeShell shell;
    FixedClock clock;
    ScriptedRandom random;
    NullSound sound;
    ScriptedFileDialogs files;
    Services services;
};

}  // namespace

TEST_F(GuideKeysTest, F1OpensTheWindowsPageOverIt) {
    struct Case {
        EditionId edition;
        const char* folder;
    };
    for (const Case& c : {Case{EditionId::US, "guide/en"}, Case{EditionId::French, "guide/fr"}}) {
        SCOPED_TRACE(c.folder);
        auto hub = std::make_unique<TfrmMain>(services, editionFor(c.edition));
        hub->show();
        EXPECT_EQ(pressF1(hub.get()), std::string(c.folder) + "/hub.html");

        // A window of the hub, from a control inside it.
        TfrmCreaTir window(services, hub.get());
        window.show();
        QApplication::setActiveWindow(&window);
        auto* edit = window.findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(pressF1(edit), std::string(c.folder) + "/automatic-game.html");

        // A dialog of that window without a page of its own leads to the window's page.
        QDialog inner(&window);
        inner.show();
        EXPECT_EQ(pressF1(&inner), std::string(c.folder) + "/automatic-game.html");
        inner.hide();
        window.hide();
    }
}

TEST_F(GuideKeysTest, AWindowWithoutAPageOpensTheContents) {
    auto hub = std::make_unique<TfrmMain>(services, editionFor(EditionId::UK));
    QDialog alone;  // belongs to no window of the guide
    alone.show();
    EXPECT_EQ(pressF1(&alone), "Dudav.uvi");
}

// Every window of the program has a page: the pages exist in both languages (checked on the shipped
// guide by the guide test), and the mapping is one entry per window.
TEST(GuidePages, OneEntryPerWindow) {
    for (std::size_t i = 0; i < kGuideWindowPageCount; ++i)
        for (std::size_t j = i + 1; j < kGuideWindowPageCount; ++j)
            EXPECT_STRNE(kGuideWindowPages[i].window, kGuideWindowPages[j].window);
    EXPECT_EQ(guidePageFor({"QMessageBox", "frmTirage", "frmMain"}, true), "guide/fr/draw-90.html");
    EXPECT_EQ(guidePageFor({"nothing"}, false), "");
}
