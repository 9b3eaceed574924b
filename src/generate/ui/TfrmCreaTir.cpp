/*
 * Runs a modal dialog that names and sizes a new automatic game and then creates it. Button1Click
 * checks the name and the chosen maximum with checkNewAutomaticGame. runCreation hides the name
 * group and drives createAutomaticGame through progress and event-pumping callbacks, and endRun
 * restores the window afterwards. The running_ flag is set in runCreation and cleared only in
 * endRun. While it is set, showEvent leaves the form alone, closing is refused and a further click
 * does nothing.
 */
#include "generate/ui/TfrmCreaTir.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <exception>

#include "app/Edition.h"
#include "app/Helpers.h"
#include "app/Messages.h"
#include "app/Shell.h"
#include "app/Texts.h"
#include "app/platform/QtServices.h"
#include "data/WriteProblem.h"
#include "generate/AutoGame.h"

namespace qv {

namespace {
// The five maxima offered; each text is both a radio caption and, parsed back by chosenMaximum,
// the number used.
const char* const kMaxima[5] = {"2000", "4000", "6000", "8000", "10000"};
}

TfrmCreaTir::TfrmCreaTir(Services& services, QWidget* parent) : QDialog(parent), services_(services) {
    setObjectName("frmCreaTir");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName("GroupBox1");
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName("Edit1");
    Edit1->setMaxLength(60);
    GroupBox2 = new QGroupBox(GroupBox1);
    GroupBox2->setObjectName("GroupBox2");
    auto* radios = new QHBoxLayout(GroupBox2);
    for (int i = 0; i < 5; ++i) {
        radios_[i] = new QRadioButton(QString::fromLatin1(kMaxima[i]), GroupBox2);
        radios_[i]->setObjectName(QString("RadioButton%1").arg(i + 1));
        radios->addWidget(radios_[i]);
    }
    auto* group = new QVBoxLayout(GroupBox1);
    group->addWidget(Edit1);
    group->addWidget(GroupBox2);

    Button1 = new QPushButton(this);
    Button1->setObjectName("Button1");
    Button2 = new QPushButton("Create Tickets", this);
    Button2->setObjectName("Button2");
    Button3 = new QPushButton("Create Cards", this);
    Button3->setObjectName("Button3");
    // All three buttons run the same creation, and FormShow shows only the one that suits the
    // edition; autoDefault is off so only the button FormShow makes default reacts to Enter.
    for (QPushButton* b : {Button1, Button2, Button3}) {
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, &TfrmCreaTir::Button1Click);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);

    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setFormat("%p%");
    ProgressBar1->setTextVisible(true);
    ProgressBar1->setValue(0);

    // The stretches take the place of the name group while a run hides it, so that the window
    // keeps its size and the wait text and gauge sit in its middle.
    auto* main = new QVBoxLayout(this);
    main->addWidget(GroupBox1);
    main->addStretch();
    main->addLayout(buttons);
    main->addWidget(Label1);
    main->addWidget(ProgressBar1);
    main->addStretch();
    main->setSizeConstraint(QLayout::SetFixedSize);
    GroupBox1->setMinimumWidth(440);

    FormShow();
}

void TfrmCreaTir::FormShow() {
    setWindowTitle(qs(Lgn(77)));
    GroupBox1->setTitle(qs(Lgn(78)));
    Edit1->setAccessibleName(qs(Lgn(78)));
    GroupBox2->setTitle(qs(Lgn(79)));
    Button1->setText(qs(Lgn(80)));
    const Edition& e = edition();
    Button1->setVisible(e.french());
    Button2->setVisible(!e.french() && e.type == "UK");
    Button3->setVisible(!e.french() && e.type != "UK");
    // Enter in the name box starts the creation.
    for (QPushButton* b : {Button1, Button2, Button3}) b->setDefault(!b->isHidden());
    Label1->setVisible(false);
    if (e.french())
        Label1->setText(QString::fromUtf8("Merci de patienter pendant la création du jeu."));
    else if (e.type == "UK")
        Label1->setText("Please wait while the game is being prepared.");
    else
        Label1->clear();
}

void TfrmCreaTir::showEvent(QShowEvent* event) {
    if (!running_) {
        FormShow();
        Edit1->clear();
        // Index 2 of kMaxima, so each new showing starts at 6000 with an empty name.
        radios_[2]->setChecked(true);  // 6000
    }
    QDialog::showEvent(event);
}

