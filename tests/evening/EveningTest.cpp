// One evening of each edition, as an organiser runs it from the hub: a new automatic game, a batch of
// cards printed to PDF, cards handed to a holder of a new players base, cards sold at the door, a
// strip handed out (90 balls), the game prepared, a draw up to the full card, the results read back,
// a holder's cards printed again, and the game backed up and restored. After every step the game
// file must hold exactly the changes of that step, and the messages must be the ones the step shows.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "EveningFixture.h"
#include "app/Helpers.h"
#include "app/Paths.h"
#include "app/Texts.h"
#include "backup/ui/TfrmExp.h"
#include "data/PlayersFile.h"
#include "draw/DrawEngine.h"
#include "draw/PatternEditor.h"
#include "draw/ResultsReader.h"
#include "draw/WinnersLog.h"
#include "draw/ui/DrawWindow.h"
#include "draw/ui/TFrmPat.h"
#include "print/ui/TMainForm.h"
#include "support/ui/PdfPages.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;
using Cells = std::set<long long>;

struct Evening {
    const char* name;
    EditionId edition;
    bool ninety;  // 90-ball cards and strips; otherwise 75-ball cards and two patterns
};

std::ostream& operator<<(std::ostream& os, const Evening& e) {
    return os << e.name;
}

// The two patterns of the 75-ball evening, as squares of the editor (tag 10 x column + row) and as
// the cell texts the store keeps (cell 5 x (column - 1) + row).
struct PatternDef {
    const char* name;
    std::vector<int> tags;
};
const PatternDef kPatterns[] = {{"Corners", {11, 15, 51, 55}}, {"Diagonal", {11, 22, 44, 55}}};

bool isBlack(const PatternDef& p, int cell) {
    return std::any_of(p.tags.begin(), p.tags.end(), [cell](int tag) { return 5 * (tag / 10 - 1) + tag % 10 == cell; });
}

std::string cellsOf(const PatternDef& p) {
    std::string s;
    for (int k = 1; k <= 25; ++k) s += std::string(k > 1 ? "," : "") + (isBlack(p, k) ? "B" : "W");
    return s;
}

// The numbers of a card text (cells 1 to 27 or 25, without the empty cells and the free centre) in the
// cells that keep says to keep.
std::vector<int> numbersOf(
    const std::string& cardText, const std::function<bool(int cell)>& keep = [](int) { return true; }) {
    const std::vector<std::string> items = SplitCommaText(cardText);
    std::vector<int> out;
    for (std::size_t cell = 1; cell < items.size(); ++cell)
        if (items[cell] != "00" && items[cell] != "ZZ" && keep(static_cast<int>(cell)))
            out.push_back(std::stoi(items[cell]));
    return out;
}

std::vector<std::string> pageTexts(print::TMainForm& preview) {
    std::vector<std::string> out;
    for (int p = 1; p <= preview.surface().pageCount(); ++p)
        for (const print::DrawCmd& c : preview.surface().page(p).cmds)
            if (c.kind == print::CmdKind::Text) out.push_back(c.text);
    return out;
}

bool has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class EveningTest : public EveningFixture, public ::testing::WithParamInterface<Evening> {
protected:
    // The visible button among those that start a run (each edition shows its own).
    static void clickShown(QWidget& w, std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (auto* b = w.findChild<QPushButton*>(n); b && b->isVisibleTo(&w)) return b->click();
        ADD_FAILURE() << "no start button shown";
    }
    static void leave(QWidget* box) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
    }
    static void clickRow(QAbstractItemView* view, const QModelIndex& index) {
        ASSERT_TRUE(index.isValid());
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    }
    static QModelIndex rowOf(QAbstractItemView* view, const QString& text) {
        const auto found = view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
        return found.isEmpty() ? QModelIndex() : found.front();
    }
    CardRecord card(long long n) const { return readRecord(gamePath(), n); }
    static void waitIdle(draw::DrawWindow& w) {
        for (int i = 0; i < 2000 && w.processing(); ++i) QApplication::processEvents(QEventLoop::AllEvents, 5);
        EXPECT_FALSE(w.processing());
    }
};

