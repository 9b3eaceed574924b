/*
 * Builds and runs the 90-ball manual entry window on top of ManualEntryWindow. The constructor
 * only creates and places the widgets, with the cell grid and card list from the base. Every
 * caption is set later from the edition's numbered texts in showTexts, and the messages come from
 * words, rangeText and refusalText. Two radio buttons choose whether the two information lines are
 * used. That choice and the lines move to and from the base's textLines store, with the radios'
 * signals blocked while a stored choice is shown.
 */
#include "generate/ui/TfrmCreaMan.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/Texts.h"
#include "generate/ui/ManualGrid.h"

namespace qv {

using manual::Balls;

namespace {
QString q(const std::string& s) {
    return QString::fromStdString(s);
}
// Joins two numbered texts with "\r" into one two-part message.
std::string lines(int a, int b) {
    return Lgn(a) + "\r" + Lgn(b);
}
}  // namespace

TfrmCreaMan::TfrmCreaMan(Services& services, QWidget* parent) : ManualEntryWindow(services, Balls::B90, parent) {
    setObjectName("frmCreaMan");
    auto* top = new QVBoxLayout(this);
    top->addWidget(makeGameLabel(this));

    auto* body = new QHBoxLayout;
    top->addLayout(body);

    grpCarte_ = new QGroupBox(this);
    grpCarte_->setObjectName("grpCarte");
    auto* gl = new QGridLayout(grpCarte_);
    // The cells start at row 0, column 0; the side column of hints and buttons goes in column 9
    // across three rows, to the right of the cells.
    makeGrid(grpCarte_, gl, 0, 0);
    auto* side = new QVBoxLayout;
    for (int i = 0; i < 3; ++i) {
        hints_[i] = new QLabel(grpCarte_);
        hints_[i]->setObjectName(QString("lblInfo%1").arg(i + 1));
        side->addWidget(hints_[i]);
    }
    // Created without text: showTexts gives them their captions.
    btnExemple_ = makeButton(grpCarte_, "btnExemple");
    btnAjouter_ = makeButton(grpCarte_, "btnAjouter");
    side->addWidget(btnExemple_);
    side->addWidget(btnAjouter_);
    side->addStretch();
    gl->addLayout(side, 0, 9, 3, 1);
    body->addWidget(grpCarte_);

    auto* right = new QVBoxLayout;
    body->addLayout(right);
    grpModif_ = new QGroupBox(this);
    grpModif_->setObjectName("grpModif");
    auto* ml = new QVBoxLayout(grpModif_);
    for (int i = 0; i < 3; ++i) {
        steps_[i] = new QLabel(grpModif_);
        steps_[i]->setObjectName(QString("lblEtape%1").arg(i + 1));
        ml->addWidget(steps_[i]);
    }
    btnModifier_ = makeButton(grpModif_, "btnModifier");
    btnBlocage_ = makeButton(grpModif_, "btnBlocage");
    ml->addWidget(btnModifier_);
    ml->addWidget(btnBlocage_);
    right->addWidget(grpModif_);

    grpInfos_ = new QGroupBox(this);
    grpInfos_->setObjectName("grpInfos");
    auto* il = new QGridLayout(grpInfos_);
    rbOui_ = new QRadioButton(grpInfos_);
    rbOui_->setObjectName("rbOui");
    rbNon_ = new QRadioButton(grpInfos_);
    rbNon_->setObjectName("rbNon");
    infoA_ = new QLineEdit(grpInfos_);
    infoA_->setObjectName("EditInfoA");
    infoA_->setMaxLength(65);
    infoB_ = new QLineEdit(grpInfos_);
    infoB_->setObjectName("EditInfoB");
    infoB_->setMaxLength(65);
    // These two labels take their text once, here, rather than in showTexts.
    auto* lblA = new QLabel(q(Lgn(666)), grpInfos_);
    lblA->setObjectName("lblInfoA");
    lblA->setBuddy(infoA_);
    auto* lblB = new QLabel(q(Lgn(667)), grpInfos_);
    lblB->setObjectName("lblInfoB");
    lblB->setBuddy(infoB_);
    fitToCapacity(infoA_);
    fitToCapacity(infoB_);
    auto* choice = new QHBoxLayout;
    choice->addWidget(rbOui_);
    choice->addWidget(rbNon_);
    choice->addStretch();
    il->addLayout(choice, 0, 1);
    il->addWidget(lblA, 1, 0);
    il->addWidget(infoA_, 1, 1);
    il->addWidget(lblB, 2, 0);
    il->addWidget(infoB_, 2, 1);
    right->addWidget(grpInfos_);

    grpListe_ = new QGroupBox(this);
    grpListe_->setObjectName("grpListe");
    auto* ll = new QVBoxLayout(grpListe_);
    ll->addWidget(makeCardList(grpListe_));
    top->addWidget(grpListe_, 1);

    connectActions(btnExemple_, btnAjouter_, btnModifier_, btnBlocage_);
    // Switching the choice toggles both radios, one off and one on; reacting only to the "on"
    // signal gives one rbOuiNonClick per switch.
    connect(rbOui_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) rbOuiNonClick(true);
    });
    connect(rbNon_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) rbOuiNonClick(false);
    });
    watchTyping({infoA_, infoB_});
}

