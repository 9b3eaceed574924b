/*
 * Runs the card-issuing dialog: the user picks a game, types how many cards to issue and edits two
 * card lines and two stub lines, while a small preview redraws the card model after every change.
 * FormShow fills the game list from the settings and the card data folder. ComboBox1Change then
 * sets up the controls for the chosen game: a 75-ball game, detected from the header mark kept in
 * the hidden LblTp, swaps the stub choice for a text-area checkbox and changes the typing limits.
 * Button1Click passes the count and texts to issueCards and shows a message for each outcome. On
 * success it offers to print the cards just issued, which issue() kept in chosen_. Edit1 is
 * checked for a numeric count when focus leaves it.
 */
#include "print/ui/TfrmCreaCar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/Clock.h"
#include "app/Edition.h"
#include "app/Helpers.h"
#include "app/Messages.h"
#include "app/Paths.h"
#include "app/SettingsStore.h"
#include "app/Shell.h"
#include "app/Startup.h"
#include "app/Texts.h"
#include "app/platform/AccessibleNames.h"
#include "app/platform/QtServices.h"
#include "data/CardRecord.h"
#include "data/GameCatalogue.h"
#include "data/ui/ChosenGame.h"
#include "print/Reprint.h"
#include "print/Strips.h"
#include "print/ui/CardPreview.h"

namespace qv::print {

namespace {

// What a stub line's field stores.
constexpr int kStubLength = static_cast<int>(CardRecord::kStubInfo1.capacity);

// Creates an empty label whose mnemonic moves focus to buddy; MajCaption sets its text later.
QLabel* buddyLabel(QWidget* parent, const char* name, QWidget* buddy) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setBuddy(buddy);
    return l;
}

}  // namespace

