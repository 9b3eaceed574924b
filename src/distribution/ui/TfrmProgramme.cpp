/*
 * Edits the programme of one game as a list of parts, each with a name and, for every prize stage
 * of the game's ball kind, a tick and a prize text. The window reads the programme file once into
 * draft_ and keeps a copy in opened_. Every edit goes straight into draft_, and the controls only
 * mirror it. The showing_ flag tells the controls' signal handlers whether a change came from the
 * program filling them or from the user typing. OK writes draft_ to the file, while Cancel
 * discards it, asking first if it differs from opened_.
 */
#include "distribution/ui/TfrmProgramme.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/Messages.h"
#include "app/Paths.h"
#include "app/Texts.h"
#include "app/platform/WindowTools.h"
#include "data/IoError.h"
#include "data/WriteProblem.h"
#include "draw/ProgrammeFile.h"

namespace qv::distribution {

namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// What a box may be typed up to: a name or a prize fits on one line of the draw window.
constexpr int kNameLength = 60;
constexpr int kPrizeLength = 100;

// Auto-default is off so that Enter typed in a line edit goes to the dialog's OK button instead of
// whichever of these buttons last had focus.
QPushButton* button(QWidget* parent, const char* name, int text) {
    auto* b = new QPushButton(lgnText(text), parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// A programme that exists but cannot be read is reported with the problem text and message 898
// joined by "\r". Any status other than Read yields an empty programme, so the window still opens
// and editing starts from nothing.
draw::Programme readFor(Services& s, const std::string& path, draw::BallKind kind) {
    const draw::ProgrammeReading reading = draw::readProgramme(path, kind);
    const std::string problem = draw::programmeProblemText(path, reading);
    if (!problem.empty()) s.messages.dialog(Lgn(0), problem + "\r" + Lgn(898), DlgType::Warning, BtnOK);
    return reading.status == draw::ProgrammeReading::Status::Read ? reading.programme : draw::Programme{};
}

}  // namespace

// Members are built in declaration order, so path_ is known before draft_ reads from it. opened_
// is a copy of what was read, and reject() compares against it to decide whether to ask.
TfrmProgramme::TfrmProgramme(Services& services, const std::string& gamePath, draw::BallKind kind, QWidget* parent)
    : QDialog(parent),
      s_(services),
      path_(draw::programmePath(gamePath)),
      draft_(kind, readFor(services, path_, kind)),
      opened_(draft_.programme()) {
    setObjectName("frmProgramme");
    setWindowTitle(q(LgnWith(882, pathToUtf8(pathFromUtf8(gamePath).filename()))));
    auto* top = new QVBoxLayout(this);

    // The parts, in the order they are played, and what can be done to them.
    auto* partsRow = new QHBoxLayout;
    top->addLayout(partsRow, 1);
    auto* listColumn = new QVBoxLayout;
    parts_ = new QListWidget(this);
    parts_->setObjectName("ListParts");
    parts_->setSelectionMode(QAbstractItemView::SingleSelection);
    parts_->setMinimumSize(260, 160);
    auto* partsLabel = new QLabel(lgnText(883), this);
    partsLabel->setObjectName("LabelParts");
    partsLabel->setBuddy(parts_);
    // The label's '&' marks its keyboard mnemonic, so it is removed for the name screen readers
    // announce.
    parts_->setAccessibleName(partsLabel->text().remove('&'));
    listColumn->addWidget(partsLabel);
    listColumn->addWidget(parts_, 1);
    partsRow->addLayout(listColumn, 1);
    auto* actions = new QVBoxLayout;
    btnAdd_ = button(this, "btnAdd", 884);
    btnRemove_ = button(this, "btnRemove", 885);
    btnUp_ = button(this, "btnUp", 886);
    btnDown_ = button(this, "btnDown", 887);
    // The spacing is as tall as the list's label, so the first button lines up with the top of the
    // list.
    actions->addSpacing(partsLabel->sizeHint().height());
    for (QPushButton* b : {btnAdd_, btnRemove_, btnUp_, btnDown_}) actions->addWidget(b);
    actions->addStretch();
    partsRow->addLayout(actions);

    // The part chosen: its name and its stages.
    auto* nameRow = new QHBoxLayout;
    name_ = new QLineEdit(this);
    name_->setObjectName("EditName");
    setTypingLimit(name_, kNameLength);
    auto* nameLabel = new QLabel(lgnText(888), this);
    nameLabel->setObjectName("LabelName");
    nameLabel->setBuddy(name_);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(name_, 1);
    top->addLayout(nameRow);

    auto* group = new QGroupBox(lgnText(889), this);
    group->setObjectName("GroupStages");
    stagesBox_ = group;
    auto* grid = new QGridLayout(group);
    const std::vector<draw::PrizeStage>& stages = draft_.stages();
    // One row per stage of the draft's kind: row k holds tick k and prize k, and these match index
    // k of a part's ticked and prizes vectors.
    for (std::size_t k = 0; k < stages.size(); ++k) {
        const QString stage = q(draw::stageName(stages[k]));
        const int row = static_cast<int>(k);
        auto* tick = new QCheckBox(stage, group);
        tick->setObjectName(QString("CheckStage%1").arg(row + 1));
        auto* prize = new QLineEdit(group);
        prize->setObjectName(QString("EditPrize%1").arg(row + 1));
        setTypingLimit(prize, kPrizeLength);
        prize->setMinimumWidth(280);
        auto* label = new QLabel(q(LgnWith(890, stage.toStdString())), group);
        label->setObjectName(QString("LabelPrize%1").arg(row + 1));
        label->setBuddy(prize);
        grid->addWidget(tick, row, 0);
        grid->addWidget(label, row, 1);
        grid->addWidget(prize, row, 2);
        ticks_.push_back(tick);
        prizes_.push_back(prize);
        // k is captured by value, so each handler keeps its own stage. The prize box follows the
        // tick even while filling, but the draft changes only on a user edit with a part chosen.
        connect(tick, &QCheckBox::toggled, this, [this, k](bool on) {
            prizes_[k]->setEnabled(on);
            if (showing_ || current() < 0) return;
            draft_.tick(static_cast<std::size_t>(current()), k, on);
        });
        connect(prize, &QLineEdit::textChanged, this, [this, k](const QString& text) {
            if (showing_ || current() < 0) return;
            draft_.setPrize(static_cast<std::size_t>(current()), k, text.toStdString());
        });
    }
    grid->setColumnStretch(2, 1);
    top->addWidget(group);

    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    box->setObjectName("ButtonBox");
    box->button(QDialogButtonBox::Ok)->setObjectName("btnOK");
    box->button(QDialogButtonBox::Cancel)->setObjectName("btnCancel");
    top->addWidget(box);

    connect(box, &QDialogButtonBox::accepted, this, &TfrmProgramme::accept);
    connect(box, &QDialogButtonBox::rejected, this, &TfrmProgramme::reject);
    connect(parts_, &QListWidget::currentRowChanged, this, [this] { showPart(); });
    connect(btnAdd_, &QPushButton::clicked, this, [this] { addPart(); });
    connect(btnRemove_, &QPushButton::clicked, this, [this] { removePart(); });
    connect(btnUp_, &QPushButton::clicked, this, [this] { movePart(true); });
    connect(btnDown_, &QPushButton::clicked, this, [this] { movePart(false); });
    connect(name_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (showing_ || current() < 0) return;
        const auto i = static_cast<std::size_t>(current());
        draft_.rename(i, text.toStdString());
        // The list shows shownName, not the raw text, so a part whose name is cleared still gets a
        // visible label in the list.
        parts_->item(current())->setText(q(draft_.shownName(i)));
    });

    // The first part is chosen when there is one; with none, every part control stays off.
    fillList(draft_.size() > 0 ? 0 : -1);
}

int TfrmProgramme::current() const {
    return parts_->currentRow();
}

// Clearing and refilling the list fires currentRowChanged, and that handler calls showPart.
// showPart is called again after setCurrentRow because setting a row the list already reports,
// such as -1 on an empty list, emits no signal.
void TfrmProgramme::fillList(int row) {
    showing_ = true;
    parts_->clear();
    for (std::size_t i = 0; i < draft_.size(); ++i) parts_->addItem(q(draft_.shownName(i)));
    showing_ = false;
    parts_->setCurrentRow(row);
    showPart();
}

// The controls of the part chosen; all of them off when there is none.
void TfrmProgramme::showPart() {
    const int row = current();
    const bool any = row >= 0 && static_cast<std::size_t>(row) < draft_.size();
    // While showing_ is set, the setChecked and setWholeText calls below still fire toggled and
    // textChanged, but those handlers return before touching the draft.
    showing_ = true;
    name_->setEnabled(any);
    stagesBox_->setEnabled(any);
    setWholeText(name_, any ? q(draft_.part(static_cast<std::size_t>(row)).name) : QString());
    name_->setPlaceholderText(any ? q(draft_.shownName(static_cast<std::size_t>(row))) : QString());
    for (std::size_t k = 0; k < ticks_.size(); ++k) {
        const bool ticked = any && draft_.part(static_cast<std::size_t>(row)).ticked[k];
        ticks_[k]->setChecked(ticked);
        prizes_[k]->setEnabled(ticked);
        setWholeText(prizes_[k], any ? q(draft_.part(static_cast<std::size_t>(row)).prizes[k]) : QString());
    }
    showing_ = false;
    btnAdd_->setEnabled(draft_.canAdd());
    btnRemove_->setEnabled(any);
    // With three parts and row 2 chosen, Up is on (2 > 0) and Down is off (2 + 1 < 3 is false).
    btnUp_->setEnabled(any && row > 0);
    btnDown_->setEnabled(any && static_cast<std::size_t>(row) + 1 < draft_.size());
}

void TfrmProgramme::addPart() {
    if (!draft_.canAdd()) return;
    // add() returns the index of the new part, which becomes the chosen row so its name can be
    // typed at once.
    fillList(static_cast<int>(draft_.add()));
    name_->setFocus();
}

void TfrmProgramme::removePart() {
    const int row = current();
    if (row < 0) return;
    draft_.remove(static_cast<std::size_t>(row));
    // Removing row 2 of three leaves two parts, and min(2, 1) chooses the new last one. Removing
    // the only part gives min(0, -1) = -1, which means nothing is chosen.
    fillList(std::min(row, static_cast<int>(draft_.size()) - 1));
    if (!btnRemove_->isEnabled()) btnAdd_->setFocus();  // the button pressed is off now
}

void TfrmProgramme::movePart(bool up) {
    const int row = current();
    if (row < 0) return;
    const auto i = static_cast<std::size_t>(row);
    QPushButton* pressed = up ? btnUp_ : btnDown_;
    // moveUp and moveDown return the part's new index, so the moved part stays chosen.
    fillList(static_cast<int>(up ? draft_.moveUp(i) : draft_.moveDown(i)));
    // At the top (bottom) the button goes off: the keyboard goes on from the list.
    if (!pressed->isEnabled()) parts_->setFocus();
}

void TfrmProgramme::accept() {
    // Saving is refused while a part has no stage ticked. That part is chosen and named in the
    // warning, and focus goes to the first stage tick.
    if (const auto empty = draft_.partWithoutStage()) {
        parts_->setCurrentRow(static_cast<int>(*empty));
        s_.messages.dialog(Lgn(0), LgnWith(892, draft_.shownName(*empty)), DlgType::Warning, BtnOK);
        ticks_.front()->setFocus();
        return;
    }
    try {
        draw::writeProgramme(path_, draft_.programme(), opener_);
    } catch (const IoError&) {
        // The programme's own file and why, in the edition's language (never the system's text on
        // the temporary file it was being written to).
        s_.messages.dialog(Lgn(0), LgnWith(893, path_, Lgn(writeProblemOf(path_))), DlgType::Error, BtnOK);
        return;
    }
    // The dialog closes only after the write succeeded; on an IoError it stays open with draft_
    // intact.
    QDialog::accept();
}

// Cancel, Escape or the close box: changes are thrown away only when the organiser says so.
void TfrmProgramme::reject() {
    // An unchanged programme closes at once. Otherwise the question defaults to No, and any answer
    // but Yes keeps the window open.
    if (draft_.programme() != opened_ &&
        s_.messages.dialog(Lgn(0), Lgn(1177), DlgType::Confirmation, BtnYes | BtnNo, BtnNo) != ResYes)
        return;
    QDialog::reject();
}

}  // namespace qv::distribution
