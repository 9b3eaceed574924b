// The hub and every window it opens, on a data folder full of damaged files: empty files, a game cut
// in the middle of a record, random bytes, plain text, a folder named like a game, a file that
// cannot be read. Each window opens, lists or refuses with a message, and leaves every file as it
// was.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/Edition.h"
#include "app/Services.h"
#include "app/SettingsStore.h"
#include "app/platform/QtMessages.h"
#include "data/CardRecord.h"
#include "draw/ui/TfrmEditRes.h"
#include "generate/ui/TFrmBmc.h"
#include "generate/ui/TfrmCreaMan.h"
#include "generate/ui/TfrmCreaTirMan.h"
#include "hub/ui/TfrmMain.h"
#include "support/Doubles.h"
#include "support/GameBuilder.h"

using namespace qv;
using namespace qv::test;
namespace fs = std::filesystem;

namespace {

std::string randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string out(n, '\0');
    for (char& c : out) c = static_cast<char>(gen() & 0xFF);
    return out;
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One kind of damage, written under a name in a folder.
struct Damage {
    const char* name;
    std::function<void(const fs::path&)> write;
};

// A valid game cut in the middle of its second card.
void truncatedGame(const fs::path& path) {
    writeGame(path.string(), 3, "E");
    fs::resize_file(path, CardRecord::kSize * 2 + 200);
}

const std::vector<Damage>& damages() {
    static const std::vector<Damage> list = {
        {"empty.dat", [](const fs::path& p) { writeFile(p, ""); }},
        {"truncated.dat", truncatedGame},
        {"random.dat", [](const fs::path& p) { writeFile(p, randomBytes(3 * CardRecord::kSize + 17, 7)); }},
        {"text.dat", [](const fs::path& p) { writeFile(p, "Soirée loto du 12 décembre\r\nCartons 1 à 600\r\n"); }},
        {"x.dat", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
        {"locked.dat",
         [](const fs::path& p) {
             writeGame(p.string(), 2, "J");
             fs::permissions(p, fs::perms::none);
         }},
    };
    return list;
}

// Every regular file under root with its bytes (unreadable files by their size).
std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const bool readable = (fs::status(entry.path()).permissions() & fs::perms::owner_read) != fs::perms::none;
        files[entry.path().string()] =
            readable ? readFile(entry.path()) : "unreadable, " + std::to_string(fs::file_size(entry.path()));
    }
    return files;
}