TfrmCreaCar::TfrmCreaCar(qv::Services& services, QWidget* parent)
    : BusyDialog(Fill::FirstShow, parent), services_(services) {
    ComboBox1 = setUpPrintWindow(this, "frmCreaCar", GroupBox1);
    ComboBox1->setMinimumWidth(260);

    GroupBox2 = new QGroupBox(this);
    GroupBox2->setObjectName("GroupBox2");
    Edit1 = new QLineEdit(GroupBox2);
    Edit1->setObjectName("Edit1");
    // The count box starts at 4 characters; ComboBox1Change gives 16 to a 75-ball game and 12 to
    // the others.
    Edit1->setMaxLength(4);
    Edit1->setMaximumWidth(80);
    LabelBefore = buddyLabel(GroupBox2, "Label1", Edit1);
    LabelAfter = new QLabel(GroupBox2);
    LabelAfter->setObjectName("Label2");
    auto* count = new QHBoxLayout(GroupBox2);
    count->addWidget(LabelBefore);
    count->addWidget(Edit1);
    count->addWidget(LabelAfter);
    count->addStretch();

    GroupBox3 = new QGroupBox(this);
    GroupBox3->setObjectName("GroupBox3");
    RadioButton1 = new QRadioButton(GroupBox3);
    RadioButton1->setObjectName("RadioButton1");
    RadioButton2 = new QRadioButton(GroupBox3);
    RadioButton2->setObjectName("RadioButton2");
    CheckBox1 = new QCheckBox("No Text Area", GroupBox3);
    CheckBox1->setObjectName("CheckBox1");
    // Starts checked, so a 75-ball game is first shown without the text area.
    CheckBox1->setChecked(true);
    Label3 = new QLabel(" (to remove text between bingo letters and squares)", GroupBox3);
    Label3->setObjectName("Label3");
    auto* presentation = new QHBoxLayout(GroupBox3);
    presentation->addWidget(RadioButton1);
    presentation->addWidget(RadioButton2);
    presentation->addWidget(CheckBox1);
    presentation->addWidget(Label3);
    presentation->addStretch();

    // Builds one group of two labelled line edits with a clear button spanning both rows at the
    // right, and stores the new widgets through the reference parameters into the members. Each
    // label is named "Label" followed by its edit's name, e.g. "LabelEdit3".
    const auto textBoxes = [this](QGroupBox*& box, const char* boxName, QLineEdit*& a, const char* aName, QLabel*& la,
                                  QLineEdit*& b, const char* bName, QLabel*& lb, QPushButton*& clear,
                                  const char* clearName) {
        box = new QGroupBox(this);
        box->setObjectName(boxName);
        a = new QLineEdit(box);
        a->setObjectName(aName);
        b = new QLineEdit(box);
        b->setObjectName(bName);
        la = buddyLabel(box, (std::string("Label") + aName).c_str(), a);
        lb = buddyLabel(box, (std::string("Label") + bName).c_str(), b);
        clear = new QPushButton(box);
        clear->setObjectName(clearName);
        clear->setAutoDefault(false);
        auto* grid = new QGridLayout(box);
        grid->addWidget(la, 0, 0);
        grid->addWidget(a, 0, 1);
        grid->addWidget(lb, 1, 0);
        grid->addWidget(b, 1, 1);
        grid->addWidget(clear, 0, 2, 2, 1);
        grid->setColumnStretch(1, 1);
    };
    // GroupBox6 holds the stub lines Edit3 and Edit6 with the clear button sSpeedButton2;
    // GroupBox7 holds the card lines Edit4 and Edit5 with sSpeedButton1, as texts() reads them.
    textBoxes(GroupBox6, "GroupBox6", Edit3, "Edit3", LabelEdit3, Edit6, "Edit6", LabelEdit6, sSpeedButton2,
              "sSpeedButton2");
    textBoxes(GroupBox7, "GroupBox7", Edit4, "Edit4", LabelEdit4, Edit5, "Edit5", LabelEdit5, sSpeedButton1,
              "sSpeedButton1");
    // Each stub line takes what its field stores (17 characters); a 75-ball game's free text, stored
    // over both fields, takes 34 without the text area (see ComboBox1Change).
    setTypingLimit(Edit3, kStubLength);
    setTypingLimit(Edit6, kStubLength);
    // Card lines allow 65 characters; a 75-ball game lowers this to 44 in ComboBox1Change.
    setTypingLimit(Edit4, 65);
    setTypingLimit(Edit5, 65);

    GroupBox5 = new QGroupBox(this);
    GroupBox5->setObjectName("GroupBox5");
    PrintPreview1 = new CardPreview(GroupBox5);
    PrintPreview1->setObjectName("PrintPreview1");
    (new QVBoxLayout(GroupBox5))->addWidget(PrintPreview1);

    Button1 = new QPushButton(this);
    Button1->setObjectName("Button1");
    Button1->setAutoDefault(false);
    LblTp = new QLabel(this);
    LblTp->setObjectName("LblTp");
    LblTp->hide();

    auto* left = new QVBoxLayout;
    left->addWidget(GroupBox1);
    left->addWidget(GroupBox2);
    left->addWidget(GroupBox3);
    left->addWidget(GroupBox6);
    left->addWidget(GroupBox7);
    auto* right = new QVBoxLayout;
    right->addWidget(GroupBox5);
    right->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    right->addLayout(buttons);
    auto* main = new QHBoxLayout(this);
    main->addLayout(left, 3);
    main->addLayout(right, 2);

    // Reconfigure first, then redraw: drawModel reads is75() from LblTp, which ComboBox1Change
    // sets.
    connect(ComboBox1, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        ComboBox1Change();
        drawModel();
    });
    // Only the newly checked button acts; RadioButton1 checked means cards with a stub (withStub
    // in texts()).
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) presentationChanged();
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) presentationChanged();
    });
    connect(CheckBox1, &QCheckBox::toggled, this, &TfrmCreaCar::textArea75Changed);
    // textEdited is emitted only for the user's own editing, not for the code's setWholeText or
    // clear calls, so those callers redraw for themselves.
    for (QLineEdit* e : {Edit3, Edit4, Edit5, Edit6}) connect(e, &QLineEdit::textEdited, this, &TfrmCreaCar::textTyped);
    // clear() emits no textEdited, so each clear button redraws the preview itself.
    connect(sSpeedButton2, &QPushButton::clicked, this, [this] {
        Edit3->clear();
        Edit6->clear();
        drawModel();
    });
    connect(sSpeedButton1, &QPushButton::clicked, this, [this] {
        Edit4->clear();
        Edit5->clear();
        drawModel();
    });
    connect(Button1, &QPushButton::clicked, this, &TfrmCreaCar::Button1Click);
    // Setting the length again would put the cursor back at the end at every key (arrows, Delete).
    installKeyFilter(Edit1, false, [this] {
        if (Edit1->maxLength() != 4) Edit1->setMaxLength(4);
    });
    // Lets eventFilter check the count when focus leaves Edit1.
    Edit1->installEventFilter(this);

    MajCaption();
}

