#pragma once
// What an evening scenario needs: the hub on a scratch account with the service doubles, a way to
// open a window from the hub by its command and reach its controls by object name while it is up,
// a snapshot of the game file that tells which records a step changed, and a recount of the results
// file from the called numbers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Edition.h"
#include "app/Services.h"
#include "app/SettingsStore.h"
#include "data/CardRecord.h"
#include "hub/ui/TfrmMain.h"
#include "support/Doubles.h"
#include "support/GameBuilder.h"

namespace qv::test {

// The records of a game file as bytes, record 0 (the header) first.
using Records = std::vector<std::vector<std::uint8_t>>;
Records snapshotRecords(const std::string& gamePath);
// The positions of the records that differ between two snapshots (a record present in one only counts).
std::set<long long> changedRecords(const Records& before, const Records& after);

// The lines a results file should hold, counted afresh from the cards in play (their texts) and the
// called numbers: the called numbers, the full cards, then for 90 balls the two-line and one-line
// blocks, for 75 balls the winners of each pattern played and every card in play.
struct Recount {
    bool ninety = true;
    std::vector<std::string> cards;     // card texts in play, in card order
    std::vector<int> called;            // the accepted numbers
    std::vector<std::string> patterns;  // 75 balls: the cell texts of the patterns A and B played
};
std::vector<std::string> recountResults(const Recount& r);

// The lines of a text file (CR LF or LF), Windows-1252 read as UTF-8.
std::vector<std::string> readLines(const std::string& path);

class EveningFixture : public ::testing::Test, protected qv::test::ServiceDoubles {
protected:
    EveningFixture();
    ~EveningFixture() override;

    // The hub of the edition, started as the program starts it (hidden windows made at once).
    TfrmMain& startHub(EditionId edition);

    // Runs the command from the hub and act on its window while it is up; the window is closed
    // afterwards when act left it open. A window that does not come fails the test.
    void fromHub(HubCommand command, const char* window, const std::function<void(QDialog&)>& act);
    // Runs act on the next modal window of that name (a question a window asks by a window of its
    // own, the preview, the draw window...). It must come before the step ends.
    void whenOpens(const char* window, const std::function<void(QDialog&)>& act);

    // The game file: what changed since the last snapshot must be exactly these records (by their
    // position); the snapshot then moves on.
    void expectChangedRecords(const std::set<long long>& records, const char* step);
    // Record n as it was before the last step (the snapshot before the last expectChangedRecords).
    CardRecord previous(long long n) const;
    std::string gamePath() const;

    // The texts of the messages shown since the last call; the record is cleared.
    std::vector<std::string> takeMessages();

    std::string cardsFolder() const;
    std::string basesFolder() const;
    std::string resultsFolder() const;

    template <class T>
    static T* child(QWidget& w, const char* name) {
        T* c = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << w.objectName().toStdString() << " has no " << name;
        return c;
    }
    // Clicks the button of that name (it must exist and be enabled).
    static void click(QWidget& w, const char* name);
    // Types keys into the edit box of that name, after emptying it, as the user does.
    static void type(QWidget& w, const char* name, const QString& keys);

    TempDir dir;
    Services services{messages, settings, shell, clock, random, sound, files, [] { QApplication::processEvents(); }};
    std::unique_ptr<TfrmMain> hub;
    std::string game;  // the game's file name
    Records last;      // the game file as the previous step left it
    Records before;    // and as it was before that step

private:
    int armed_ = 0;
    int reached_ = 0;
    std::vector<QPointer<QTimer>> waits_;
};

}  // namespace qv::test