TEST_P(EveningTest, FromANewGameToItsBackup) {
    const Evening& e = GetParam();
    startHub(e.edition);
    game = "Soirée.dat";
    const HolderDetails martin{"Martin", "Léa", "", "", "", "Lyon", ""};

    // --- An automatic game of the smallest size.
    fromHub(HubCommand::AutoGame, "frmCreaTir", [&](QDialog& w) {
        child<QRadioButton>(w, "RadioButton1")->click();
        type(w, "Edit1", "Soirée");
        clickShown(w, {"Button1", "Button2", "Button3"});
    });
    EXPECT_EQ(takeMessages(), std::vector<std::string>{Lgn(335) + "\n" + Lgn(336) + "\n" + Lgn(337)});
    ASSERT_TRUE(fs::exists(pathFromUtf8(gamePath())));
    EXPECT_EQ(hub->games(), std::vector<std::string>{game});
    last = snapshotRecords(gamePath());
    const std::vector<CardRecord> made = readRecords(gamePath());
    EXPECT_EQ(made[0].StripNo, e.ninety ? "" : "US");
    EXPECT_TRUE(std::all_of(made.begin() + 1, made.end(), [](const CardRecord& r) { return r.State == "D"; }));
    std::vector<long long> strip1;  // the cards of strip 001
    for (std::size_t n = 1; n < made.size(); ++n)
        if (made[n].StripNo == "001") strip1.push_back(static_cast<long long>(n));
    EXPECT_EQ(strip1.size(), e.ninety ? 6u : 0u);

    // --- Twelve cards issued and printed to a PDF through the preview.
    const std::string pdf = dir.file("cards.pdf");
    std::vector<std::string> lines;  // the card's two lines and the stub's second line
    fromHub(HubCommand::CreatePrint, "frmCreaCar", [&](QDialog& w) {
        EXPECT_EQ(child<QComboBox>(w, "ComboBox1")->currentText().toStdString(), game);
        type(w, "Edit1", "12");
        child<QRadioButton>(w, "RadioButton1")->click();  // with a stub
        type(w, "Edit3", "Club");
        for (const char* box : {"Edit4", "Edit5", "Edit6"})
            lines.push_back(child<QLineEdit>(w, box)->text().toStdString());
        messages.queueAnswer(ResYes);  // print them
        whenOpens("MainForm", [&](QDialog& preview) {
            files.answers.push_back(pdf);
            child<QAction>(preview, "CrerPDF1")->trigger();
            preview.close();
        });
        click(w, "Button1");
    });
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{
                                  Lgn(325) + "\n" + Lgn(326),
                                  LgnWith(856, QDir::toNativeSeparators(QString::fromStdString(pdf)).toStdString())}));
    expectChangedRecords({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, "create-print");
    for (long long n = 1; n <= 12; ++n) {
        CardRecord expected = previous(n);
        expected.State = "E";
        expected.StubFlag = "C";
        expected.CardInfo1 = padInfo(lines[0]);
        expected.CardInfo2 = padInfo(lines[1]);
        // A 75-ball stub has one line, kept in two pieces of 17 characters.
        expected.StubInfo1 = padStub("Club");
        expected.StubInfo2 = padStub(e.ninety ? lines[2] : "");
        expected.DateText = clock.dateTime();
        EXPECT_EQ(card(n), expected) << n;
    }
    const std::vector<QSizeF> pdfPages = pdfPageSizes(QString::fromStdString(pdf));
    EXPECT_EQ(pdfPages.size(), 3u);  // four cards a page
    for (const QSizeF& page : pdfPages) {
        EXPECT_NEAR(page.width(), 210.0, 1.0);  // A4 portrait
        EXPECT_NEAR(page.height(), 297.0, 1.0);
    }

    // --- A new players base; cards 1-3 to a holder typed and added to it, card 4 to the holder
    // taken back from it.
    fromHub(HubCommand::Distribution, "frmGestDist", [&](QDialog& w) {
        whenOpens("frmGesBAs", [&](QDialog& bases) {
            type(bases, "Edit1", "Club");
            click(bases, "Button1");
            auto* list = child<QListWidget>(bases, "ListBox1");
            const auto found = list->findItems("Club.dat", Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            list->setCurrentItem(found.front());
            click(bases, "Button3");
        });
        click(w, "Button4");
        EXPECT_EQ(child<QLabel>(w, "Label12")->text(), "Club.dat");
        type(w, "Edit4", "Martin");
        type(w, "Edit5", "Léa");
        type(w, "Edit9", "Lyon");
        child<QRadioButton>(w, "RadioButton3")->click();  // add the holder to the base
        type(w, "Edit3", "1-3");
        click(w, "Button6");
        auto* players = child<QTreeWidget>(w, "ListView1");
        ASSERT_EQ(players->topLevelItemCount(), 1);
        clickRow(players, players->model()->index(0, 0));
        EXPECT_EQ(child<QLineEdit>(w, "Edit4")->text(), "Martin");
        child<QRadioButton>(w, "RadioButton4")->click();  // already in the base
        type(w, "Edit3", "4");
        click(w, "Button6");
    });
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{Lgn(401), Lgn(401)}));
    expectChangedRecords({1, 2, 3, 4}, "distribution");
    for (long long n = 1; n <= 4; ++n) {
        CardRecord expected = previous(n);
        expected.State = "J";
        expected.setHolder(martin);
        EXPECT_EQ(card(n), expected) << n;
    }
    const auto players = listLivePlayers(basesFolder() + "/Club.dat");
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(readPlayer(basesFolder() + "/Club.dat", players[0].Id), martin);

    // --- Two cards sold at the door at a price: the first cards never issued.
    fromHub(HubCommand::DirectSale, "frmVDir", [&](QDialog& w) {
        child<QRadioButton>(w, "RadioButton3")->click();  // with a price
        type(w, "Edit1", "2.5");
        leave(child<QLineEdit>(w, "Edit1"));
        EXPECT_EQ(child<QLineEdit>(w, "Edit1")->text(), "2,50");
        type(w, "Edit3", "Durand");
        type(w, "Edit2", "2");
        EXPECT_EQ(child<QLabel>(w, "Label4")->text().toStdString().substr(0, 4), "5,00");
        messages.queueAnswer(ResNo);  // not printed
        click(w, "Button1");
    });
    {
        // The sale is named with its cards, so that the desk can tell the buyer which are theirs.
        const std::vector<std::string> said = takeMessages();
        ASSERT_EQ(said.size(), 2u);
        EXPECT_EQ(said[0].rfind(Lgn(471) + "\n", 0), 0u) << said[0];
        EXPECT_NE(said[0].find("00013, 00014"), std::string::npos) << said[0];
        EXPECT_EQ(said[1], Lgn(472));
    }
    expectChangedRecords({13, 14}, "direct sale");
    for (long long n : {13, 14}) {
        CardRecord expected = previous(n);
        expected.State = "J";
        expected.setHolder({"Durand", "", "", "", "", "", ""});
        expected.DateText = clock.dateTime();
        EXPECT_EQ(card(n), expected) << n;
    }

    // --- A strip handed out whole (90 balls).
    if (e.ninety) {
        fromHub(HubCommand::Strips, "frmGstPlc", [&](QDialog& w) {
            auto* strips = child<QListView>(w, "ListBox1");
            clickRow(strips, rowOf(strips, "001"));
            type(w, "Edit3", "Petit");
            messages.queueAnswer(ResNo);  // written, not printed
            click(w, "Button1");
        });
        EXPECT_EQ(takeMessages(), (std::vector<std::string>{Lgn(631), Lgn(633)}));
        expectChangedRecords(Cells(strip1.begin(), strip1.end()), "strip");
        for (long long n : strip1) {
            CardRecord expected = previous(n);
            expected.State = "J";
            expected.setHolder({"Petit", "", "", "", "", "", ""});
            EXPECT_EQ(card(n), expected) << n;
        }
    }

    // --- Preparation: card 2 out for this draw only, card 3 out for good; the patterns (75 balls);
    // the draw up to card 1's full card; the results file at the close.
    std::vector<int> called;
    std::vector<std::string> patterns;
    fromHub(HubCommand::Play, "frmEchange", [&](QDialog& w) {
        child<QRadioButton>(w, "RadioButton1")->click();
        type(w, "Edit3", "2");
        messages.queueAnswer(ResYes);
        click(w, "Button1");
        child<QRadioButton>(w, "RadioButton2")->click();
        type(w, "Edit3", "3");
        messages.queueAnswer(ResYes);
        click(w, "Button1");
        if (!e.ninety) {
            whenOpens("FrmPat", [&](QDialog& editor) {
                for (const PatternDef& p : kPatterns) {
                    auto& pat = static_cast<draw::TFrmPat&>(editor);
                    for (int tag = 11; tag <= 55; ++tag) {
                        if (tag % 10 >= 1 && tag % 10 <= 5 && pat.square(tag)) {
                            EXPECT_FALSE(pat.square(tag)->black()) << tag;  // a fresh grid for each pattern
                        }
                    }
                    for (int tag : p.tags) {
                        auto* square = child<QWidget>(editor, ("Shape" + std::to_string(tag)).c_str());
                        square->setFocus();
                        QTest::keyClick(square, Qt::Key_Space);
                    }
                    type(editor, "Edit1", p.name);
                    click(editor, "btnAdd");
                }
                editor.close();
            });
            click(w, "btnPatterns");
            child<QComboBox>(w, "ComboBoxPatternA")->setCurrentText(kPatterns[0].name);
            child<QComboBox>(w, "ComboBoxPatternB")->setCurrentText(kPatterns[1].name);
            for (const PatternDef& p : kPatterns) patterns.push_back(cellsOf(p));
        }
        whenOpens(e.ninety ? "frmTirage" : "frmAAETirage", [&](QDialog& dw) {
            auto& draw = static_cast<draw::DrawWindow&>(dw);
            // First a line (90 balls) or pattern A (75 balls) on card 4, two lines or pattern B on card 13,
            // then card 1's full card.
            using Keep = std::function<bool(int)>;
            const auto inRows = [](std::set<int> rows) -> Keep {
                return [rows](int k) { return rows.count((k - 1) % 3) > 0; };
            };
            const auto inPattern = [](const PatternDef& p) -> Keep { return [&p](int k) { return isBlack(p, k); }; };
            std::vector<int> wanted;
            for (const std::vector<int>& part : std::vector<std::vector<int>>{
                     numbersOf(card(4).CardText, e.ninety ? inRows({0}) : inPattern(kPatterns[0])),
                     numbersOf(card(13).CardText, e.ninety ? inRows({0, 1}) : inPattern(kPatterns[1])),
                     numbersOf(card(1).CardText)})
                wanted.insert(wanted.end(), part.begin(), part.end());
            const auto full = [&draw] {
                const auto ids = draw.engine()->FullCardComplete().ids();
                return std::find(ids.begin(), ids.end(), "00001") != ids.end();
            };
            // The wanted numbers, one a press; a number the engine withdraws is asked for again.
            for (int press = 0; press < 100 && !full(); ++press) {
                for (int n : wanted)
                    if (std::find(draw.callOrder().begin(), draw.callOrder().end(), n) == draw.callOrder().end()) {
                        random.script.push_back(n);
                        break;
                    }
                click(dw, "BtnTirer");
                waitIdle(draw);
            }
            ASSERT_TRUE(full());
            called = draw.callOrder();
            whenOpens("MainForm", [](QDialog& preview) {
                EXPECT_GE(static_cast<print::TMainForm&>(preview).surface().pageCount(), 1);
                preview.close();
            });
            messages.queueAnswer(ResYes);
            click(dw, "BtnQuitter");
        });
        click(w, e.ninety ? "Button4" : "Button3");
    });
    std::vector<std::string> asked{Lgn(343) + "1" + Lgn(345), Lgn(344) + "1" + Lgn(345)};
    if (!e.ninety) asked.insert(asked.end(), 2, draw::kAddedText);
    asked.push_back(Lgn(460));
    EXPECT_EQ(takeMessages(), asked);
    expectChangedRecords({3}, "preparation and draw");
    CardRecord outForGood = previous(3);
    outForGood.State = "E";
    outForGood.clearHolder();
    EXPECT_EQ(card(3), outForGood);

    // The results file, counted again from the cards in play and the called numbers.
    std::vector<std::string> resultFiles;
    for (const auto& entry : fs::directory_iterator(pathFromUtf8(resultsFolder())))
        resultFiles.push_back(pathToUtf8(entry.path().filename()));
    // Beside it, the winners log of the session.
    const std::string resultsName = game + " Date sam 12 déc 2026 20-41-13.txt";
    std::sort(resultFiles.begin(), resultFiles.end());
    std::vector<std::string> expectedFiles{resultsName, draw::winnersCsvPath(resultsName)};
    std::sort(expectedFiles.begin(), expectedFiles.end());
    ASSERT_EQ(resultFiles, expectedFiles);
    resultFiles = {resultsName};
    Recount recount{e.ninety, {}, called, patterns};
    for (const CardRecord& r : readRecords(gamePath()))  // the cards in play but card 2, out for that draw
        if (r.State == "J" && r.RecordNo != "0" && r.RecordNo != "2") recount.cards.push_back(r.CardText);
    const std::vector<std::string> resultLines = readLines(resultsFolder() + "/" + resultFiles[0]);
    EXPECT_EQ(resultLines, recountResults(recount));
    // Cards 4 and 13 are among the winners, not only among the cards in play.
    const auto winners = std::find(resultLines.begin(), resultLines.end(), "Cards");
    for (const char* n : {"00004", "00013"}) EXPECT_NE(std::find(resultLines.begin(), winners, n), winners) << n;
    EXPECT_TRUE(has(resultLines, "00001"));

    // The next preparation finds card 2 in play again, and card 3 still out.
    fromHub(HubCommand::Play, "frmEchange", [&](QDialog& w) {
        const auto listed = [&w](const char* list, const QString& card) {
            return rowOf(child<QListView>(w, list), card).isValid();
        };
        EXPECT_TRUE(listed("ListBox1", "00002"));
        EXPECT_FALSE(listed("ListBox1", "00003"));
        EXPECT_TRUE(listed("ListBox2", "00003"));
    });
    EXPECT_EQ(takeMessages(), std::vector<std::string>{});
    expectChangedRecords({}, "preparation again");

    // --- The results window: the detailed list names each winning card with its numbers and holder.
    fromHub(HubCommand::Results, "frmEditRes", [&](QDialog& w) {
        EXPECT_EQ(child<QComboBox>(w, "ComboBox1")->currentText().toStdString(), game);
        child<QRadioButton>(w, "RadioButton2")->click();
        child<QListWidget>(w, "ListBox1")->setCurrentRow(0);
        whenOpens("MainForm", [&](QDialog& preview) {
            const auto texts = pageTexts(static_cast<print::TMainForm&>(preview));
            for (long long n : {1, 4, 13}) {
                const CardRecord r = card(n);
                const std::string line =
                    " > " + r.cardNumber() + "  >  " + draw::cellsByRow(r.CardText) + "  >  " + r.Surname;
                EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&line](const std::string& t) {
                    return t.find(line) != std::string::npos;
                })) << line;
            }
            preview.close();
        });
        click(w, "Button1");
    });
    EXPECT_EQ(takeMessages(), std::vector<std::string>{});
    expectChangedRecords({}, "results");

    // --- Martin's cards printed again: 1, 2 and 4 (card 3 is no longer his).
    fromHub(HubCommand::RePrint, "frmReedit", [&](QDialog& w) {
        child<QRadioButton>(w, "RadioButton2")->click();  // by holder
        auto* holders = child<QListView>(w, "ListBox2");
        clickRow(holders, rowOf(holders, "Martin"));
        whenOpens("MainForm", [&](QDialog& preview) {
            const auto texts = pageTexts(static_cast<print::TMainForm&>(preview));
            for (const char* n : {"00001", "00002", "00004"}) EXPECT_TRUE(has(texts, n)) << n;
            for (const char* n : {"00003", "00013"}) EXPECT_FALSE(has(texts, n)) << n;
            preview.close();
        });
        click(w, "Button6");
    });
    EXPECT_EQ(takeMessages(), std::vector<std::string>{});
    expectChangedRecords({}, "reprint");

    // --- Backed up, then restored under the same name.
    const std::string saves = dir.file("saves");
    fs::create_directories(saves);
    const std::vector<std::uint8_t> backedUp = readBytes(gamePath());
    fromHub(HubCommand::Backup, "frmExp", [&](QDialog& w) {
        EXPECT_EQ(child<QComboBox>(w, "ComboBox1")->currentText().toStdString(), game);
        files.answers.push_back(saves);
        click(w, "Button2");
        auto& window = static_cast<backup::TfrmExp&>(w);
        click(w, "Button1");
        EXPECT_EQ(window.lastResult(), backup::Result::Copied);
        EXPECT_EQ(readBytes(saves + "/" + game), backedUp);
        files.answers.push_back(saves + "/" + game);
        click(w, "Button3");
        messages.queueAnswer(ResYes);  // replace the game of that name
        click(w, "Button4");
        EXPECT_EQ(window.lastResult(), backup::Result::Copied);
    });
    ASSERT_EQ(messages.shown.size(), 3u);  // each completed copy says where it is
    EXPECT_EQ(messages.shown[1].defaultButton, unsigned(BtnNo));
    EXPECT_EQ(takeMessages(),
              (std::vector<std::string>{LgnWith(854, joinPath(saves, game)), Lgn(370), LgnWith(855, gamePath())}));
    EXPECT_EQ(readBytes(gamePath()), backedUp);
    EXPECT_EQ(hub->games(), std::vector<std::string>{game});
    expectChangedRecords({}, "backup and restore");
    // Nothing after the draw touched its results file.
    EXPECT_EQ(readLines(resultsFolder() + "/" + resultFiles[0]), resultLines);
}

INSTANTIATE_TEST_SUITE_P(Editions, EveningTest,
                         ::testing::Values(Evening{"US", EditionId::US, false}, Evening{"UK", EditionId::UK, true},
                                           Evening{"French", EditionId::French, true}),
                         [](const ::testing::TestParamInfo<Evening>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::test
