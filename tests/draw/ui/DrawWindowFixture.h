#pragma once
// What the draw window tests share: a scratch data folder with its Quilvane folders, a program
// folder with a Sons folder, the service doubles, a game file written from given card texts, and
// helpers to reach the windows' controls.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/Edition.h"
#include "app/Services.h"
#include "app/SettingsStore.h"
#include "app/Startup.h"
#include "app/Texts.h"
#include "data/CardRecord.h"
#include "data/GameFile.h"
#include "draw/DrawRequest.h"
#include "draw/Results.h"
#include "draw/ui/DrawWindow.h"
#include "print/ui/TMainForm.h"
#include "support/Doubles.h"
#include "support/FailingFile.h"
#include "support/GameBuilder.h"

namespace qv::test {

class DrawWindowTest : public ::testing::Test, protected qv::test::ServiceDoubles {
protected:
    void SetUp() override {
        shell.dataFolder = dir.path();
        shell.programDir = dir.file("prog");
        std::filesystem::create_directories(sons());
        ASSERT_FALSE(ensureDataFolders(dir.path()).has_value());
        setEdition(editionFor(EditionId::French));
        // Quick sessions: no animation unless a test asks for it.
        backend.values["AnimCpt"] = "N";
        backend.values["UAnimCpt"] = "N";
    }
    void TearDown() override { setEdition(editionFor(EditionId::US)); }

    std::string sons() const { return dir.file("prog") + "/Sons"; }
    void addSound(const std::string& name) { std::ofstream(sons() + "/" + name) << "RIFF"; }
    std::string resultsFolder() const { return dataFoldersUnder(dir.path()).results; }

    // Writes the game file (cards 1..N in state "J" with the given texts) and the request.
    draw::DrawRequest request(const std::vector<std::string>& cardTexts, bool is75 = false) {
        draw::DrawRequest r;
        r.kind = is75 ? draw::BallKind::SeventyFive : draw::BallKind::Ninety;
        r.gamePath = dataFoldersUnder(dir.path()).cards + "/Soirée.dat";
        GameSpec spec;
        spec.states.assign(cardTexts.size(), "J");
        spec.is75 = is75;
        writeGame(r.gamePath, spec);
        for (std::size_t i = 0; i < cardTexts.size(); ++i)
            changeRecord(r.gamePath, static_cast<std::int64_t>(i + 1),
                         [&](CardRecord& c) { c.CardText = cardTexts[i]; });
        r.cards = cardTexts;
        return r;
    }

    // Draws the scripted numbers one press of the draw button each.
    void drawNumbers(draw::DrawWindow& w, const std::vector<int>& numbers) {
        for (int n : numbers) {
            random.script.push_back(n);
            button(w, "BtnTirer")->click();
            waitIdle(w);
        }
    }
    static void waitIdle(draw::DrawWindow& w, int timeoutMs = 10000) {
        QElapsedTimer t;
        t.start();
        while (w.processing() && t.elapsed() < timeoutMs) QApplication::processEvents(QEventLoop::AllEvents, 5);
        EXPECT_FALSE(w.processing());
    }

    template <class T>
    static T* child(QWidget& w, const char* name) {
        T* c = w.findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static QPushButton* button(QWidget& w, const char* name) { return child<QPushButton>(w, name); }
    // The rows of a list view.
    static std::vector<std::string> rows(QWidget& w, const char* name) {
        std::vector<std::string> out;
        auto* view = child<QListView>(w, name);
        if (!view) return out;
        for (int i = 0; i < view->model()->rowCount(); ++i)
            out.push_back(view->model()->index(i, 0).data().toString().toStdString());
        return out;
    }
    static bool shown(QWidget& w, const std::string& name) {
        auto* c = w.findChild<QWidget*>(QString::fromStdString(name));
        EXPECT_NE(c, nullptr) << name;
        return c && c->isVisibleTo(&w);
    }

    // Ends the session of w with its results file written to a device that fails: when closing the
    // file (every byte written), one byte short of the end, part-way and at once. Each time the
    // organiser is told which folder and why, and offered another folder, leaving with the table or
    // going back; going back, an earlier results file of that name stays as it was, no temporary file
    // is left and the session goes on; a sound device then ends it.
    void endSessionOnFailingDevices(draw::DrawWindow& w) {
        const std::string folder = resultsFolder();
        const std::string earlier = folder + "/" + draw::resultsFileName(w.gamePath(), clock.longDateTime());
        writeBytes(earlier, {'o', 'l', 'd'});
        const auto names = namesInFolder(folder);
        int previews = 0;
        w.setPreviewRunner([&](print::TMainForm&) { ++previews; });
        const auto attempt = [&](const std::shared_ptr<FailPlan>& plan) {
            w.setFileOpener(failingOpener(plan));
            messages.clear();
            messages.queueAnswer(ResYes);
            messages.queueAnswer(ResCancel);
            button(w, "BtnQuitter")->click();
            ASSERT_EQ(messages.shown.size(), 2u);
            EXPECT_EQ(messages.last().type, DlgType::Error);
            EXPECT_EQ(messages.last().text, LgnWith(758, folder, Lgn(762)) + Lgn(763));
            EXPECT_EQ(messages.last().buttons, unsigned(BtnYes | BtnNo | BtnCancel));
            EXPECT_EQ(messages.last().defaultButton, unsigned(BtnCancel));
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(previews, 0);
            EXPECT_EQ(readBytes(earlier), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
            EXPECT_EQ(namesInFolder(folder), names);  // the journal is still there, nothing else
        };
        auto atClose = std::make_shared<FailPlan>();
        atClose->failClose = true;
        attempt(atClose);
        const std::size_t size = std::numeric_limits<std::size_t>::max() - atClose->writeBudget;
        ASSERT_GT(size, 20u);
        for (std::size_t budget : {size - 1, size / 2, std::size_t{0}}) {
            SCOPED_TRACE(budget);
            auto plan = std::make_shared<FailPlan>();
            plan->writeBudget = budget;
            attempt(plan);
        }
        w.setFileOpener({});
        messages.queueAnswer(ResYes);
        button(w, "BtnQuitter")->click();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(previews, 1);
        EXPECT_EQ(readBytes(earlier).size(), size);
    }

    TempDir dir;
    int pumps = 0;
    std::function<void()> onPump;  // runs at every event pumping
    Services services{messages, settings, shell, clock, random, sound, files, [this] {
                          ++pumps;
                          if (onPump) onPump();
                          QApplication::processEvents();
                      }};
};

}  // namespace qv::test
