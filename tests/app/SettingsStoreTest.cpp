#include <gtest/gtest.h>

#include "app/SettingsStore.h"
#include "support/Doubles.h"

using namespace qv;
using namespace qv::test;

TEST(SettingsStore, AbsentAndEmptyBothReadAsAbsent) {
    MemorySettings backend;
    RecordingMessages messages;
    SettingsStore store(backend, messages);
    EXPECT_FALSE(store.exists("ClicLB"));
    store.write("ClicLB", "");
    EXPECT_FALSE(store.exists("ClicLB"));
    store.write("ClicLB", "3");
    EXPECT_TRUE(store.exists("ClicLB"));
    EXPECT_EQ(store.read("ClicLB"), "3");
    EXPECT_EQ(store.readOr("FrmTirW"), "1095");
    EXPECT_TRUE(messages.shown.empty());
}

TEST(SettingsStore, StartedFlag) {
    MemorySettings backend;
    RecordingMessages messages;
    SettingsStore store(backend, messages);
    EXPECT_FALSE(store.hasStartedBefore());
    store.markStarted();
    EXPECT_EQ(backend.values["PremOuv"], "Oui");
    EXPECT_TRUE(store.hasStartedBefore());
}

TEST(SettingsStore, YesNoOtherTextSelectsNeither) {
    MemorySettings backend;
    RecordingMessages messages;
    SettingsStore store(backend, messages);
    backend.values["LectNm"] = "X";
    EXPECT_FALSE(store.readYesNo("LectNm").has_value());
    backend.values["LectNm"] = "O";
    EXPECT_EQ(store.readYesNo("LectNm"), std::optional<bool>(true));
    backend.values.erase("LectNm");
    EXPECT_EQ(store.readYesNo("LectNm"), std::optional<bool>(false));  // default "N"
}

TEST(SettingsStore, FailingStoreShowsFrenchErrorsAndCarriesOn) {
    MemorySettings backend;
    RecordingMessages messages;
    SettingsStore store(backend, messages);
    backend.values["PremOuv"] = "Oui";
    backend.failReads = true;
    EXPECT_EQ(store.read("PremOuv"), "");
    EXPECT_FALSE(store.exists("PremOuv"));
    EXPECT_FALSE(store.hasStartedBefore());
    ASSERT_EQ(messages.shown.size(), 3u);
    for (const auto& m : messages.shown) {
        EXPECT_EQ(m.text, "Une erreur est survenue lors de la lecture dans la base de registre.");
        EXPECT_EQ(m.type, DlgType::Error);
        EXPECT_EQ(m.buttons, unsigned(BtnOK));
    }
    messages.clear();
    backend.failWrites = true;
    store.write("ClicLB", "1");
    store.markStarted();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.last().text, "Une erreur est survenue lors de l'écriture dans la base de registre.");
    EXPECT_EQ(backend.values.count("ClicLB"), 0u);
}

TEST(SettingsStore, TableHoldsEveryDefault) {
    EXPECT_EQ(settingDefault("UPnl3W"), "525");
    EXPECT_EQ(settingDefault("InfoSon"), "par defaut.wav");
    EXPECT_EQ(settingDefault("PrSz"), "26");
    EXPECT_EQ(settingDefault("InfImp"), "D");
    EXPECT_EQ(settingDefault("Unknown"), "");
}