ManualEntryWindow::Words TfrmCreaMan::words() const {
    Words w;
    w.notNumber = Lgn(527);
    w.rangeTitle = Lgn(530);
    w.duplicate = Lgn(512);
    w.errorTitle = Lgn(519);
    w.error = lines(517, 518);
    w.missing = lines(313, 312);
    w.noNumber = Lgn(549);
    // Both cases show the same text.
    w.wrongRecord = Lgn(549);
    w.modified = Lgn(523);
    w.noSelectionTitle = Lgn(522);
    w.noSelectionToCorrect = lines(520, 521);
    w.noSelectionBlockTitle = Lgn(526);
    w.noSelectionToBlock = lines(524, 525);
    return w;
}

std::string TfrmCreaMan::rangeText(int column) const {
    // rangeTexts90 yields two text numbers, which lines joins into one two-part message;
    // refusalText below works the same way.
    auto [a, b] = manual::rangeTexts90(column);
    return lines(a, b);
}

std::string TfrmCreaMan::refusalText(manual::CardVerdict verdict) const {
    auto [a, b] = manual::cardTexts90(verdict);
    return lines(a, b);
}

void TfrmCreaMan::showTexts() {
    setWindowTitle(q(Lgn(59)));
    grpCarte_->setTitle(q(Lgn(61)));
    // The three hints and the three steps use consecutive text numbers: hint i takes 62 + i,
    // giving 62, 63 and 64.
    for (int i = 0; i < 3; ++i) hints_[i]->setText(q(Lgn(62 + i)));
    btnExemple_->setText(q(Lgn(65)));
    btnAjouter_->setText(q(Lgn(66)));
    grpListe_->setTitle(q(Lgn(67)));
    cardList()->setAccessibleName(q(Lgn(67)));
    grpModif_->setTitle(q(Lgn(68)));
    for (int i = 0; i < 3; ++i) steps_[i]->setText(q(Lgn(69 + i)));
    btnModifier_->setText(q(Lgn(72)));
    btnBlocage_->setText(q(Lgn(73)));
    grpInfos_->setTitle(q(Lgn(74)));
    rbOui_->setText(q(Lgn(75)));
    rbNon_->setText(q(Lgn(76)));
}

void TfrmCreaMan::restoreTextLines() {
    const manual::TextLines stored = textLines().restore();
    {
        // Both radios are blocked because setChecked on one also unchecks the other, and neither
        // change may reach rbOuiNonClick or the store.
        const QSignalBlocker quiet1(rbOui_), quiet2(rbNon_);
        (stored.on ? rbOui_ : rbNon_)->setChecked(true);
    }
    showLines(stored);
}

void TfrmCreaMan::rbOuiNonClick(bool yes) {
    textLines().setOn(yes);
    // The stored lines may still carry the old flag, so it is overridden before showLines enables
    // or greys the two boxes.
    manual::TextLines stored = textLines().stored();
    stored.on = yes;
    showLines(stored);
}

void TfrmCreaMan::showLines(const manual::TextLines& lines) {
    infoA_->setText(q(lines.line1));
    infoB_->setText(q(lines.line2));
    // Disabled rather than hidden, so unused lines stay readable.
    infoA_->setEnabled(lines.on);
    infoB_->setEnabled(lines.on);
}

manual::TextLines TfrmCreaMan::typedLines() const {
    manual::TextLines typed;
    typed.on = rbOui_->isChecked();
    typed.line1 = infoA_->text().toStdString();
    typed.line2 = infoB_->text().toStdString();
    return typed;
}

void TfrmCreaMan::linesTyped() {
    textLines().storeTyped(typedLines());
}

}  // namespace qv
