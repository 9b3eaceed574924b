/*
 * Test fixture that drives a game evening through the hub window and checks what it writes. Each
 * step runs a hub command while scripted callbacks answer the modal windows it opens, with
 * timeouts that turn a missing or stuck window into a test failure instead of a hang. The game
 * file is snapshotted as fixed-size records, so a test can list which records a step changed and
 * read their earlier contents. `recountResults` rebuilds the expected result lines independently
 * from the cards and the called numbers.
 */
#include "EveningFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/Helpers.h"
#include "app/Startup.h"
#include "app/Texts.h"
#include "app/platform/QtMessages.h"
#include "data/Ansi.h"
#include "data/CardRecord.h"
#include "support/ui/ModalHelper.h"

namespace qv::test {

namespace {

// Pads to two digits so numbers match card cells, e.g. 7 gives "07" and 42 stays "42".
std::string twoDigitsOf(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// Appends the header, then the entries, then `dots` lines holding a single ".".
void block(std::vector<std::string>& out, const std::string& header, std::vector<std::string> entries, int dots) {
    out.push_back(header);
    out.insert(out.end(), entries.begin(), entries.end());
    out.insert(out.end(), static_cast<std::size_t>(dots), ".");
}

int size(const std::vector<std::string>& v) {
    return static_cast<int>(v.size());
}

// Closes whatever modal windows are open, innermost first, so that a failing test goes on.
void closeModalWindows() {
    // Ten is an upper bound, so a window that keeps reopening cannot keep the loop going.
    for (int i = 0; i < 10; ++i) {
        auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!open) break;
        open->done(QDialog::Rejected);
    }
}

}  // namespace

// Cuts the file into consecutive kSize records. A trailing partial record is dropped and reported
// by the expectation below.
Records snapshotRecords(const std::string& gamePath) {
    const std::vector<std::uint8_t> bytes = readBytes(gamePath);
    Records out;
    for (std::size_t at = 0; at + CardRecord::kSize <= bytes.size(); at += CardRecord::kSize)
        out.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                         bytes.begin() + static_cast<std::ptrdiff_t>(at + CardRecord::kSize));
    EXPECT_EQ(bytes.size() % CardRecord::kSize, 0u) << gamePath << " ends with part of a record";
    return out;
}

// An index present in only one list counts as changed, e.g. 3 records before and 5 after always
// includes 3 and 4.
std::set<long long> changedRecords(const Records& before, const Records& after) {
    std::set<long long> out;
    for (std::size_t n = 0; n < std::max(before.size(), after.size()); ++n)
        if (n >= before.size() || n >= after.size() || before[n] != after[n]) out.insert(static_cast<long long>(n));
    return out;
}

