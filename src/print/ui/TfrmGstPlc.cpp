/*
 * Shows the strips of one chosen game in two lists, available and distributed, one list at a time.
 * From there the user prints chosen strips through a preview, hands their cards to a holder with
 * optional text lines, or takes distributed cards back. FormShow fills the games box and calls
 * loadGame, which resets the window and calls buildLists. buildLists reads the game file into
 * lists_ and fills both list models from it, so lists_ and the models must always describe the
 * same game. Each action turns the selected strips into cards through lists_, changes the game
 * file under the busy state, and then calls buildLists again.
 */
#include "print/ui/TfrmGstPlc.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <exception>

#include "app/Edition.h"
#include "app/Helpers.h"
#include "app/Messages.h"
#include "app/Paths.h"
#include "app/SettingsStore.h"
#include "app/Shell.h"
#include "app/Startup.h"
#include "app/Texts.h"
#include "app/platform/QtServices.h"
#include "data/GameCatalogue.h"
#include "data/ui/ChosenGame.h"
#include "print/Reprint.h"

namespace qv::print {

namespace {}  // namespace

// Widgets, layout and signal wiring are set up once here. The game list itself is filled each time
// FormShow runs.
TfrmGstPlc::TfrmGstPlc(qv::Services& services, QWidget* parent)
    : BusyDialog(Fill::FirstShow, parent), services_(services) {
    // The games box comes from the shared print-window helper. Each change of its row reloads the
    // game through ComboBox1Change.
    ComboBox1 = setUpPrintWindow(this, "frmGstPlc", GroupBox1);

    GroupBox2 = new QGroupBox(this);
    GroupBox2->setObjectName("GroupBox2");
    // Both lists sit in the same layout because showList keeps exactly one of them visible.
    ListBox1 = makeNumberList(GroupBox2, "ListBox1", availableModel_);
    ListBox2 = makeNumberList(GroupBox2, "ListBox2", distributedModel_);
    auto* lists = new QVBoxLayout(GroupBox2);
    lists->addWidget(ListBox1);
    lists->addWidget(ListBox2);
    GroupBox2->setMinimumWidth(130);

    GroupBox3 = new QGroupBox(this);
    GroupBox3->setObjectName("GroupBox3");
    RadioButton1 = new QRadioButton(GroupBox3);
    RadioButton1->setObjectName("RadioButton1");
    RadioButton2 = new QRadioButton(GroupBox3);
    RadioButton2->setObjectName("RadioButton2");
    auto* states = new QVBoxLayout(GroupBox3);
    states->addWidget(RadioButton1);
    states->addWidget(RadioButton2);

    Button1 = new QPushButton(this);
    Button1->setObjectName("Button1");
    Button2 = new QPushButton(this);
    Button2->setObjectName("Button2");
    Button3 = new QPushButton(this);
    Button3->setObjectName("Button3");
    Button4 = new QPushButton(this);
    Button4->setObjectName("Button4");
    // With autoDefault off, pressing Enter in a holder edit does not trigger an action button, and
    // Button1 is one that writes the game file.
    for (QPushButton* b : {Button1, Button2, Button3, Button4}) b->setAutoDefault(false);

    GroupBox4 = new QGroupBox(this);
    GroupBox4->setObjectName("GroupBox4");
    auto* holderGrid = new QGridLayout(GroupBox4);
    // The index i ties together the edit, its object name, its maximum length, editLabels_[i], the
    // grid row and the i-th text id in MajCaption. Reordering this table means reordering those
    // ids too.
    const struct {
        QLineEdit** edit;
        const char* name;
        int length;
    } holderBoxes[7] = {{&Edit3, "Edit3", 15}, {&Edit4, "Edit4", 15}, {&Edit5, "Edit5", 35},  {&Edit6, "Edit6", 35},
                        {&Edit7, "Edit7", 5},  {&Edit8, "Edit8", 30}, {&Edit10, "Edit10", 14}};
    for (int i = 0; i < 7; ++i) {
        auto* e = new QLineEdit(GroupBox4);
        e->setObjectName(holderBoxes[i].name);
        e->setMaxLength(holderBoxes[i].length);
        *holderBoxes[i].edit = e;
        editLabels_[i] = new QLabel(GroupBox4);
        editLabels_[i]->setObjectName(QString("Label") + holderBoxes[i].name);
        editLabels_[i]->setBuddy(e);
        holderGrid->addWidget(editLabels_[i], i, 0);
        holderGrid->addWidget(e, i, 1);
    }

    // Memo1 and Memo2 are single-line edits capped at 65 characters. Button1Click copies them into
    // the hand-out's two lines, and RadioButton9 decides whether those lines are written.
    GroupBox8 = new QGroupBox(this);
    GroupBox8->setObjectName("GroupBox8");
    RadioButton9 = new QRadioButton(GroupBox8);
    RadioButton9->setObjectName("RadioButton9");
    RadioButton10 = new QRadioButton(GroupBox8);
    RadioButton10->setObjectName("RadioButton10");
    Memo1 = new QLineEdit(GroupBox8);
    Memo1->setObjectName("Memo1");
    Memo1->setMaxLength(65);
    Memo2 = new QLineEdit(GroupBox8);
    Memo2->setObjectName("Memo2");
    Memo2->setMaxLength(65);
    Label12 = new QLabel(GroupBox8);
    Label12->setObjectName("Label12");
    Label12->setBuddy(Memo1);
    Label14 = new QLabel(GroupBox8);
    Label14->setObjectName("Label14");
    Label14->setBuddy(Memo2);
    auto* lines = new QGridLayout(GroupBox8);
    auto* yesNo = new QHBoxLayout;
    yesNo->addWidget(RadioButton9);
    yesNo->addWidget(RadioButton10);
    yesNo->addStretch();
    lines->addLayout(yesNo, 0, 0, 1, 2);
    lines->addWidget(Label12, 1, 0);
    lines->addWidget(Memo1, 1, 1);
    lines->addWidget(Label14, 2, 0);
    lines->addWidget(Memo2, 2, 1);

    // These labels wrap their words so their texts fit the layout's side and bottom positions.
    const auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setWordWrap(true);
        return l;
    };
    Label1 = label("Label1");
    Label2 = label("Label2");
    Label9 = label("Label9");
    Label10 = label("Label10");
    Label16 = label("Label16");