class DamagedFolder : public ::testing::Test {
protected:
    DamagedFolder() : store(backend, messages), services{messages, store, shell, clock, random, sound, files, nullptr} {
        shell.dataFolder = (fs::path(dir.path()) / "data").string();
        shell.programDir = (fs::path(dir.path()) / "program").string();
        fs::create_directories(shell.programDir);
        QtMessages::resetToDefaults();

        const fs::path root = fs::path(shell.dataFolder) / "Quilvane";
        for (const char* sub : {"Cartes", "Adresses", "Resultats", "Masques"}) {
            fs::create_directories(root / sub);
            for (const Damage& d : damages()) d.write(root / sub / d.name);
        }
        writeGame((root / "Cartes" / "good.dat").string(), 4, "J");
        writeGame((root / "Cartes" / "good75.dat").string(), 3, "E", true);
        // Manual games, which the manual creation window offers to complete: one cut in the middle
        // of a card, two whose sound header is followed by random bytes.
        writeGame((root / "Cartes" / "manualcut.dat").string(), 3, "E", false, true);
        fs::resize_file(root / "Cartes" / "manualcut.dat", CardRecord::kSize * 2 + 100);
        for (const auto& [name, is75] : {std::pair{"manualjunk.dat", false}, std::pair{"manualjunk75.dat", true}}) {
            writeGame((root / "Cartes" / name).string(), 0, "E", is75, true);
            std::ofstream(root / "Cartes" / name, std::ios::binary | std::ios::app)
                << randomBytes(3 * CardRecord::kSize + 40, 11);
        }
        // Results files of the good game and of the damaged ones: damaged themselves, or sound but
        // naming cards that their game file cannot give.
        const std::string session = "Numéros tirés\r\n01 02 03\r\n.\r\nCarton plein\r\n00001\r\n00002\r\n.\r\n";
        const fs::path results = root / "Resultats";
        writeFile(results / "good.dat Date 1.txt", randomBytes(700, 3));
        writeFile(results / "good.dat Date 2.txt", "");
        writeFile(results / "good.dat Date 3.txt", session.substr(0, session.size() / 2));
        fs::create_directories(results / "good.dat Date 4.txt");
        for (const Damage& d : damages()) writeFile(results / (std::string(d.name) + " Date 1.txt"), session);
        writeFile(root / "Masques" / "LstPtrn.dat", randomBytes(248 + 100, 5));
        before = snapshot(root);
        this->root = root;
    }
    ~DamagedFolder() override {
        for (const char* sub : {"Cartes", "Adresses", "Resultats", "Masques"}) {
            std::error_code ec;
            fs::permissions(root / sub / "locked.dat", fs::perms::owner_all, ec);
        }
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
    fs::path root;
    std::map<std::string, std::string> before;
};

// Runs fn on the next modal window that opens while it lives: a window that refuses to open leaves
// nothing behind to catch a later test's windows.
class NextModal {
public:
    explicit NextModal(std::function<void(QWidget*)> fn) {
        QObject::connect(&timer_, &QTimer::timeout, [this, fn] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                timer_.stop();
                fn(w);
            }
        });
        timer_.start(10);
    }

private:
    QTimer timer_;
};

struct WindowCase {
    const char* label;
    HubCommand command;
};

const WindowCase kWindows[] = {
    {"automatic game creation", HubCommand::AutoGame},
    {"manual game creation", HubCommand::ManualGame},
    {"create-print", HubCommand::CreatePrint},
    {"reprint", HubCommand::RePrint},
    {"presentation options", HubCommand::Presentation},
    {"distribution", HubCommand::Distribution},
    {"direct sale", HubCommand::DirectSale},
    {"game preparation", HubCommand::Play},
    {"strips", HubCommand::Strips},
    {"out of play", HubCommand::OutOfPlay},
    {"card lists", HubCommand::ListPrinting},
    {"results", HubCommand::Results},
    {"backup", HubCommand::Backup},
    {"workflow picture", HubCommand::Workflow},
};

}  // namespace