// Marks each card cell whose text equals a called number written with two digits. Cell 0 carries
// the card id in its first five characters.
std::vector<std::string> recountResults(const Recount& r) {
    const auto isCalled = [&r](const std::string& cell) {
        return std::any_of(r.called.begin(), r.called.end(), [&cell](int n) { return twoDigitsOf(n) == cell; });
    };
    std::vector<std::string> full, twoLines, oneLine, inPlay;
    std::vector<std::vector<std::string>> patternWinners(r.patterns.size());
    for (const std::string& text : r.cards) {
        const std::vector<std::string> cells = SplitCommaText(text);
        const std::string id = cells[0].substr(0, 5);
        inPlay.push_back(id);
        if (r.ninety) {
            // Rows of five numbers: cell k (1..27) is in row (k - 1) % 3; "00" is an empty cell.
            int rowMarks[3] = {0, 0, 0};
            for (std::size_t k = 1; k < cells.size(); ++k)
                if (cells[k] != "00" && isCalled(cells[k])) ++rowMarks[(k - 1) % 3];
            const int marks = rowMarks[0] + rowMarks[1] + rowMarks[2];
            const int rowsDone = int(rowMarks[0] == 5) + int(rowMarks[1] == 5) + int(rowMarks[2] == 5);
            const int rowsNear = int(rowMarks[0] == 4) + int(rowMarks[1] == 4) + int(rowMarks[2] == 4);
            // E.g. rows marked 5, 5 and 3 give 13 marks and two done rows, so the card goes to
            // twoLines. Rows marked 5, 4 and 0 go to oneLine.
            if (marks == 15)
                full.push_back(id);
            else if (marks == 14 || rowsDone >= 2)  // one short of the full card, or two lines
                twoLines.push_back(id);
            else if (rowsDone == 1)  // a line, and maybe one short of a second
                oneLine.push_back(id);
            (void)rowsNear;
        } else {
            // Any other game counts 24 marks as a full card. A pattern holds when every cell
            // marked "B" in it, read at index k - 1 for card cell k, is either "ZZ" or called.
            int marks = 0;
            for (std::size_t k = 1; k < cells.size(); ++k) marks += isCalled(cells[k]);
            if (marks == 24) full.push_back(id);
            for (std::size_t p = 0; p < r.patterns.size(); ++p) {
                const std::vector<std::string> black = SplitCommaText(r.patterns[p]);
                bool held = true;
                for (std::size_t k = 1; k < cells.size(); ++k)
                    if (black[k - 1] == "B" && cells[k] != "ZZ" && !isCalled(cells[k])) held = false;
                if (held) patternWinners[p].push_back(id);
            }
        }
    }
    // The calls are listed in sorted order. The copy leaves r.called in call order.
    std::vector<int> called = r.called;
    std::sort(called.begin(), called.end());
    std::vector<std::string> calledTexts;
    for (int n : called) calledTexts.push_back(twoDigitsOf(n));

    std::vector<std::string> out;
    // With 7 - n % 8 dots, a block is 1 + n + 7 - n % 8 lines, always a multiple of eight, e.g. 3
    // numbers give 4 dots and 8 lines. The oneLine block gets three lines more.
    block(out, Lgn(490), calledTexts, 7 - size(calledTexts) % 8);
    block(out, Lgn(491), full, 7 - size(full) % 8);
    if (r.ninety) {
        block(out, Lgn(492), twoLines, 7 - size(twoLines) % 8);
        block(out, Lgn(493), oneLine, 10 - size(oneLine) % 8);
    } else {
        const char* names[] = {"ptrn A", "ptrn B"};
        for (std::size_t p = 0; p < r.patterns.size(); ++p)
            block(out, names[p], patternWinners[p], 8 - (size(patternWinners[p]) + 1) % 8);
        block(out, "Cards", inPlay, 7 - size(inPlay) % 8);
    }
    return out;
}

// Reads the file in binary so that '\r' can be stripped by hand, and converts each line with
// fromAnsi. A final newline adds no empty line, because the loop stops once start reaches the end.
std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(fromAnsi(line));
        start = end + 1;
    }
    return out;
}

// Data and program folders are created inside the fixture's own directory, so every test starts
// with an empty tree.
EveningFixture::EveningFixture() : ServiceDoubles(7) {
    shell.dataFolder = dir.file("data");
    shell.programDir = dir.file("program");
    std::filesystem::create_directories(shell.dataFolder);
    std::filesystem::create_directories(shell.programDir);
    // Quick draws: no animation, no drum roll, no voice.
    backend.values["AnimCpt"] = "N";
    backend.values["UAnimCpt"] = "N";
    backend.values["SonTirNm"] = "N";
    QtMessages::resetToDefaults();
}

// The hub is destroyed first, then the US edition is set again so the next test does not inherit
// another edition.
EveningFixture::~EveningFixture() {
    hub.reset();
    setEdition(editionFor(EditionId::US));
}

TfrmMain& EveningFixture::startHub(EditionId edition) {
    hub = std::make_unique<TfrmMain>(services, editionFor(edition));
    hub->createHiddenWindows();
    hub->show();
    return *hub;
}