    auto* left = new QVBoxLayout;
    left->addWidget(GroupBox1);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(GroupBox2, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(GroupBox3);
    side->addWidget(Button1);
    side->addWidget(Button2);
    side->addWidget(Button3);
    side->addWidget(Button4);
    side->addWidget(Label1);
    side->addWidget(Label16);
    side->addStretch();
    listRow->addLayout(side);
    left->addLayout(listRow, 1);
    left->addWidget(Label2);
    left->addWidget(Label10);
    auto* right = new QVBoxLayout;
    right->addWidget(GroupBox4);
    right->addWidget(Label9);
    right->addWidget(GroupBox8);
    right->addStretch();
    auto* main = new QHBoxLayout(this);
    main->addLayout(left, 1);
    main->addLayout(right, 1);
    resize(900, 560);

    // qOverload picks the int overload of currentIndexChanged. A later change of game calls
    // loadGame(false), which gives a message rather than closing the window.
    connect(ComboBox1, qOverload<int>(&QComboBox::currentIndexChanged), this, &TfrmGstPlc::ComboBox1Change);
    // Only the button being switched on acts, so each switch calls showList once rather than
    // twice.
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) showList(false);
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) showList(true);
    });
    connect(Button1, &QPushButton::clicked, this, &TfrmGstPlc::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmGstPlc::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TfrmGstPlc::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TfrmGstPlc::Button4Click);
    // The connections above already exist, so checking RadioButton1 fires showList(false). The
    // explicit call after it covers the case where the button was already checked and no toggle
    // signal fires.
    RadioButton1->setChecked(true);
    RadioButton10->setChecked(true);
    showList(false);
    MajCaption();
}