void TfrmCreaCar::MajCaption() {
    // Sets every caption from the text table; the game combo takes its accessible name from its
    // group's title, trimmed.
    setWindowTitle(qs(Lgn(42)));
    GroupBox1->setTitle(qs(Lgn(44)));
    ComboBox1->setAccessibleName(GroupBox1->title().trimmed());
    GroupBox2->setTitle(qs(Lgn(45)));
    LabelBefore->setText(qs(Lgn(46)));
    LabelAfter->setText(qs(Lgn(47)));
    RadioButton1->setText(qs(Lgn(48)));
    RadioButton2->setText(qs(Lgn(50)));
    GroupBox7->setTitle(qs(Lgn(51)));
    sSpeedButton1->setText(qs(Lgn(52)));
    sSpeedButton2->setText(qs(Lgn(52)));
    GroupBox5->setTitle(qs(Lgn(53)));
    Button1->setText(qs(Lgn(54)));
    LabelEdit3->setText(qs(Lgn(624)));
    LabelEdit6->setText(qs(Lgn(625)));
    LabelEdit4->setText(qs(Lgn(624)));
    LabelEdit5->setText(qs(Lgn(625)));
    GroupBox6->setTitle(qs(Lgn(49)));
    GroupBox3->setTitle(qs(Lgn(43)));
    // The card's group and the stub's hold the same boxes and button: each is read with its group.
    nameWithGroup(GroupBox6, Edit3, LabelEdit3->text());
    nameWithGroup(GroupBox6, Edit6, LabelEdit6->text());
    nameWithGroup(GroupBox6, sSpeedButton2, sSpeedButton2->text());
    nameWithGroup(GroupBox7, Edit4, LabelEdit4->text());
    nameWithGroup(GroupBox7, Edit5, LabelEdit5->text());
    nameWithGroup(GroupBox7, sSpeedButton1, sSpeedButton1->text());
}

void TfrmCreaCar::defaultTexts() {
    // Whole, whatever the length the game allows for typing: each card cuts a text to its own field.
    setWholeText(Edit3, qs(Lgn(55)));
    setWholeText(Edit6, qs(Lgn(56)));
    setWholeText(Edit4, qs(Lgn(57)));
    setWholeText(Edit5, qs(Lgn(58)));
}

void TfrmCreaCar::FormShow() {
    // Each showing resets the game mark, the count and the texts. With no card folder the list
    // stays empty after a message; without LocaAppCart it holds one entry from the text table,
    // already selected.
    LblTp->clear();
    MajCaption();
    Edit1->clear();
    defaultTexts();
    std::vector<std::string> games;
    std::optional<std::size_t> selected;
    if (!isDirectory(dataFoldersUnder(services_.shell.localAppDataFolder()).cards)) {
        services_.messages.infoBox(Lgn(302), Lgn(313) + "\n" + Lgn(312));
    } else if (!services_.settings.exists("LocaAppCart")) {
        games = {Lgn(329)};
        selected = 0;
    } else {
        const std::string folder = services_.settings.read("LocaAppCart");
        const std::string clic = services_.settings.readOr("ClicLB");
        GameChoice choice = automaticGameChoice(folder, clic);
        // A position beyond the hub's list (a game deleted meanwhile): the automatic games, first one chosen.
        const auto n = StrToIntOpt(clic);
        if (n && *n >= 0 && static_cast<std::size_t>(*n) >= listGames(folder).size()) {
            choice.games = listGames(folder, "A");
            choice.selected = choice.games.empty() ? std::nullopt : std::optional<std::size_t>(0);
        }
        games = std::move(choice.games);
        selected = choice.selected;
    }
    // No selection passes -1, so no game is chosen.
    fillGames(ComboBox1, games, selected ? static_cast<int>(*selected) : -1);
    // Called in the same order as the combo's signal handler: set up the controls first, then
    // draw.
    ComboBox1Change();
    drawModel();
}

std::string TfrmCreaCar::gamePath() const {
    return chosenGamePath(services_.settings, ComboBox1);
}

// Reads the mark stored in the hidden LblTp, so it only reflects the game after ComboBox1Change
// has run.
bool TfrmCreaCar::is75() const {
    return is75Ball(ss(LblTp->text()));
}

