/*
 * Reprint window: the chosen game's issued cards are loaded into cards_, indexed by number in
 * byNumber_, listed in ListBox1 and grouped by issue date or holder in ListBox2. Clicking a group
 * narrows the card list, clicking a card draws it in PrintPreview1, and typing in the range and
 * series boxes selects the matching rows. The print buttons send the selection, the whole listed
 * set, or strips to runPreview. ComboBox1Change is the reset point: it clears all state and
 * reloads, and every other handler reads cards_, byNumber_ and the two models it filled. FormShow
 * restores the game and grouping from settings before the first load.
 */
#include "print/ui/TfrmReedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <exception>

#include "app/CardSeries.h"
#include "app/Edition.h"
#include "app/Helpers.h"
#include "app/Messages.h"
#include "app/Paths.h"
#include "app/SettingsStore.h"
#include "app/Texts.h"
#include "app/platform/QtServices.h"
#include "data/GameCatalogue.h"
#include "data/ui/ChosenGame.h"
#include "print/ui/CardPreview.h"

namespace qv::print {

TfrmReedit::TfrmReedit(qv::Services& services, QWidget* parent)
    : BusyDialog(Fill::FirstShow, parent), services_(services) {
    // Creates GroupBox1 through the out parameter and returns the game combo inside it.
    ComboBox1 = setUpPrintWindow(this, "frmReedit", GroupBox1);

    GroupBox2 = new QGroupBox(this);
    GroupBox2->setObjectName("GroupBox2");
    // makeNumberList also sets cardModel_, which every later use of the card list goes through.
    ListBox1 = makeNumberList(GroupBox2, "ListBox1", cardModel_);
    Button1 = new QPushButton(GroupBox2);
    Button1->setObjectName("Button1");
    auto* cardsBox = new QVBoxLayout(GroupBox2);
    cardsBox->addWidget(ListBox1, 1);
    cardsBox->addWidget(Button1);

    GroupBox3 = new QGroupBox(this);
    GroupBox3->setObjectName("GroupBox3");
    // Each box gets a buddy label, the shared key filter, and this dialog as event filter, so
    // eventFilter sees its key releases and reselects the range.
    const auto edit = [this](const char* name, const char* labelName, QLabel*& label) {
        auto* e = new QLineEdit(GroupBox3);
        e->setObjectName(name);
        label = new QLabel(GroupBox3);
        label->setObjectName(labelName);
        label->setBuddy(e);
        installKeyFilter(e, true);
        e->installEventFilter(this);
        return e;
    };
    Edit1 = edit("Edit1", "Label1", Label1);
    Edit2 = edit("Edit2", "Label2", Label2);
    Edit1->setMinimumWidth(70);
    Edit2->setMinimumWidth(70);
    Edit11 = edit("Edit11", "Label11", Label11);
    Button2 = new QPushButton(GroupBox3);
    Button2->setObjectName("Button2");
    auto* range = new QGridLayout(GroupBox3);
    range->addWidget(Label1, 0, 0);
    range->addWidget(Edit1, 0, 1);
    range->addWidget(Label2, 0, 2);
    range->addWidget(Edit2, 0, 3);
    range->addWidget(Label11, 1, 0);
    range->addWidget(Edit11, 1, 1, 1, 3);
    range->addWidget(Button2, 1, 4);
    // What is wrong with a series that cannot be read.
    seriesProblem_ = new QLabel(GroupBox3);
    seriesProblem_->setObjectName("LabelSeriesProblem");
    seriesProblem_->setWordWrap(true);
    range->addWidget(seriesProblem_, 2, 0, 1, 5);
    // Starts with no problem shown; ComboBox1Change clears it again on each load.
    showProblem(seriesProblem_, {});

    GroupBox4 = new QGroupBox(this);
    GroupBox4->setObjectName("GroupBox4");
    RadioButton1 = new QRadioButton(GroupBox4);
    RadioButton1->setObjectName("RadioButton1");
    RadioButton2 = new QRadioButton(GroupBox4);
    RadioButton2->setObjectName("RadioButton2");
    ListBox2 = makeNumberList(GroupBox4, "ListBox2", groupModel_);
    // Only one group can be chosen at a time, because a click replaces the whole card list with
    // that group's cards.
    ListBox2->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* groups = new QVBoxLayout(GroupBox4);
    auto* radios = new QHBoxLayout;
    radios->addWidget(RadioButton1);
    radios->addWidget(RadioButton2);
    groups->addLayout(radios);
    groups->addWidget(ListBox2, 1);

    Apercu = new QGroupBox(this);
    // The object name holds a non-ASCII letter, so it is built from UTF-8.
    Apercu->setObjectName(QString::fromUtf8("Aperçu"));
    PrintPreview1 = new CardPreview(Apercu);
    PrintPreview1->setObjectName("PrintPreview1");
    Label3 = new QLabel(Apercu);
    Label3->setObjectName("Label3");
    auto* preview = new QVBoxLayout(Apercu);
    preview->addWidget(PrintPreview1, 1);
    preview->addWidget(Label3);

    Button5 = new QPushButton(this);
    Button5->setObjectName("Button5");
    Button6 = new QPushButton(this);
    Button6->setObjectName("Button6");
    Button3 = new QPushButton(this);
    Button3->setObjectName("Button3");
    CheckBox1 = new QCheckBox("Remove the text area", this);
    CheckBox1->setObjectName("CheckBox1");
    // Checked by default; it feeds singleCardLayout and is shown only for 75-ball games.
    CheckBox1->setChecked(true);
    LblTp = new QLabel(this);
    LblTp->setObjectName("LblTp");
    // Never shown; it stores the game's draw type, which is75 reads back.
    LblTp->hide();
    // No button becomes the default, so pressing Enter in a box never starts a print.
    for (QPushButton* b : {Button1, Button2, Button3, Button5, Button6}) b->setAutoDefault(false);

    auto* left = new QVBoxLayout;
    left->addWidget(GroupBox1);
    left->addWidget(GroupBox2, 1);
    auto* middle = new QVBoxLayout;
    middle->addWidget(GroupBox3);
    middle->addWidget(GroupBox4, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(Apercu);
    right->addStretch(1);
    right->addWidget(CheckBox1);
    right->addWidget(Button5);
    right->addWidget(Button6);
    right->addWidget(Button3);
    auto* main = new QHBoxLayout(this);
    main->addLayout(left, 2);
    main->addLayout(middle, 2);
    main->addLayout(right, 3);
    resize(980, 560);

    connect(ComboBox1, qOverload<int>(&QComboBox::currentIndexChanged), this, &TfrmReedit::ComboBox1Change);
    // Reloads the whole game, which puts every card back in ListBox1 after a group narrowed it.
    connect(Button1, &QPushButton::clicked, this, &TfrmReedit::ComboBox1Change);
    connect(Button2, &QPushButton::clicked, this, [this] { services_.messages.plain(seriesHelpText()); });
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        // toggled fires for the radio turning off as well, so the check keeps one write and one
        // refill per switch; the letter stored is what FormShow reads back.
        if (!on) return;
        services_.settings.write("InfEdition", "E");
        fillGroups();
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        services_.settings.write("InfEdition", "V");
        fillGroups();
    });
    connect(ListBox2, &QListView::clicked, this, [this](const QModelIndex& i) { ListBox2Click(i.row()); });
    connect(ListBox2, &QListView::activated, this, [this](const QModelIndex& i) { ListBox2Click(i.row()); });
    connect(ListBox1, &QListView::clicked, this, [this](const QModelIndex& i) { ListBox1Click(i.row()); });
    connect(ListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& i) { ListBox1Click(i.row()); });  // moving through the list by keyboard
    connect(Button5, &QPushButton::clicked, this, &TfrmReedit::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TfrmReedit::Button6Click);
    connect(Button3, &QPushButton::clicked, this, &TfrmReedit::Button3Click);
    // Captions are set here so the window has text even before FormShow runs MajCaption again.
    MajCaption();
}