void TfrmGstPlc::MajCaption() {
    setWindowTitle(qs(Lgn(600)));
    GroupBox1->setTitle(qs(Lgn(601)));
    GroupBox2->setTitle(qs(Lgn(602)));
    GroupBox3->setTitle(qs(Lgn(603)));
    RadioButton1->setText(qs(Lgn(604)));
    RadioButton2->setText(qs(Lgn(605)));
    ComboBox1->setAccessibleName(qs(Lgn(601)));
    ListBox1->setAccessibleName(qs(Lgn(604)));
    ListBox2->setAccessibleName(qs(Lgn(605)));
    Button1->setText(qs(Lgn(606)));
    Button2->setText(qs(Lgn(607)));
    Button3->setText(qs(Lgn(608)));
    Button4->setText(qs(Lgn(609)));
    GroupBox4->setTitle(qs(Lgn(610)));
    // Edit5 and Edit6 share text id 613, which is why their accessible names are told apart just
    // below.
    const int editTexts[7] = {611, 612, 613, 613, 614, 615, 616};
    for (int i = 0; i < 7; ++i) editLabels_[i]->setText(qs(Lgn(editTexts[i])));
    // Two address lines: read as the first and the second.
    Edit5->setAccessibleName(editLabels_[2]->text() + " 1");
    Edit6->setAccessibleName(editLabels_[2]->text() + " 2");
    GroupBox8->setTitle(qs(Lgn(617)));
    RadioButton9->setText(qs(Lgn(618)));
    RadioButton10->setText(qs(Lgn(619)));
    Label1->setText(qs(Lgn(620)));
    Label2->setText(qs(Lgn(621)));
    Label9->setText(qs(Lgn(622)));
    Label10->setText(qs(Lgn(623)));
    Label12->setText(qs(Lgn(624)));
    Label14->setText(qs(Lgn(625)));
    Label16->setText(qs(Lgn(626)));
    // Label10 is shown in every edition except the uk one.
    Label10->setVisible(!edition().uk());
}

// Every show starts from the available list with "No" lines and empty memos; loadGame clears the
// holder edits. The games box must be filled before loadGame, because gamePath reads the combo's
// current row.
void TfrmGstPlc::FormShow() {
    RadioButton1->setChecked(true);
    showList(false);
    RadioButton10->setChecked(true);
    Memo1->clear();
    Memo2->clear();
    // The stored "ClicLB" value picks which game preselectRow puts first.
    const std::string clic = services_.settings.readOr("ClicLB");
    // Without the cards folder the games box is not refilled, and only a message is shown.
    // loadGame still runs on whatever the combo holds.
    if (isDirectory(dataFoldersUnder(services_.shell.localAppDataFolder()).cards)) {
        // Negative, or beyond the list (a game deleted meanwhile): the first game.
        const std::vector<std::string> games = windowGames(services_.settings, {Lgn(329)}).lines;
        fillGames(ComboBox1, games, preselectRow(games, clic));
    } else {
        services_.messages.infoBox(Lgn(302), Lgn(313) + "\n" + Lgn(312));
    }
    loadGame(true);
    MajCaption();
}

// The path is read from the combo's current row at each call. Callers therefore follow the game
// shown at the time of the call.
std::string TfrmGstPlc::gamePath() const {
    return chosenGamePath(services_.settings, ComboBox1);
}

// The available list pairs with Button1 (distribute) and Button2 (print). The distributed list
// pairs with Button3 (take back) and Button4 (print).
void TfrmGstPlc::showList(bool distributed) {
    ListBox1->setVisible(!distributed);
    ListBox2->setVisible(distributed);
    Button1->setVisible(!distributed);
    Button2->setVisible(!distributed);
    Button3->setVisible(distributed);
    Button4->setVisible(distributed);
}

// Each edit is re-enabled as well as emptied.
void TfrmGstPlc::clearEdits() {
    for (QLineEdit* e : {Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit10}) {
        e->clear();
        e->setEnabled(true);
    }
}

void TfrmGstPlc::ComboBox1Change() {
    loadGame(false);
}

// Old strips, models and edits are dropped before anything is read, so nothing from the previous
// game stays selectable if this one fails. The opening flag chooses between closing the window
// (first show) and only telling the user (combo change).
void TfrmGstPlc::loadGame(bool opening) {
    lists_ = StripLists{};
    availableModel_->setItems({});
    distributedModel_->setItems({});
    clearEdits();
    const std::string path = gamePath();
    if (!isRegularFile(path)) {
        // The combo is set back to row 0 only if it has rows and is not already there.
        // QSignalBlocker keeps that change from re-entering ComboBox1Change and loadGame.
        if (ComboBox1->count() > 0 && ComboBox1->currentIndex() != 0) {
            const QSignalBlocker block(ComboBox1);
            ComboBox1->setCurrentIndex(0);
        }
        services_.messages.infoBox(Lgn(302), Lgn(402));
        // Opened with no game to read: no strips either, and the window closes as below.
        if (opening) closeWithoutStrips();
        return;
    }
    buildLists();
    // NoStrips on opening closes the window, and NoStrips later gives message 636. Incomplete
    // gives 627 only when reading did not throw, because buildLists has already shown an error
    // dialog in that case.
    if (lists_.check == StripCheck::NoStrips && opening) {
        closeWithoutStrips();
    } else if (lists_.check == StripCheck::NoStrips) {
        services_.messages.infoBox(Lgn(302), Lgn(636));
    } else if (lists_.check == StripCheck::Incomplete && !readFailed_) {
        services_.messages.infoBox(Lgn(302), Lgn(627));
    }
}