TEST_F(DamagedFolder, EveryWindowOpensOnEveryGameAndChangesNothing) {
    for (EditionId edition : {EditionId::US, EditionId::French}) {
        TfrmMain hub(services, editionFor(edition));
        // The hub lists the game files, never the folder named like one.
        std::vector<std::string> expected = {"empty.dat",     "good.dat",       "good75.dat",       "locked.dat",
                                             "manualcut.dat", "manualjunk.dat", "manualjunk75.dat", "random.dat",
                                             "text.dat",      "truncated.dat"};
        EXPECT_EQ(hub.games(), expected);
        auto* list = hub.findChild<QListWidget*>("ListBox1");
        ASSERT_NE(list, nullptr);

        // The results window prints through a stand-in, so that every results file can be tried.
        std::vector<std::string> tablesShown;
        // The manual creation window opens its entry window through a stand-in that shows it (so that
        // it lists the game's cards) and closes it again.
        int entriesOpened = 0;
        hub.setOpener(HubCommand::ManualGame, [&](Services& s, QWidget* parent) -> QDialog* {
            auto* w = new TfrmCreaTirMan(s, parent);
            w->setEntryOpener([&s, parent, &entriesOpened](bool us, const std::string& fileName) {
                std::unique_ptr<QDialog> entry;
                if (us) {
                    auto* bmc = new TFrmBmc(s, parent);
                    bmc->setGameFile(fileName);
                    entry.reset(bmc);
                } else {
                    auto* man = new TfrmCreaMan(s, parent);
                    man->setGameFile(fileName);
                    entry.reset(man);
                }
                entry->show();
                QApplication::processEvents();
                entry->close();
                ++entriesOpened;
            });
            return w;
        });
        hub.setOpener(HubCommand::Results, [&](Services& s, QWidget* parent) -> QDialog* {
            auto* w = new draw::TfrmEditRes(s, parent);
            w->setShowTable([&](const std::vector<std::string>&, const std::string& title, const std::string&) {
                tablesShown.push_back(title);
            });
            return w;
        });

        for (int row = 0; row < list->count(); ++row) {
            for (const WindowCase& c : kWindows) {
                // The results window is opened again for each of the game's results files and each
                // list kind: printing one closes the window. The manual creation window is opened
                // again to complete each manual game it offers, which opens the entry window.
                const bool results = c.command == HubCommand::Results;
                // (The manual games it offers do not depend on the hub's selection: once is enough.)
                const bool manual = c.command == HubCommand::ManualGame && row == 0;
                int fileCount = 1;
                const auto attempts = [&] { return results ? 2 * fileCount : manual ? fileCount : 1; };
                for (int attempt = 0; attempt < attempts(); ++attempt) {
                    SCOPED_TRACE(std::string(c.label) + " on " + hub.games()[static_cast<std::size_t>(row)] +
                                 ", attempt " + std::to_string(attempt));
                    list->setCurrentRow(row);
                    messages.clear();
                    bool opened = false;
                    NextModal modal([&](QWidget* w) {
                        opened = true;
                        if (results) {
                            auto* files = w->findChild<QListWidget*>("ListBox1");
                            fileCount = files ? std::max(files->count(), 1) : 1;
                            const char* kind = attempt % 2 ? "RadioButton2" : "RadioButton1";
                            if (auto* r = w->findChild<QRadioButton*>(kind)) r->setChecked(true);
                            if (files) files->setCurrentRow(attempt / 2);
                            static_cast<draw::TfrmEditRes*>(w)->Button1Click();
                        }
                        auto* games = w->findChild<QComboBox*>("ComboBox1");
                        if (manual && games && games->count() > 0) {
                            fileCount = games->count();
                            games->setCurrentIndex(attempt);
                            for (const char* button : {"btnCompleter", "btnNext"}) {
                                auto* b = w->findChild<QAbstractButton*>(button);
                                if (b && b->isVisible() && b->isEnabled() && w->isVisible()) b->click();
                            }
                        }
                        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
                    });
                    hub.runCommand(c.command);
                    // A window that refuses says so; one that opens is usable (it was shown modally).
                    EXPECT_TRUE(opened || !messages.shown.empty());
                    for (const auto& m : messages.shown) EXPECT_FALSE(m.text.empty());
                }
            }
        }
        // The windows the others open directly (pattern editor, players bases) open on the damaged
        // pattern store and players folder too.
        hub.createHiddenWindows();
        for (const char* name : {"FrmPat", "frmGesBAs"}) {
            SCOPED_TRACE(name);
            QWidget* w = hub.startupWindow(name);
            ASSERT_NE(w, nullptr);
            messages.clear();
            w->show();
            QApplication::processEvents();
            for (const auto& m : messages.shown) EXPECT_FALSE(m.text.empty());
            w->hide();
        }
        // Sound results files of the good game reach the preview; damaged manual games open in
        // the entry window.
        EXPECT_FALSE(tablesShown.empty());
        EXPECT_GT(entriesOpened, 0);
        QApplication::processEvents();
    }
    setEdition(editionFor(EditionId::US));
    // Opening, listing and previewing never write to a data file.
    EXPECT_EQ(snapshot(root), before);
}