void EveningFixture::whenOpens(const char* window, const std::function<void(QDialog&)>& act) {
    // armed_ counts windows asked for and reached_ counts those that opened. fromHub compares the
    // two.
    ++armed_;
    const std::string name = window;
    waits_.emplace_back(onModalNamed(
        QString::fromLatin1(window),
        [this, act](QWidget* w) {
            ++reached_;
            auto* dialog = qobject_cast<QDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
        },
        20000,
        [name] {
            ADD_FAILURE() << "the window " << name << " did not open";
            closeModalWindows();
        }));
}

void EveningFixture::fromHub(HubCommand command, const char* window, const std::function<void(QDialog&)>& act) {
    const int before = reached_;
    // After the callback the dialog is closed if still shown. done(Rejected) is the fallback when
    // close() leaves it visible.
    whenOpens(window, [act](QDialog& w) {
        act(w);
        if (w.isVisible()) w.close();
        if (w.isVisible()) w.done(QDialog::Rejected);
    });
    // A step that does not end (a window nobody answers) fails rather than hangs.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [window] {
        ADD_FAILURE() << "the step of " << window << " did not end";
        closeModalWindows();
    });
    // The 60 s limit covers the whole command, including every nested window.
    watchdog.start(60000);
    hub->runCommand(command);
    watchdog.stop();
    // The first check needs this step's own window; the second also needs every window armed
    // inside a callback.
    EXPECT_GT(reached_, before) << window;
    EXPECT_EQ(reached_, armed_) << "a window asked for in " << window << " did not open";
    // Waits for windows that never came end with the step, so that they cannot act on a later one.
    for (const QPointer<QTimer>& wait : waits_)
        if (wait) wait->deleteLater();
    waits_.clear();
    // Syncing the counts keeps a missed window from failing the next step as well.
    reached_ = armed_;
}

void EveningFixture::expectChangedRecords(const std::set<long long>& records, const char* step) {
    // Diffs against the previous snapshot, then shifts it into `before`, so previous() returns
    // records as they were before this step.
    const Records now = snapshotRecords(gamePath());
    EXPECT_EQ(changedRecords(last, now), records) << step;
    before = last;
    last = now;
}

CardRecord EveningFixture::previous(long long n) const {
    // An out-of-range index records a failure and returns a default record.
    if (n < 0 || static_cast<std::size_t>(n) >= before.size()) {
        ADD_FAILURE() << "no record " << n << " before the step";
        return {};
    }
    return CardRecord::fromBytes(before[static_cast<std::size_t>(n)].data());
}

std::string EveningFixture::gamePath() const {
    return cardsFolder() + "/" + game;
}

std::vector<std::string> EveningFixture::takeMessages() {
    std::vector<std::string> out;
    // Returns the texts of shown messages in order and clears them, so each check sees only new
    // ones.
    for (const auto& m : messages.shown) out.push_back(m.text);
    messages.clear();
    return out;
}

std::string EveningFixture::cardsFolder() const {
    return dataFoldersUnder(shell.dataFolder).cards;
}

std::string EveningFixture::basesFolder() const {
    return dataFoldersUnder(shell.dataFolder).adresses;
}

std::string EveningFixture::resultsFolder() const {
    return dataFoldersUnder(shell.dataFolder).results;
}

void EveningFixture::click(QWidget& w, const char* name) {
    auto* b = child<QPushButton>(w, name);
    // A button that is not found is skipped. A disabled one fails the expectation but is still
    // clicked.
    if (!b) return;
    EXPECT_TRUE(b->isEnabled()) << name;
    b->click();
}

void EveningFixture::type(QWidget& w, const char* name, const QString& keys) {
    auto* e = child<QLineEdit>(w, name);
    if (!e) return;
    // The old text is cleared and focus set before typing, so the keys replace the content.
    e->clear();
    e->setFocus();
    // Key by key; a letter outside ASCII comes as the text of a key press, as a keyboard sends it.
    for (const QChar c : keys) {
        if (c.unicode() < 0x80)
            QTest::keyClick(e, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

}  // namespace qv::test