// Opened on a game without strips: nothing can be done here. Say so once and close.
void TfrmGstPlc::closeWithoutStrips() {
    services_.messages.plain(Lgn(654));
    // The queued call makes reject run from the event loop, after FormShow or the combo handler
    // has returned, not in the middle of them.
    QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

// A read that throws leaves empty lists marked Incomplete with readFailed_ set. loadGame uses that
// flag to avoid a second message.
void TfrmGstPlc::buildLists() {
    const std::string path = gamePath();
    readFailed_ = false;
    try {
        lists_ = readStripLists(path, opener_);
    } catch (const std::exception&) {
        readFailed_ = true;
        lists_ = StripLists{};
        lists_.check = StripCheck::Incomplete;
        services_.messages.dialog(Lgn(319), Lgn(327) + "\n" + path, DlgType::Error, BtnOK);
    }
    // Only Ok lists fill the models. Otherwise both lists are emptied and disabled, so no strip
    // can be chosen from a partial read.
    const bool ok = lists_.check == StripCheck::Ok;
    if (!ok) {
        availableModel_->setItems({});
        distributedModel_->setItems({});
    } else {
        // A strip whose card went out on its own says so; among the available ones it is shown, not
        // available, with the reason, and cannot be chosen.
        const auto noteText = [this](const std::string& strip, bool notAvailable) {
            const StripNote* n = noteOf(lists_, strip);
            if (!n) return std::string();
            return (notAvailable ? Lgn(805) : std::string()) + LgnWith(n->text, n->card);
        };
        std::vector<std::string> strips, notes;
        std::vector<bool> blocked;
        // The available and unavailable lists are merged by comparing strings, taking the smaller
        // head each step; the result is in order when each input is. For example, available
        // {"002","005"} and unavailable {"003"} give 002, 003 (blocked, with its note), 005.
        std::size_t a = 0, u = 0;
        while (a < lists_.available.size() || u < lists_.unavailable.size()) {
            // Unavailable is taken once available runs out, or when its head is strictly smaller.
            // On equal heads the available strip goes first.
            const bool takeUnavailable = a == lists_.available.size() ||
                                         (u < lists_.unavailable.size() && lists_.unavailable[u] < lists_.available[a]);
            strips.push_back(takeUnavailable ? lists_.unavailable[u++] : lists_.available[a++]);
            notes.push_back(takeUnavailable ? noteText(strips.back(), true) : std::string());
            blocked.push_back(takeUnavailable);
        }
        availableModel_->setItems(std::move(strips), std::move(notes), std::move(blocked));
        // The vector was moved from, which leaves it valid but unspecified, so clear gives it a
        // known empty state before reuse.
        notes.clear();
        for (const std::string& s : lists_.distributed) notes.push_back(noteText(s, false));
        // Distributed strips are never blocked, and their notes are built without the
        // not-available prefix 805.
        distributedModel_->setItems(lists_.distributed, std::move(notes), {});
    }
    ListBox1->setEnabled(ok);
    ListBox2->setEnabled(ok);
}

// Selected rows are mapped to cards through lists_, so this is only correct while the models match
// lists_.
std::vector<std::string> TfrmGstPlc::chosenCards(QListView* list, TextListModel* model) const {
    return cardsOfStrips(lists_, selectedItems(list, *model));
}

// The game file is checked before the selection, and each failure gets its own message.
std::optional<std::vector<std::string>> TfrmGstPlc::cardsToChange(QListView* list, TextListModel* model) {
    auto cards = chosenCards(list, model);
    if (!isRegularFile(gamePath())) {
        services_.messages.infoBox(Lgn(302), Lgn(313) + "\n" + Lgn(312));
        return std::nullopt;
    }
    if (cards.empty()) {
        services_.messages.infoBox(Lgn(302), Lgn(314) + "\n" + Lgn(316));
        return std::nullopt;
    }
    return cards;
}

// The fields are passed in the order Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit10.
HolderDetails TfrmGstPlc::holder() const {
    return HolderDetails{ss(Edit3->text()), ss(Edit4->text()), ss(Edit5->text()), ss(Edit6->text()),
                         ss(Edit7->text()), ss(Edit8->text()), ss(Edit10->text())};
}

// Printing is refused, each case with its own message, when nothing is chosen, when the game file
// is gone, or when the list's model is empty. No file is written here.
void TfrmGstPlc::printStrips(QListView* list, TextListModel* model) {
    const auto cards = chosenCards(list, model);
    if (cards.empty()) {
        services_.messages.infoBox(Lgn(302), Lgn(442) + "\n" + Lgn(443));
        return;
    }
    const std::string path = gamePath();
    if (!isRegularFile(path)) {
        services_.messages.plain(Lgn(447));
        return;
    }
    if (model->items().empty()) {
        services_.messages.dialog("", Lgn(448), DlgType::Error, BtnOK);
        return;
    }
    previewStrips(path, cards);
}

// The layout callback reads the print lines of exactly these cards and lays them out as Strips90
// pages. previewShow_ decides what is done with the preview window.
void TfrmGstPlc::previewStrips(const std::string& path, const std::vector<std::string>& cards) {
    runPreview(
        services_, this,
        [&](PreviewSurface& surface, const LayoutEnv& env) {
            layOutCards(surface, env, CardLayout::Strips90, readPrintLines(path, cards));
        },
        previewShow_);
}

void TfrmGstPlc::Button2Click() {
    printStrips(ListBox1, availableModel_);
}

void TfrmGstPlc::Button4Click() {
    printStrips(ListBox2, distributedModel_);
}

// The busy guard matters because the pump passed to handOutCards delivers events, and so can
// deliver another click while the write is running.
void TfrmGstPlc::Button1Click() {
    if (busy()) return;
    Messages& msg = services_.messages;
    const auto chosen = cardsToChange(ListBox1, availableModel_);
    if (!chosen) return;
    const std::vector<std::string>& cards = *chosen;
    const std::string path = gamePath();
    // "No" also writes: only Cancel leaves the file as it is, so it is the default.
    const int answer = msg.dialog("", Lgn(631), DlgType::Confirmation, BtnYes | BtnNo | BtnCancel, BtnCancel);
    // Cancel, or any other answer than Yes or No, writes nothing; it shows 634 and rebuilds the
    // lists.
    if (answer != ResYes && answer != ResNo) {
        msg.infoBox(Lgn(302), Lgn(634));
        buildLists();
        return;
    }
    StripHandOut handOut;
    handOut.holder = holder();
    handOut.writeLines = RadioButton9->isChecked();
    handOut.line1 = ss(Memo1->text());
    handOut.line2 = ss(Memo2->text());
    bool written = false;
    // The window is disabled while the file is written. The pump callback passed to handOutCards
    // is throttled to 10 ms.
    setBusy(true);
    setEnabled(false);
    try {
        handOutCards(path, cards, handOut, throttledPump(services_.pumpEvents, std::chrono::milliseconds(10)), opener_);
        written = true;
    } catch (const std::exception&) {
        msg.dialog(Lgn(319), Lgn(327) + "\n" + path, DlgType::Error, BtnOK);
    }
    // The enabled and busy states are restored on success and on failure, before any later
    // message.
    setEnabled(true);
    setBusy(false);
    if (written) {
        // Only Yes opens a print preview of the handed-out cards; No writes without printing.
        if (answer == ResYes) previewStrips(path, cards);
        msg.infoBox(Lgn(302), Lgn(633));
        clearEdits();
    }
    // The lists are rebuilt after every confirmed attempt, so handed-out strips move to the
    // distributed list.
    buildLists();
}

// Taking back defaults to No. clearEdits and buildLists run even when the user declines, and the
// window is re-enabled before either message in both branches.
void TfrmGstPlc::Button3Click() {
    if (busy()) return;
    Messages& msg = services_.messages;
    const auto chosen = cardsToChange(ListBox2, distributedModel_);
    if (!chosen) return;
    const std::vector<std::string>& cards = *chosen;
    const std::string path = gamePath();
    if (msg.dialog("", Lgn(635), DlgType::Confirmation, BtnYes | BtnNo, BtnNo) == ResYes) {
        setBusy(true);
        setEnabled(false);
        try {
            takeBackCards(path, cards, throttledPump(services_.pumpEvents, std::chrono::milliseconds(10)), opener_);
            setEnabled(true);
            setBusy(false);
            msg.dialog("", Lgn(401), DlgType::Information, BtnOK);
        } catch (const std::exception&) {
            setEnabled(true);
            setBusy(false);
            msg.dialog(Lgn(319), Lgn(327) + "\n" + path, DlgType::Error, BtnOK);
        }
    }
    clearEdits();
    buildLists();
}

}  // namespace qv::print