const std::vector<std::string>& TfrmReedit::listedCards() const {
    return cardModel_->items();
}

void TfrmReedit::MajCaption() {
    setWindowTitle(qs(Lgn(173)));
    GroupBox1->setTitle(qs(Lgn(174)));
    GroupBox2->setTitle(qs(Lgn(175)));
    ComboBox1->setAccessibleName(qs(Lgn(174)));
    ListBox1->setAccessibleName(qs(Lgn(175)));
    Button1->setText(qs(Lgn(176)));
    GroupBox3->setTitle(qs(Lgn(177)));
    Label1->setText(qs(Lgn(178)));
    Label2->setText(qs(Lgn(179)));
    Label11->setText(qs(Lgn(180)));
    Button2->setText(qs(Lgn(181)));
    RadioButton1->setText(qs(Lgn(182)));
    RadioButton2->setText(qs(Lgn(183)));
    GroupBox4->setTitle(qs(Lgn(184)));
    ListBox2->setAccessibleName(qs(Lgn(184)));
    Apercu->setTitle(qs(Lgn(185)));
    Label3->setText(qs(Lgn(186)));
    Button5->setText(qs(Lgn(187)));
    Button6->setText(qs(Lgn(188)));
}

void TfrmReedit::FormShow() {
    MajCaption();
    const std::string clic = services_.settings.readOr("ClicLB");
    Edit1->clear();
    Edit2->clear();
    // A position beyond the list (a game deleted meanwhile) falls back to the first game.
    const std::vector<std::string> games = windowGames(services_.settings).lines;
    fillGames(ComboBox1, games, preselectRow(games, clic));
    // Only "V" selects grouping by holder; a missing or other value keeps grouping by issue date.
    const bool holders = services_.settings.read("InfEdition") == "V";
    {
        const QSignalBlocker quiet1(RadioButton1), quiet2(RadioButton2);  // ComboBox1Change fills the groups
        (holders ? RadioButton2 : RadioButton1)->setChecked(true);
    }
    // Called directly so the cards load even when the combo already stood at the preselected row
    // and emitted no change.
    ComboBox1Change();
}

