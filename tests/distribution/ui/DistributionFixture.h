/*
 * Gives the distribution window tests a temporary data folder with card and address subfolders,
 * service doubles gathered into one Services bundle, the French edition for each test, and a
 * helper that finds a named child control and fails the test when it is missing.
 */
#pragma once
// Scratch data folders, doubles and a way to reach a window's controls, for the distribution windows.
#include <gtest/gtest.h>

#include <QWidget>
#include <filesystem>
#include <functional>

#include "app/Edition.h"
#include "app/Services.h"
#include "app/SettingsStore.h"
#include "support/Doubles.h"
#include "support/GameBuilder.h"

namespace qv::test {

class DistributionFixture : public ::testing::Test, protected ServiceDoubles {
protected:
    DistributionFixture() : ServiceDoubles(3) {}

    void SetUp() override {
        shell.dataFolder = dir.path();
        // The card folder is also stored under LocaAppCart in the settings backend, so the windows
        // find their games there.
        cards = dir.path() + "/Quilvane/Cartes";
        bases = dir.path() + "/Quilvane/Adresses";
        std::filesystem::create_directories(cards);
        std::filesystem::create_directories(bases);
        backend.values["LocaAppCart"] = cards;
        setEdition(editionFor(EditionId::French));
    }
    // The US edition is put back, not a default Edition.
    void TearDown() override { setEdition(editionFor(EditionId::US)); }

    template <class W>
    static W* child(QWidget& w, const char* name) {
        W* c = w.findChild<W*>(name);
        // EXPECT_NE lets the test go on; the caller still receives nullptr and dereferences it at
        // its own risk.
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static GameSpec spec(std::vector<std::string> states, bool manual = false, bool is75 = false) {
        GameSpec s;
        s.states = std::move(states);
        s.manual = manual;
        s.is75 = is75;
        return s;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> t;
        for (const auto& m : messages.shown) t.push_back(m.text);
        return t;
    }

    TempDir dir;
    std::string cards, bases;
    int pumps = 0;
    // Services holds the doubles from the ServiceDoubles base, which is built before any member;
    // the last argument counts each pump the code asks for in pumps.
    Services services{messages, settings, shell, clock, random, sound, files, [this] { ++pumps; }};
};

}  // namespace qv::test