void TfrmCreaCar::ComboBox1Change() {
    // Every change of game clears the count and restores the default texts. The header is read
    // only when the file exists; otherwise default header values are used.
    Edit1->clear();
    defaultTexts();
    const std::string path = gamePath();
    GameHeaderValues header;
    const bool exists = isRegularFile(path);
    if (exists) header = readHeaderValues(path);
    {
        // Blocked so that forcing "without stub" does not run presentationChanged and redraw in
        // the middle of the setup; the stub edits are disabled explicitly just below.
        const QSignalBlocker b1(RadioButton1), b2(RadioButton2), b3(CheckBox1);
        RadioButton2->setChecked(true);
    }
    Edit3->setEnabled(false);
    Edit6->setEnabled(false);
    LblTp->setText(qs(header.mark75));
    const bool us = is75();
    RadioButton1->setVisible(!us);
    RadioButton2->setVisible(!us);
    Edit6->setVisible(!us);
    LabelEdit6->setVisible(!us);
    CheckBox1->setVisible(us);
    Label3->setVisible(us);
    if (us) {
        GroupBox6->setTitle(qs(Lgn(60)));
        GroupBox3->setTitle("Text Area on cards");
        Edit3->setEnabled(true);
        sSpeedButton2->setEnabled(true);
        // In a 75-ball game Edit3 holds the free text: 34 characters without the text area (two
        // 17-character stub fields), 17 with it.
        setTypingLimit(Edit3, CheckBox1->isChecked() ? 34 : 17);
        setTypingLimit(Edit4, 44);
        setTypingLimit(Edit5, 44);
        Edit4->setEnabled(!CheckBox1->isChecked());
        Edit5->setEnabled(!CheckBox1->isChecked());
        Edit1->setMaxLength(16);
        if (CheckBox1->isChecked()) GroupBox6->setTitle("Text below the card (your own text)");
    } else {
        GroupBox6->setTitle(qs(Lgn(49)));
        GroupBox3->setTitle(qs(Lgn(43)));
        setTypingLimit(Edit3, kStubLength);
        sSpeedButton2->setEnabled(false);
        setTypingLimit(Edit4, 65);
        setTypingLimit(Edit5, 65);
        Edit4->setEnabled(true);
        Edit5->setEnabled(true);
        Edit1->setMaxLength(12);
    }
    // A game whose capacity cannot be read cannot be issued from: say so where the count goes.
    usable_ = !exists || StrToIntOpt(header.capacity).has_value();
    Edit1->setEnabled(usable_);
    Button1->setEnabled(usable_);
    GroupBox2->setTitle(qs(usable_ ? Lgn(45) : Lgn(321)));
}

void TfrmCreaCar::presentationChanged() {
    // The stub lines and their clear button are enabled only when cards are issued with a stub.
    const bool stub = RadioButton1->isChecked();
    Edit3->setEnabled(stub);
    Edit6->setEnabled(stub);
    sSpeedButton2->setEnabled(stub);
    drawModel();
}

void TfrmCreaCar::textArea75Changed() {
    // A checked box removes the text area, so the card lines are disabled and Edit3 takes the
    // longer 34-character limit.
    const bool noArea = CheckBox1->isChecked();
    Edit4->setEnabled(!noArea);
    Edit5->setEnabled(!noArea);
    setTypingLimit(Edit3, noArea ? 34 : 17);
    GroupBox6->setTitle(noArea ? "Text below the card (your own text)" : "First line text");
    drawModel();
}

void TfrmCreaCar::textTyped() {
    // For a 75-ball game the card lines and the stub group's title follow the checkbox again
    // before the redraw.
    if (is75()) {
        const bool area = !CheckBox1->isChecked();
        Edit4->setEnabled(area);
        Edit5->setEnabled(area);
        GroupBox6->setTitle(area ? "First line text. (on text area)" : "Text below the card (you own text)");
    }
    drawModel();
}

// Gathers the dialog's texts and options in the form the preview and issueCards use.
IssueTexts TfrmCreaCar::texts() const {
    IssueTexts t;
    t.cardLine1 = ss(Edit4->text());
    t.cardLine2 = ss(Edit5->text());
    t.stubLine1 = ss(Edit3->text());
    t.stubLine2 = ss(Edit6->text());
    t.withStub = RadioButton1->isChecked();
    t.is75 = is75();
    return t;
}

void TfrmCreaCar::drawModel() {
    // The last argument is true when the 75-ball card keeps its text area.
    if (is75())
        drawModel75(PrintPreview1->surface(), texts(), !CheckBox1->isChecked());
    else
        drawModel90(PrintPreview1->surface(), texts());
    PrintPreview1->refresh();
}