std::string TfrmReedit::gamePath() const {
    return chosenGamePath(services_.settings, ComboBox1);
}

bool TfrmReedit::is75() const {
    // Reads the draw type stored by ComboBox1Change; before any game loads the label is empty.
    return is75Ball(ss(LblTp->text()));
}

GroupBy TfrmReedit::groupBy() const {
    return RadioButton2->isChecked() ? GroupBy::Holder : GroupBy::IssueDate;
}

void TfrmReedit::ComboBox1Change() {
    // Everything is emptied first, so a missing or unreadable file leaves nothing from the
    // previous game.
    cards_.clear();
    byNumber_.clear();
    cardModel_->setItems({});
    groupModel_->setItems({});
    for (QLineEdit* e : {Edit1, Edit2, Edit11}) e->clear();
    showProblem(seriesProblem_, {});
    PrintPreview1->clearCard();
    const std::string path = gamePath();
    if (!isRegularFile(path)) {
        // Falls back to the first game with signals blocked, so this handler does not run again
        // for it; the lists stay empty.
        if (ComboBox1->count() > 0 && ComboBox1->currentIndex() != 0) {
            const QSignalBlocker block(ComboBox1);
            ComboBox1->setCurrentIndex(0);
        }
        services_.messages.dialog("", Lgn(440), DlgType::Information, BtnOK);
        return;
    }
    try {
        cards_ = loadIssuedCards(path);
    } catch (const std::exception&) {
        services_.messages.dialog(Lgn(319), Lgn(327) + "\n" + path, DlgType::Error, BtnOK);
    }
    std::vector<std::string> numbers;
    numbers.reserve(cards_.size());
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        numbers.push_back(cards_[i].number);
        // emplace keeps the first index when a number appears twice.
        byNumber_.emplace(cards_[i].number, i);
    }
    fillGroups();
    cardModel_->setItems(std::move(numbers));

    LblTp->setText(qs(RechercheTypeTir(path)));
    const Edition& e = edition();
    // Strips are offered only for non-75-ball games outside the US edition, with a caption only
    // for the French and UK editions; the checkbox only for 75-ball games.
    Button3->setVisible(!is75() && !e.us());
    CheckBox1->setVisible(is75());
    Button3->setText(e.french() || e.uk() ? qs(Lgn(653)) : QString());
}

void TfrmReedit::fillGroups() {
    std::vector<std::string> groups = groupsOf(cards_, groupBy());
    // With no cards the group list holds one placeholder line rather than staying empty.
    if (groups.empty()) groups = {Lgn(441)};
    groupModel_->setItems(std::move(groups));
}

