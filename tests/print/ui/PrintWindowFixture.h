#pragma once
// What the printing window tests share: a scratch data folder with a cards folder named in the
// settings, the service doubles, and a preview stand-in that keeps the pages it was given.
#include <gtest/gtest.h>

#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Edition.h"
#include "app/SettingsStore.h"
#include "app/Texts.h"
#include "print/PreviewSurface.h"
#include "print/ui/PrintWindowTools.h"
#include "print/ui/TMainForm.h"
#include "support/Doubles.h"
#include "support/GameBuilder.h"

namespace qv::print::test {

class PrintWindowTest : public ::testing::Test, protected qv::test::ServiceDoubles {
protected:
    void SetUp() override {
        shell.dataFolder = dir.path();
        cards = dir.path() + "/Quilvane/Cartes";
        std::filesystem::create_directories(cards);
        backend.values["LocaAppCart"] = cards;
    }
    void TearDown() override { setEdition(editionFor(EditionId::US)); }

    std::string game(const std::string& name) const { return cards + "/" + name; }

    template <class W, class Window>
    static W* child(Window& w, const char* name) {
        W* c = w.template findChild<W*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    // The preview stand-in: records the pages of every preview window shown.
    PreviewShow keepPages() {
        return [this](TMainForm& form) {
            ++previews;
            pages = form.surface().pages();
            paperLandscape = form.surface().orientation() == Orientation::Landscape;
        };
    }

    qv::test::TempDir dir;
    std::string cards;
    int pumps = 0;
    Services services{messages, settings, shell, clock, random, sound, files, [this] { ++pumps; }};

    int previews = 0;
    std::vector<Page> pages;
    bool paperLandscape = false;
};

// The texts of a page, in drawing order.
inline std::vector<std::string> textsOf(const Page& page) {
    std::vector<std::string> out;
    for (const DrawCmd& c : page.cmds)
        if (c.kind == CmdKind::Text) out.push_back(c.text);
    return out;
}

inline bool pageHas(const Page& page, const std::string& text) {
    for (const DrawCmd& c : page.cmds)
        if (c.kind == CmdKind::Text && c.text == text) return true;
    return false;
}

}  // namespace qv::print::test