void TfrmCreaTir::closeEvent(QCloseEvent* event) {
    // The name group stays hidden from runCreation until endRun, so closing is refused for the
    // whole run and until endRun has restored the form.
    if (running_ || GroupBox1->isHidden()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape and the window's cancel path go through reject, so they are refused on the same terms as
// closing.
void TfrmCreaTir::reject() {
    if (running_ || GroupBox1->isHidden()) return;
    QDialog::reject();
}

int TfrmCreaTir::chosenMaximum() const {
    for (QRadioButton* r : radios_) {
        if (r->isChecked()) {
            // Returns -1 when no radio is checked or its caption does not parse as an integer;
            // Button1Click then skips the check and reports a failure.
            const auto v = StrToIntOpt(ss(r->text()));
            return v ? static_cast<int>(*v) : -1;
        }
    }
    return -1;
}

void TfrmCreaTir::Button1Click() {
    if (running_) return;
    Messages& msg = services_.messages;
    const std::string name = Trim(ss(Edit1->text()));
    const int maximum = chosenMaximum();
    const std::string folder = creationCardsFolder(services_.shell.localAppDataFolder());

    bool ok = false;
    std::string fileName;
    // With a negative maximum no check or run takes place: ok stays false and fileName stays
    // empty, so the generic error follows.
    if (maximum >= 0) {
        switch (checkNewAutomaticGame(folder, name, maximum, fileName)) {
            case NewGameCheck::EmptyName:
                msg.infoBox(Lgn(302), Lgn(330));
                return;
            case NewGameCheck::NoCardsFolder:
                msg.infoBox(Lgn(302), Lgn(313) + "\n" + Lgn(312));
                return;
            case NewGameCheck::NameTaken:
                msg.infoBox(Lgn(302), Lgn(331) + "\n" + Lgn(332) + "\n" + Lgn(333));
                return;
            case NewGameCheck::BadMaximum:
                msg.dialog("", Lgn(334), DlgType::Information, BtnOK);
                return;
            case NewGameCheck::Ok:
                break;
        }
        ok = runCreation(folder, fileName, maximum);
    }
    // An empty fileName, as when no maximum was read, gives the generic error; otherwise the
    // message names the folder and the problem writeProblem reports for that file.
    if (ok)
        msg.infoBox(Lgn(305), Lgn(335) + "\n" + Lgn(336) + "\n" + Lgn(337));
    else if (fileName.empty())
        msg.dialog(Lgn(319), Lgn(338) + "\n" + Lgn(327), DlgType::Error, BtnOK);
    else  // the folder and why: a new game is written whole, so nothing of it was left there
        msg.dialog(Lgn(319), LgnWith(1212, folder, Lgn(writeProblem(folder, fileName))), DlgType::Error, BtnOK);
    // Reached on every path past the checks, even when no run started, so the dialog closes and
    // signals a changed game list after a failure too.
    endRun();
    accept();
    emit gameListChanged();
}

bool TfrmCreaTir::runCreation(const std::string& cardsFolder, const std::string& fileName, int maximum) {
    const Edition e = edition();
    running_ = true;
    ProgressBar1->setMaximum(maximum);
    ProgressBar1->setValue(0);
    // The window keeps its size while the name group is hidden.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    setFixedSize(size());
    GroupBox1->hide();
    for (QPushButton* b : {Button1, Button2, Button3}) b->setEnabled(false);
    // FormShow clears the wait text for editions that are neither French nor UK; here the label is
    // shown for every edition except US.
    if (!e.us()) Label1->show();

    CreationFeedback feedback;
    feedback.setMaximum = [this](int m) {
        ProgressBar1->setMaximum(m);
        ProgressBar1->setValue(0);
    };
    // The gauge shows whole percents: it is redrawn only when the percent changes, so that drawing it
    // does not cost more than making the cards.
    feedback.setProgress = [this](int v) {
        const int m = ProgressBar1->maximum();
        // With m = 6000, v = 59 gives 0 percent, the same as a value of 0, so nothing is redrawn;
        // v = 60 gives 1 percent and is drawn. v >= m always draws so the bar reaches its end, and
        // m of 0 counts every value as 0 percent.
        const auto percent = [m](int x) { return m > 0 ? static_cast<long long>(x) * 100 / m : 0; };
        if (v >= m || percent(v) != percent(ProgressBar1->value())) ProgressBar1->setValue(v);
    };
    // Processing events costs far more than making a card, so after each card the events are
    // processed only when the interval has passed: the window stays responsive and the run fast.
    feedback.pumpEvents = [this, last = std::chrono::steady_clock::time_point{}]() mutable {
        const auto now = std::chrono::steady_clock::now();
        if (pumpInterval_.count() > 0 && now - last < pumpInterval_) return;
        last = now;
        pump(services_.pumpEvents);
    };
    try {
        createAutomaticGame(cardsFolder, fileName, maximum, e, services_.random, services_.clock, feedback, opener_);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TfrmCreaTir::endRun() {
    running_ = false;
    GroupBox1->show();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    for (QPushButton* b : {Button1, Button2, Button3}) b->setEnabled(true);
    Label1->hide();
}

}  // namespace qv