void TfrmReedit::ListBox2Click(int row) {
    // Rejects invalid rows, such as -1 from a cleared selection.
    if (row < 0 || row >= static_cast<int>(groupModel_->items().size())) return;
    // Only the card list is narrowed; byNumber_ still covers every card, so ListBox1Click can find
    // any listed number.
    cardModel_->setItems(cardsOfGroup(cards_, groupBy(), groupModel_->items()[static_cast<std::size_t>(row)]));
}

void TfrmReedit::ListBox1Click(int row) {
    if (row < 0 || row >= static_cast<int>(cardModel_->items().size())) return;
    const std::string& number = cardModel_->items()[static_cast<std::size_t>(row)];
    const auto it = byNumber_.find(number);
    if (it == byNumber_.end()) return;
    // The drawing goes onto the preview's surface and is shown only after refresh.
    drawSingleCard(PrintPreview1->surface(), cards_[it->second].cardText, is75());
    PrintPreview1->refresh();
    Label3->setText(qs(Lgn(449) + number + "."));
}

// Emptied boxes empty the selection; a series that cannot be read leaves it as it is and says which
// part is wrong.
void TfrmReedit::selectRange() {
    const SeriesReading reading = readSeries(ss(Edit1->text()), ss(Edit2->text()), ss(Edit11->text()));
    showProblem(seriesProblem_, qs(reading.message()));
    if (reading.status != SeriesReading::Status::Refused)
        selectRows(ListBox1, seriesPositions(reading, cardModel_->items()));
}

bool TfrmReedit::eventFilter(QObject* watched, QEvent* event) {
    // On key release the box text already contains the key, so the selection follows each
    // keystroke; the event is then passed on unchanged.
    if (event->type() == QEvent::KeyRelease && (watched == Edit1 || watched == Edit2 || watched == Edit11))
        selectRange();
    return QDialog::eventFilter(watched, event);
}

void TfrmReedit::print(const std::vector<std::string>& numbers, CardLayout layout) {
    const std::string path = gamePath();
    runPreview(
        services_, this,
        [&](PreviewSurface& surface, const LayoutEnv& env) {
            // path is captured by reference, so the lambda must run before print returns; the
            // print lines are read from the file for the given numbers.
            layOutCards(surface, env, layout, readPrintLines(path, numbers));
        },
        previewShow_);
}

void TfrmReedit::printSelected(CardLayout layout) {
    // Any message from the series reader blocks printing, even if rows were also selected by hand.
    const std::string refusal = readSeries(ss(Edit1->text()), ss(Edit2->text()), ss(Edit11->text())).message();
    if (!refusal.empty()) {
        services_.messages.infoBox(Lgn(302), LgnWith(1205, refusal));
        return;
    }
    const auto selected = selectedItems(ListBox1, *cardModel_);
    // Large selections need a Yes, with No as the default button.
    if (selected.size() > kLargeSelection &&
        services_.messages.dialog(Lgn(0), largeSelectionQuestion(selected), DlgType::Confirmation, BtnYes | BtnNo,
                                  BtnNo) != ResYes)
        return;
    if (selected.empty()) {
        services_.messages.infoBox(Lgn(302), Lgn(442) + "\n" + Lgn(443));
        return;
    }
    // The file is checked again here because it can disappear after the game was loaded.
    if (!isRegularFile(gamePath())) {
        services_.messages.plain(Lgn(447));
        return;
    }
    print(selected, layout);
}

void TfrmReedit::Button5Click() {
    printSelected(singleCardLayout(is75(), CheckBox1->isChecked()));
}

void TfrmReedit::Button6Click() {
    if (!isRegularFile(gamePath())) {
        services_.messages.plain(Lgn(445));
        return;
    }
    if (cardModel_->items().empty()) {
        services_.messages.dialog("", Lgn(448), DlgType::Error, BtnOK);
        return;
    }
    // Prints what the card list shows, so a chosen group limits the print to that group.
    print(cardModel_->items(), singleCardLayout(is75(), CheckBox1->isChecked()));
}

void TfrmReedit::Button3Click() {
    printSelected(CardLayout::Strips90);
}

}  // namespace qv::print