bool TfrmCreaCar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit1 && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Leaving for VALIDER: its click checks the count and says what is wrong, once.
        const bool toValidate = QApplication::focusWidget() == Button1;
        // Focus lost to another window or to a popup is skipped, so switching windows or opening a
        // menu does not raise the error. The event is always passed on.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !toValidate) Edit1Exit();
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmCreaCar::Edit1Exit() {
    // Guards against a second check while this check's own error dialog and focus change are still
    // running; an empty or numeric count is accepted as it stands.
    if (checkingExit_) return;
    const std::string text = ss(Edit1->text());
    if (text.empty() || IsNumeric(text)) return;
    checkingExit_ = true;
    services_.messages.dialog("", Lgn(328), DlgType::Error, BtnOK);
    Edit1->clear();
    Edit1->setFocus();
    checkingExit_ = false;
}

IssueOutcome TfrmCreaCar::issue(const std::string& count) {
    // The window is marked busy and disabled while cards are issued, and events are processed
    // during the work through a pump throttled to 10 ms.
    setBusy(true);
    setEnabled(false);
    // The strips question defaults to No; only an explicit Yes lets the issue go on.
    const StripsQuestion askStrips = [this](const std::vector<std::string>& strips) {
        return services_.messages.dialog(Lgn(0), stripsQuestionText(strips), DlgType::Warning, BtnYes | BtnNo, BtnNo) ==
               ResYes;
    };
    const IssueOutcome out =
        issueCards(gamePath(), count, texts(), services_.clock.dateTime(),
                   throttledPump(services_.pumpEvents, std::chrono::milliseconds(10)), opener_, askStrips);
    setEnabled(true);
    setBusy(false);
    // Kept so that printChosen can print the cards just issued.
    chosen_ = out.chosen;
    return out;
}

void TfrmCreaCar::Button1Click() {
    // Events processed during issue() could deliver a second click; while busy, it is ignored.
    if (busy()) return;
    Messages& msg = services_.messages;
    const IssueOutcome out = issue(ss(Edit1->text()));
    switch (out.status) {
        case IssueStatus::NoGameFile:
            msg.infoBox(Lgn(302), Lgn(313) + "\n" + Lgn(312));
            return;
        case IssueStatus::CapacityTooSmall:
            msg.dialog(Lgn(319), Lgn(318) + "\n" + Lgn(312), DlgType::Error, BtnOK);
            return;
        case IssueStatus::BadCapacity:
        case IssueStatus::Unreadable:
            msg.infoBox(Lgn(302), Lgn(321));
            return;
        case IssueStatus::NoCount:
            msg.infoBox(Lgn(302), Lgn(320));
            Edit1->setFocus();
            return;
        case IssueStatus::BadCount:
            msg.dialog("", Lgn(328), DlgType::Error, BtnOK);
            Edit1->setFocus();
            return;
        case IssueStatus::NotEnough:
            msg.dialog("", Lgn(322) + out.capacity + Lgn(323) + "\n" + Lgn(324), DlgType::Information, BtnOK);
            return;
        case IssueStatus::StripsDeclined:
            Edit1->setFocus();  // nothing written: a smaller count may keep to the single cards
            return;
        case IssueStatus::OpenFailed:
        case IssueStatus::WriteFailed:
            msg.dialog(Lgn(319), Lgn(327) + "\n" + gamePath(), DlgType::Error, BtnOK);
            return;
        case IssueStatus::Ok:
            break;
    }
    // Every failure returns with the dialog still open. After a successful issue the dialog closes
    // whether or not the user chose to print.
    if (msg.dialog("", Lgn(325) + "\n" + Lgn(326), DlgType::Confirmation, BtnYes | BtnNo) == ResYes) printChosen();
    accept();
}

void TfrmCreaCar::printChosen() {
    const std::string path = gamePath();
    // The game file is checked again before printing, with the same message as in FormShow.
    if (!isRegularFile(path)) {
        services_.messages.infoBox(Lgn(302), Lgn(313) + "\n" + Lgn(312));
        return;
    }
    // The card layout follows the game type and the text-area checkbox, as the preview does.
    const CardLayout layout = singleCardLayout(is75(), CheckBox1->isChecked());
    runPreview(
        services_, this,
        [&](PreviewSurface& surface, const LayoutEnv& env) {
            layOutCards(surface, env, layout, readPrintLines(path, chosen_, opener_));
        },
        previewShow_);
}

}  // namespace qv::print
