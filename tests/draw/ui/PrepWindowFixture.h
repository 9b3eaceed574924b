#pragma once
// What the preparation, pattern editor and out-of-play window tests share: services with recorded
// messages, a scratch data folder with its cards folder, and small helpers to drive the windows.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTest>
#include <filesystem>

#include "app/Edition.h"
#include "app/Services.h"
#include "app/SettingsStore.h"
#include "app/Startup.h"
#include "app/Texts.h"
#include "support/Doubles.h"
#include "support/GameBuilder.h"

namespace qv::test {

class PrepWindows : public ::testing::Test, protected qv::test::ServiceDoubles {
protected:
    Services services{messages, settings, shell, clock, random, sound, files, {}};
    TempDir dir;

    void SetUp() override {
        setEdition(editionFor(EditionId::French));
        shell.dataFolder = dir.path();
        std::filesystem::create_directories(cards());
        backend.values["LocaAppCart"] = cards();
    }
    void TearDown() override { setEdition(Edition{}); }

    std::string cards() const { return dataFoldersUnder(dir.path()).cards; }
    std::string patterns() const { return dataFoldersUnder(dir.path()).patterns; }
    std::string game(const std::string& name) const { return cards() + "/" + name; }

    template <class T>
    static T* child(QWidget& w, const char* name) {
        auto* c = w.findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Typed key by key, as the user does, so the key filter and the edit signals run.
    static void type(QLineEdit* box, const QString& keys) {
        box->setFocus();
        QTest::keyClicks(box, keys);
    }
    static QStringList rows(QAbstractItemView* view) {
        QStringList out;
        for (int i = 0; i < view->model()->rowCount(); ++i) out << view->model()->index(i, 0).data().toString();
        return out;
    }
    static QStringList selected(QAbstractItemView* view) {
        QStringList out;
        for (const QModelIndex& i : view->selectionModel()->selectedIndexes()) out << i.data().toString();
        out.sort();
        return out;
    }
    std::size_t dialogs() const {
        std::size_t n = 0;
        for (const auto& m : messages.shown) n += m.kind == RecordingMessages::Kind::Dialog;
        return n;
    }
};

}  // namespace qv::test
