// The program's settings store on a real per-user settings file that cannot be used: a folder in the
// place of the file. The store says so once and keeps the session's values in memory.
#include <gtest/gtest.h>

#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <filesystem>
#include <string>

#include "app/Paths.h"
#include "app/SettingsStore.h"
#include "app/Texts.h"
#include "app/platform/QtServices.h"
#include "support/Doubles.h"
#include "support/GameBuilder.h"

using namespace qv;

#ifndef _WIN32
TEST(QtSettingsBackend, AFolderInPlaceOfTheSettingsFile) {
    test::TempDir dir;
    const QString usual = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(dir.path()));
    std::filesystem::create_directories(pathFromUtf8(dir.file("kv/zuriverudaro.conf")));

    QtSettingsBackend backend;
    std::string value;
    const bool read = backend.read("LocaAppCart", value);
    const bool written = backend.write("LocaAppCart", "/home/léa/Quilvane/Cartes");
    EXPECT_FALSE(read && written);

    test::RecordingMessages messages;
    SettingsStore store(backend, messages);
    store.write("LocaAppCart", "/home/léa/Quilvane/Cartes");
    store.markStarted();
    EXPECT_EQ(store.read("LocaAppCart"), "/home/léa/Quilvane/Cartes");
    EXPECT_TRUE(store.hasStartedBefore());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.last().text.find(Lgn(766)), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(pathFromUtf8(dir.file("kv/zuriverudaro.conf"))));

    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, usual);
}
#endif
