/*
 * This busy dialog takes cards out of play. The user picks a game, the cards in play from its file
 * fill a list, and CardSelection ties that list to the from, to and series boxes. FormShow sets
 * the captions and refills the games on each opening, then calls ComboBox1Change, which sets path_
 * and reloads the cards through ChargtLB. Button1Click checks the file, the selection and a Yes/No
 * question, removes the numbers inside runBusy, and then reloads the list with the boxes emptied.
 */
#include "draw/ui/TfrmHorsJeu.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/CardSeries.h"
#include "app/Clock.h"
#include "app/Messages.h"
#include "app/Paths.h"
#include "app/SettingsStore.h"
#include "app/Texts.h"
#include "data/GameCatalogue.h"
#include "data/IoError.h"
#include "data/ui/ChosenGame.h"
#include "draw/OutOfPlay.h"
#include "draw/ui/CardNumberList.h"

namespace qv::draw {

TfrmHorsJeu::TfrmHorsJeu(Services& services, QWidget* parent) : BusyDialog(Fill::EachOpening, parent), s_(services) {
    setObjectName("frmHorsJeu");
    auto* top = new QVBoxLayout(this);
    // The window takes its contents' size and cannot be resized by the user.
    top->setSizeConstraint(QLayout::SetFixedSize);

    auto* grpGame = new QGroupBox(this);
    grpGame->setObjectName("GroupBox1");
    auto* gl = new QHBoxLayout(grpGame);
    games_ = new QComboBox(grpGame);
    games_->setObjectName("ComboBox1");
    games_->setEditable(false);
    games_->setMinimumContentsLength(30);
    ignoreTyping(games_);  // the arrow keys still move through the games
    lblType_ = new QLabel(grpGame);
    lblType_->setObjectName("lblType");
    // Hidden from the start. ComboBox1Change only ever sets its text.
    lblType_->hide();
    gl->addWidget(games_, 1);
    gl->addWidget(lblType_);
    top->addWidget(grpGame);

    auto* middle = new QHBoxLayout;
    top->addLayout(middle);
    auto* grpCards = new QGroupBox(this);
    grpCards->setObjectName("GroupBox2");
    auto* cl = new QVBoxLayout(grpCards);
    view_ = new QListView(grpCards);
    view_->setObjectName("ListBox1");
    view_->setMinimumSize(140, 300);
    caption_ = new QLabel(grpCards);
    caption_->setObjectName("Label1");
    cl->addWidget(view_, 1);
    cl->addWidget(caption_);
    middle->addWidget(grpCards);

    auto* right = new QVBoxLayout;
    middle->addLayout(right);
    auto* grpRange = new QGroupBox(this);
    grpRange->setObjectName("GroupBox3");
    auto* rl = new QGridLayout(grpRange);
    // Adds a labelled line edit in one row of the range grid. The label is its buddy, so the
    // label's mnemonic moves the focus to the box.
    auto box = [&](const char* name, int maxLength, const char* labelName, int row) {
        auto* e = new QLineEdit(grpRange);
        e->setObjectName(name);
        e->setMaxLength(maxLength);
        auto* l = new QLabel(grpRange);
        l->setObjectName(labelName);
        l->setBuddy(e);
        rl->addWidget(l, row, 0);
        rl->addWidget(e, row, 1);
        return e;
    };
    // The from and to boxes take at most 10 characters, and the series box takes up to 250.
    from_ = box("Edit1", 10, "Label2", 0);
    to_ = box("Edit2", 10, "Label3", 1);
    series_ = box("Edit3", 250, "Label4", 2);
    btnHelp_ = new QPushButton(grpRange);
    btnHelp_->setObjectName("Button2");
    btnHelp_->setAutoDefault(false);
    rl->addWidget(btnHelp_, 3, 1, Qt::AlignRight);
    // The label given to CardSelection through showProblemsIn.
    auto* problem = new QLabel(grpRange);
    problem->setObjectName("LabelSeriesProblem");
    rl->addWidget(problem, 4, 0, 1, 2);
    right->addWidget(grpRange);
    right->addStretch();
    btnRemove_ = new QPushButton(this);
    btnRemove_->setObjectName("Button1");
    btnRemove_->setAutoDefault(false);
    btnRemove_->setMinimumHeight(36);
    right->addWidget(btnRemove_);

    model_ = new CardNumberModel(this);
    // CardSelection works over the view, the model and the three boxes. Its count of selected
    // cards reaches the caption through selectionChanged.
    selection_ = new CardSelection(view_, model_, from_, to_, series_, this);
    selection_->showProblemsIn(problem);

    // This is connected to activated, which fires only on a choice by the user, so filling the
    // list in FormShow does not trigger it. FormShow calls ComboBox1Change itself once.
    connect(games_, qOverload<int>(&QComboBox::activated), this, [this] { ComboBox1Change(); });
    connect(selection_, &CardSelection::selectionChanged, this, [this](int n) { MajCaption(n); });
    connect(btnHelp_, &QPushButton::clicked, this, [this] { s_.messages.plain(seriesHelpText()); });
    connect(btnRemove_, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TfrmHorsJeu::MajCaption(int selected) {
    // The count is placed between two fixed texts. With 3 cards selected it shows text 399, then
    // "3", then text 400.
    caption_->setText(lgnText(399) + QString::number(selected) + lgnText(400));
}

void TfrmHorsJeu::FormShow() {
    setWindowTitle(lgnText(189));
    findChild<QGroupBox*>("GroupBox1")->setTitle(lgnText(190));
    findChild<QGroupBox*>("GroupBox2")->setTitle(lgnText(191));
    games_->setAccessibleName(lgnText(190));
    view_->setAccessibleName(lgnText(191));
    caption_->setText(lgnText(192));
    findChild<QGroupBox*>("GroupBox3")->setTitle(lgnText(193));
    findChild<QLabel*>("Label2")->setText(lgnText(194));
    findChild<QLabel*>("Label3")->setText(lgnText(195));
    findChild<QLabel*>("Label4")->setText(lgnText(197));
    btnHelp_->setText(lgnText(196));
    btnRemove_->setText(lgnText(198));

    // Cleared before refilling, so a reopening does not keep the old games.
    games_->clear();
    const std::string folder = s_.settings.read("LocaAppCart");
    if (isDirectory(folder)) {
        const std::vector<std::string> games = listGames(folder);
        fillGames(games_, games, preselectRow(games, s_.settings.read("ClicLB")));
    } else {
        // Without the folder the list stays empty. ComboBox1Change still runs and reports the
        // missing game file.
        s_.messages.infoBox(Lgn(302), Lgn(313) + "\r" + Lgn(312));
    }
    ComboBox1Change();
}

bool TfrmHorsJeu::gameFileExists() const {
    return isRegularFile(path_);
}

void TfrmHorsJeu::ComboBox1Change() {
    // The old cards and selection are dropped first, so every failing path below leaves an empty
    // list.
    selection_->setCards({});
    selection_->resetBoxes(true);
    caption_->setText(lgnText(192));
    // Read before chosenGamePath, and empty when nothing is chosen. It is used only in the message
    // below.
    const std::string name = games_->currentIndex() < 0 ? std::string() : games_->currentText().toStdString();
    path_ = chosenGamePath(s_.settings, games_);
    if (!gameFileExists()) {
        // A missing file moves back to the first game, if there is one, without reloading it, and
        // leaves the list empty.
        if (games_->count() > 0) games_->setCurrentIndex(0);
        s_.messages.plain(Lgn(451));
        return;
    }
    // When there is no card in play or a read error occurs, two messages follow and resetBoxes is
    // called with false instead of true.
    if (!ChargtLB()) {
        s_.messages.plain(Lgn(452) + name + Lgn(414));
        s_.messages.dialog(Lgn(302), Lgn(453) + "\r" + Lgn(454), DlgType::Warning, BtnOK);
        selection_->resetBoxes(false);
        return;
    }
    selection_->resetBoxes(true);
    // The type label gets the draw type read from the game file. The label itself stays hidden.
    lblType_->setText(QString::fromStdString(RechercheTypeTir(path_)));
}

// Loads the cards in play; true when there is at least one.
bool TfrmHorsJeu::ChargtLB() {
    std::vector<std::string> cards;
    try {
        cards = readPlayLists(path_).inPlay;
    } catch (const IoError&) {
        s_.messages.infoBox(Lgn(302), Lgn(311) + "\r" + Lgn(312));
    }
    const bool any = !cards.empty();
    selection_->setCards(std::move(cards));
    // The caption goes back to its text without a count, since the list is new.
    caption_->setText(lgnText(192));
    return any;
}

void TfrmHorsJeu::Button1Click() {
    // While a removal is running, another click does nothing.
    if (busy()) return;
    if (!gameFileExists()) {
        s_.messages.infoBox(Lgn(302), Lgn(311) + "\r" + Lgn(312));
        return;
    }
    if (const std::string refusal = selection_->refusal(); !refusal.empty()) {
        // The selection's own refusal text is set into message 1205, and nothing is removed.
        s_.messages.infoBox(Lgn(302), LgnWith(1205, refusal));
        return;
    }
    const std::vector<std::size_t> rows = selection_->selectedRows();
    if (rows.empty()) {
        s_.messages.infoBox(Lgn(302), Lgn(314) + "\r" + Lgn(316));
        return;
    }
    std::vector<std::string> numbers;
    numbers.reserve(rows.size());
    // The rows are turned into card numbers now, because the reload at the end replaces the cards.
    for (std::size_t r : rows) numbers.push_back(selection_->cards()[r]);
    std::string question = Lgn(455) + std::to_string(rows.size()) + Lgn(456);
    // Above kLargeSelection numbers, the question adds the text built by largeSelectionQuestion.
    if (numbers.size() > kLargeSelection) question += "\r" + largeSelectionQuestion(numbers);
    if (s_.messages.dialog(Lgn(0), question, DlgType::Custom, BtnYes | BtnNo, BtnNo) == ResYes) {
        bool error = false;
        // The removal runs under runBusy with the clock and event pump. The pump it hands in is
        // passed on to removeFromPlay, and error is captured by reference.
        runBusy(s_.clock, s_.pumpEvents, [&](const PumpEvents& pumpEvents) {
            error = removeFromPlay(path_, numbers, opener_, pumpEvents).error.has_value();
        });
        if (error) s_.messages.dialog("", Lgn(311) + "\r" + Lgn(312), DlgType::Error, BtnOK);
    }
    // The list is shown again with nothing selected: the boxes that made the old selection are
    // emptied with it.
    selection_->resetBoxes(true);
    // Runs after No as well as after Yes, so the list always ends freshly read from the file.
    ChargtLB();
}

}  // namespace qv::draw
