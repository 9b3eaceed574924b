#include <gtest/gtest.h>

#include "app/SettingsStore.h"
#include "app/Texts.h"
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

// A store that cannot be read: its French error once, with the reason the session goes on without
// keeping settings; later failures are silent.
TEST(SettingsStore, FailingStoreShowsItsErrorOnceAndCarriesOn) {
    MemorySettings backend;
    RecordingMessages messages;
    SettingsStore store(backend, messages);
    backend.values["PremOuv"] = "Oui";
    backend.failReads = true;
    EXPECT_EQ(store.read("PremOuv"), "");
    EXPECT_FALSE(store.exists("PremOuv"));
    EXPECT_FALSE(store.hasStartedBefore());
    EXPECT_TRUE(store.sessionOnly());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text,
              std::string("Une erreur est survenue lors de la lecture dans la base de registre.") + "\n" + Lgn(766));
    EXPECT_EQ(messages.last().type, DlgType::Error);
    EXPECT_EQ(messages.last().buttons, unsigned(BtnOK));
    // Written values live for the session, in memory.
    store.write("ClicLB", "1");
    EXPECT_EQ(store.read("ClicLB"), "1");
    EXPECT_EQ(backend.values.count("ClicLB"), 0u);
    EXPECT_EQ(messages.shown.size(), 1u);
}

// A store that can be read but not written (a read-only settings folder): the first write shows the
// write error once; what was written is read back for the rest of the session, the stored values that
// were not written are still read from the store.
TEST(SettingsStore, UnwritableStoreKeepsTheSessionsValuesInMemory) {
    MemorySettings backend;
    RecordingMessages messages;
    SettingsStore store(backend, messages);
    backend.values["LocaAppCart"] = "/old/place/Cartes";
    backend.values["FrmTirW"] = "1200";
    backend.failWrites = true;
    store.write("LocaAppCart", "/home/léa/Quilvane/Cartes");
    store.markStarted();
    store.write("ClicLB", "2");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text,
              std::string("Une erreur est survenue lors de l'écriture dans la base de registre.") + "\n" + Lgn(766));
    EXPECT_EQ(store.read("LocaAppCart"), "/home/léa/Quilvane/Cartes");
    EXPECT_TRUE(store.hasStartedBefore());
    EXPECT_EQ(store.readOr("ClicLB"), "2");
    EXPECT_EQ(store.readOr("FrmTirW"), "1200");
    EXPECT_EQ(backend.values["LocaAppCart"], "/old/place/Cartes");
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST(SettingsStore, TableHoldsEveryDefault) {
    EXPECT_EQ(settingDefault("UPnl3W"), "525");
    EXPECT_EQ(settingDefault("InfoSon"), "par defaut.wav");
    EXPECT_EQ(settingDefault("PrSz"), "26");
    EXPECT_EQ(settingDefault("InfImp"), "D");
    EXPECT_EQ(settingDefault("Unknown"), "");
}
