/*
 * Hands cards of the chosen game out to a holder and takes them back. The game combo lists the
 * games of the folder named by the "LocaAppCart" setting; the cards list shows the cards of state
 * kStateIssued or, in the second view, kStateInPlay, selected by clicking or through the three
 * series boxes. The seven holder boxes are typed in, or filled from a clicked card or from a
 * player of a base chosen through TfrmGesBAs; Button6 writes them to the selected cards,
 * optionally adding the holder to that base, and Button2 cancels the distribution of the selected
 * cards. running_ is set while a game file is written with events pumped, and blocks both buttons,
 * Escape and closing.
 */
#include "distribution/ui/TfrmGestDist.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <exception>
#include <filesystem>
#include <system_error>

#include "app/CardSeries.h"
#include "app/Edition.h"
#include "app/Helpers.h"
#include "app/Messages.h"
#include "app/Paths.h"
#include "app/SettingsStore.h"
#include "app/Shell.h"
#include "app/Startup.h"
#include "app/Texts.h"
#include "app/platform/QtServices.h"
#include "app/platform/WindowTools.h"
#include "data/GameCatalogue.h"
#include "data/GameFile.h"
#include "data/IoError.h"
#include "data/PlayersFile.h"
#include "distribution/Distribution.h"
#include "distribution/ui/CardListModel.h"
#include "distribution/ui/TfrmGesBAs.h"

namespace qv {

namespace {

// An empty path is never a file, so an unchosen game or base fails this check; errors also count
// as "not a file".
bool isFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(pathFromUtf8(path), ec);
}

// Players rows sort by name, ignoring case and accents the way the user's language does.
class PlayerItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Rows compare first ignoring case, then exactly, then by the hidden ID in column 2 as a
    // number: two "Dupont" rows with IDs 3 and 12 put 3 first, where text order would put "12"
    // first.
    bool operator<(const QTreeWidgetItem& other) const override {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        const QString a = text(column), b = other.text(column);
        int c = QString::localeAwareCompare(a.toCaseFolded(), b.toCaseFolded());
        if (c == 0) c = QString::localeAwareCompare(a, b);
        if (c != 0) return c < 0;
        return text(2).toInt() < other.text(2).toInt();
    }
};

// Maximum lengths of holder boxes Edit4 to Edit10, in the order surname, first name, two address
// lines, postcode, town, phone used when the boxes are filled.
constexpr int kHolderCapacity[7] = {15, 15, 35, 35, 5, 30, 14};

}  // namespace

TfrmGestDist::TfrmGestDist(Services& services, QWidget* parent) : QDialog(parent), services_(services) {
    setObjectName("frmGestDist");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);
    cards_ = new CardListModel(this);

    const auto group = [this](const char* name) {
        auto* g = new QGroupBox(this);
        g->setObjectName(name);
        return g;
    };
    // Makes Edit[i] with its buddy Label[i]; a maxLength of 0 leaves the length unlimited. Indices
    // 1 to 3 are the series boxes, 4 to 10 the holder, 11 the player search.
    const auto edit = [this](int i, QWidget* parent, int maxLength) {
        Edit[i] = new QLineEdit(parent);
        Edit[i]->setObjectName(QString("Edit%1").arg(i));
        if (maxLength > 0) Edit[i]->setMaxLength(maxLength);
        Label[i] = new QLabel(parent);
        Label[i]->setObjectName(QString("Label%1").arg(i));
        Label[i]->setBuddy(Edit[i]);
        return Edit[i];
    };
    const auto button = [](const char* name, QWidget* parent) {
        auto* b = new QPushButton(parent);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };

    // Game.
    GroupBox1 = group("GroupBox1");
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setEditable(false);
    ignoreTyping(ComboBox1);  // a letter typed must not switch to another game
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    (new QHBoxLayout(GroupBox1))->addWidget(ComboBox1, 1);

    // Range.
    GroupBox2 = group("GroupBox2");
    // The two range boxes take at most 10 characters, the series box 250.
    edit(1, GroupBox2, 10);
    edit(2, GroupBox2, 10);
    edit(3, GroupBox2, 250);
    Button1 = button("Button1", GroupBox2);
    auto* range = new QGridLayout(GroupBox2);
    range->addWidget(Label[1], 0, 0);
    range->addWidget(Edit[1], 0, 1);
    range->addWidget(Label[2], 0, 2);
    range->addWidget(Edit[2], 0, 3);
    range->addWidget(Label[3], 1, 0);
    range->addWidget(Edit[3], 1, 1, 1, 3);
    range->addWidget(Button1, 1, 4);
    // What is wrong with a series that cannot be read.
    seriesProblem_ = new QLabel(GroupBox2);
    seriesProblem_->setObjectName("LabelSeriesProblem");
    seriesProblem_->setWordWrap(true);
    range->addWidget(seriesProblem_, 2, 0, 1, 5);
    // The series problem line starts empty.
    showProblem(seriesProblem_, {});

    // Cards.
    GroupBox3 = group("GroupBox3");
    ListBox1 = new QListView(GroupBox3);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setModel(cards_);
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RadioButton1 = new QRadioButton(GroupBox3);
    RadioButton1->setObjectName("RadioButton1");
    RadioButton2 = new QRadioButton(GroupBox3);
    RadioButton2->setObjectName("RadioButton2");
    Button2 = button("Button2", GroupBox3);
    auto* cardsLayout = new QVBoxLayout(GroupBox3);
    cardsLayout->addWidget(ListBox1, 1);
    auto* views = new QHBoxLayout;
    views->addWidget(RadioButton1);
    views->addWidget(RadioButton2);
    cardsLayout->addLayout(views);
    cardsLayout->addWidget(Button2);

    // Players.
    GroupBox4 = group("GroupBox4");
    edit(11, GroupBox4, 30);
    Button3 = button("Button3", GroupBox4);
    Button4 = button("Button4", GroupBox4);
    ListView1 = new QTreeWidget(GroupBox4);
    ListView1->setObjectName("ListView1");
    ListView1->setRootIsDecorated(false);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Grid lines; a style sheet on the items also has to say how a selected row looks.
    ListView1->setStyleSheet(
        "QTreeView::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }"
        "QTreeView::item:selected { background: palette(highlight); color: palette(highlighted-text); }");
    Button5 = button("Button5", GroupBox4);
    Label[12] = new QLabel(GroupBox4);
    Label[12]->setObjectName("Label12");
    auto* players = new QGridLayout(GroupBox4);
    players->addWidget(Label[11], 0, 0);
    players->addWidget(Edit[11], 0, 1);
    players->addWidget(Button3, 0, 2);
    players->addWidget(Button4, 1, 0, 1, 3);
    players->addWidget(ListView1, 2, 0, 1, 3);
    players->addWidget(Button5, 3, 0);
    players->addWidget(Label[12], 3, 1, 1, 2);

    // Holder.
    GroupBox5 = group("GroupBox5");
    auto* holder = new QGridLayout(GroupBox5);
    // Rows 0 to 6 of the holder grid hold Edit4 to Edit10.
    for (int i = 0; i < 7; ++i) {
        edit(4 + i, GroupBox5, kHolderCapacity[i]);
        holder->addWidget(Label[4 + i], i, 0);
        holder->addWidget(Edit[4 + i], i, 1);
    }
    GroupBox6 = group("GroupBox6");
    RadioButton3 = new QRadioButton(GroupBox6);
    RadioButton3->setObjectName("RadioButton3");
    RadioButton4 = new QRadioButton(GroupBox6);
    RadioButton4->setObjectName("RadioButton4");
    auto* addBase = new QHBoxLayout(GroupBox6);
    addBase->addWidget(RadioButton3);
    addBase->addWidget(RadioButton4);
    Button6 = button("Button6", this);

    auto* left = new QVBoxLayout;
    left->addWidget(GroupBox1);
    left->addWidget(GroupBox2);
    left->addWidget(GroupBox3, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(GroupBox4, 1);
    right->addWidget(GroupBox5);
    right->addWidget(GroupBox6);
    right->addWidget(Button6);
    auto* main = new QHBoxLayout(this);
    main->addLayout(left, 1);
    main->addLayout(right, 1);
    resize(900, 640);

    // The series boxes have their keys filtered by eventFilter and re-read the series on each user
    // edit; textEdited is not emitted by clear() or setText, so clearEdits does not reselect
    // anything.
    for (int i : {1, 2, 3}) {
        Edit[i]->installEventFilter(this);
        connect(Edit[i], &QLineEdit::textEdited, this, &TfrmGestDist::VerActSL);
    }
    // FormShow fills the combo with its signals blocked and then calls ComboBox1Change itself, so
    // a game is loaded once.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connect(ListBox1, &QListView::clicked, this, &TfrmGestDist::ListBox1Click);
    connect(ListBox1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TfrmGestDist::refreshSelectionCaption);
    // Both buttons emit toggled; only the one turned on acts, and showView blocks these signals
    // when it checks a button itself.
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) showView(false);
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) showView(true);
    });
    connect(Button1, &QPushButton::clicked, this, &TfrmGestDist::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmGestDist::Button2Click);
    // Button3 only empties the player search box.
    connect(Button3, &QPushButton::clicked, this, [this] { Edit[11]->clear(); });
    connect(Button4, &QPushButton::clicked, this, &TfrmGestDist::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TfrmGestDist::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TfrmGestDist::Button6Click);
    connect(Edit[11], &QLineEdit::textEdited, this, &TfrmGestDist::Edit11Change);
    // A click, or activation by keyboard or double-click, fills the holder boxes from that player.
    connect(ListView1, &QTreeWidget::itemClicked, this, [this] { ListView1Click(); });
    connect(ListView1, &QTreeWidget::itemActivated, this, [this] { ListView1Click(); });

    MajCaption();
    clearPlayers();
    RadioButton1->setChecked(true);
    RadioButton4->setChecked(true);
    // The cancel button shows only in the kStateInPlay view, where showView makes it visible.
    Button2->hide();
}

TfrmGestDist::~TfrmGestDist() = default;

void TfrmGestDist::MajCaption() {
    setWindowTitle(qs(Lgn(261)));
    GroupBox1->setTitle(qs(Lgn(262)));
    ComboBox1->setAccessibleName(qs(Lgn(262)));
    ListBox1->setAccessibleName(qs(Lgn(6)));
    GroupBox2->setTitle(qs(Lgn(263)));
    Label[1]->setText(qs(Lgn(264)));
    Label[2]->setText(qs(Lgn(265)));
    Label[3]->setText(qs(Lgn(266)));
    Button1->setText(qs(Lgn(267)));
    RadioButton1->setText(qs(Lgn(269)));
    RadioButton2->setText(qs(Lgn(270)));
    Button2->setText(qs(Lgn(271)));
    GroupBox4->setTitle(qs(Lgn(272)));
    ListView1->setAccessibleName(qs(Lgn(272)));
    Button3->setText(qs(Lgn(273)));
    Button4->setText(qs(Lgn(274)));
    Button5->setText(qs(Lgn(275)));
    Label[11]->setText(qs(Lgn(668)));
    GroupBox5->setTitle(qs(Lgn(276)));
    // A 0 gives the box no caption of its own.
    const int labels[7] = {249, 250, 277, 0, 254, 255, 251};
    for (int i = 0; i < 7; ++i) Label[4 + i]->setText(labels[i] ? qs(Lgn(labels[i])) : QString());
    // The second address line shares the first one's caption; screen readers still name it.
    Edit[7]->setAccessibleName(qs(Lgn(277)) + QStringLiteral(" 2"));
    GroupBox6->setTitle(qs(Lgn(278)));
    RadioButton3->setText(qs(Lgn(279)));
    RadioButton4->setText(qs(Lgn(280)));
    Button6->setText(qs(Lgn(281)));
    refreshSelectionCaption();
}

void TfrmGestDist::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The games are read on the first show only; later shows keep the chosen game and its list.
    if (shownOnce_) return;
    shownOnce_ = true;
    FormShow();
}

void TfrmGestDist::FormShow() {
    MajCaption();
    const std::string folder = services_.settings.read("LocaAppCart");
    std::error_code ec;
    {
        QSignalBlocker block(ComboBox1);
        ComboBox1->clear();
        if (!folder.empty() && std::filesystem::is_directory(pathFromUtf8(folder), ec)) {
            for (const std::string& g : listGames(folder)) ComboBox1->addItem(qs(g));
            // The game named by the "ClicLB" setting is preselected; without a match the first
            // game is taken, and an empty combo stays at -1.
            const auto at = preselectIndex(listGames(folder), services_.settings.read("ClicLB"));
            ComboBox1->setCurrentIndex(at ? static_cast<int>(*at) : (ComboBox1->count() ? 0 : -1));
        } else {
            services_.messages.infoBox(Lgn(302), Lgn(313) + "\n" + Lgn(312));
        }
    }
    // Runs even when the folder is missing; gamePath is then empty and ComboBox1Change reports
    // that no game file exists.
    ComboBox1Change();
}

std::string TfrmGestDist::gamePath() const {
    const QString game = ComboBox1->currentText();
    // No current game gives an empty path, which isFile rejects.
    if (game.isEmpty()) return {};
    return joinPath(services_.settings.read("LocaAppCart"), ss(game));
}

std::string TfrmGestDist::basePath() const {
    if (chosenBase_.empty()) return {};
    // The base file sits in the addresses data folder under local application data; empty when no
    // base has been chosen.
    return joinPath(dataFoldersUnder(services_.shell.localAppDataFolder()).adresses, chosenBase_);
}

void TfrmGestDist::ComboBox1Change() {
    // Everything tied to the previous game goes: cards, chosen base, players list and boxes, with
    // RadioButton4 checked again.
    cards_->setCards({});
    chosenBase_.clear();
    Label[12]->clear();
    clearPlayers();
    setEditsEnabled(true);
    clearEdits();
    RadioButton4->setChecked(true);
    if (!isFile(gamePath())) {
        // A game whose file is missing sends the combo back to its first entry without calling
        // this again.
        QSignalBlocker block(ComboBox1);
        if (ComboBox1->count() > 0) ComboBox1->setCurrentIndex(0);
        showView(false);
        services_.messages.plain(Lgn(402));
        return;
    }
    showView(false);
    // The row count is read after showView has loaded the kStateIssued cards; with none, the boxes
    // are disabled so no distribution can be typed.
    if (cards_->rowCount() == 0) {
        services_.messages.plain(Lgn(403) + ss(ComboBox1->currentText()) + Lgn(414));
        services_.messages.dialog(Lgn(302), Lgn(404) + "\n" + Lgn(405) + "\n" + Lgn(406), DlgType::Warning, BtnOK);
        setEditsEnabled(false);
        return;
    }
    setEditsEnabled(true);
    clearEdits();
}

void TfrmGestDist::ChargtLB(const std::string& state) {
    std::vector<std::string> cards;
    try {
        cards = distribution::loadCardList(gamePath(), state);
    } catch (const std::exception&) {
        // A failed load shows the error and leaves the list empty.
        services_.messages.dialog(Lgn(0), Lgn(669), DlgType::Error, BtnOK);
    }
    cards_->setCards(std::move(cards));
    refreshSelectionCaption();
}

void TfrmGestDist::showView(bool distributed) {
    {
        // Setting the radio button here must not call showView again through toggled.
        const QSignalBlocker quiet1(RadioButton1), quiet2(RadioButton2);  // loaded once, here
        (distributed ? RadioButton2 : RadioButton1)->setChecked(true);
    }
    ChargtLB(std::string(distributed ? kStateInPlay : kStateIssued));
    Button2->setVisible(distributed);
    refreshSelectionCaption();
}

void TfrmGestDist::refreshSelectionCaption() {
    const std::size_t count = selectedRows(*ListBox1->selectionModel()).size();
    GroupBox3->setTitle(qs(Lgn(399) + std::to_string(count) + Lgn(400)));
}

bool TfrmGestDist::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Return or Enter moves to the next box and is consumed.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        // A single printable character or a backspace (QChar 8) goes to VerNumRange, and a Discard
        // answer swallows the key; other keys such as arrows pass on.
        if (text.size() == 1 && (text[0].isPrint() || text[0] == QChar(8)) &&
            VerNumRange(text[0].unicode()) == KeyAction::Discard)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Emptied boxes empty the selection; a series that cannot be read leaves it as it is and says which
// part is wrong.
void TfrmGestDist::VerActSL() {
    const SeriesReading reading = seriesReading();
    showProblem(seriesProblem_, qs(reading.message()));
    // A series that cannot be read leaves the current selection untouched.
    if (reading.status == SeriesReading::Status::Refused) return;
    selectPositions(*ListBox1->selectionModel(), *cards_, seriesPositions(reading, cards_->cards()));
    refreshSelectionCaption();
}

SeriesReading TfrmGestDist::seriesReading() const {
    return readSeries(ss(Edit[1]->text()), ss(Edit[2]->text()), ss(Edit[3]->text()));
}

// Before cards are written: a series that cannot be read stops it, with the part that is wrong; more
// cards than a few are written only after a question (No by default) naming the count and the first
// and last card.
bool TfrmGestDist::selectionAccepted(const std::vector<std::string>& cards) {
    if (const std::string refusal = seriesReading().message(); !refusal.empty()) {
        services_.messages.infoBox(Lgn(302), LgnWith(1205, refusal));
        return false;
    }
    // Up to kLargeSelection cards go through without a question.
    return cards.size() <= kLargeSelection ||
           services_.messages.dialog(Lgn(0), largeSelectionQuestion(cards), DlgType::Confirmation, BtnYes | BtnNo,
                                     BtnNo) == ResYes;
}

void TfrmGestDist::ListBox1Click(const QModelIndex& index) {
    if (index.isValid()) {
        // The row's text is the card number, and it is also read as the record index.
        const std::string number = cards_->cards()[static_cast<std::size_t>(index.row())];
        try {
            GameFile game = GameFile::openForReading(gamePath());
            const auto n = StrToIntOpt(number);
            // Record 0 and numbers at or past recordCount are never read: card "17" reads record
            // 17 only when the file has more than 17 records.
            if (n && *n > 0 && *n < game.recordCount()) {
                const CardRecord r = game.read(*n);
                // The holder is shown only when the record carries the same card number, so a list
                // out of step with the file fills nothing.
                if (r.cardNumber() == number) {
                    const HolderDetails h = r.holder();
                    const std::string* fields[7] = {&h.Surname,  &h.FirstName, &h.Address1, &h.Address2,
                                                    &h.Postcode, &h.Town,      &h.Phone};
                    for (int i = 0; i < 7; ++i) Edit[4 + i]->setText(qs(*fields[i]));
                }
            }
            game.close();
        } catch (const std::exception&) {
            // An unreadable record leaves the boxes as they are.
        }
    }
    refreshSelectionCaption();
}

void TfrmGestDist::Button1Click() {
    services_.messages.plain(seriesHelpText());
}

std::vector<std::string> TfrmGestDist::selectedCards() const {
    std::vector<std::string> cards;
    for (int row : selectedRows(*ListBox1->selectionModel()))
        cards.push_back(cards_->cards()[static_cast<std::size_t>(row)]);
    return cards;
}

void TfrmGestDist::reportWriteFailure() {
    services_.messages.dialog(Lgn(0), Lgn(670), DlgType::Error, BtnOK);
}

void TfrmGestDist::Button6Click() {
    // A second click while cards are being written does nothing.
    if (running_) return;
    Messages& msg = services_.messages;
    const std::string path = gamePath();
    if (!isFile(path)) return msg.infoBox(Lgn(302), Lgn(313) + "\n" + Lgn(312));
    // The surname box must not be empty.
    if (Edit[4]->text().isEmpty()) return msg.infoBox(Lgn(302), Lgn(391));
    const std::vector<std::string> cards = selectedCards();
    // When the series is refused the empty selection passes here, so that selectionAccepted
    // reports what is wrong with the series.
    if (cards.empty() && seriesReading().status != SeriesReading::Status::Refused)
        return msg.infoBox(Lgn(302), Lgn(314) + "\n" + Lgn(316));
    const bool addToBase = RadioButton3->isChecked();
    if (addToBase) {
        // Adding to a base needs a chosen base whose file still exists.
        if (chosenBase_.empty()) return msg.infoBox(Lgn(393), Lgn(392) + "\n" + Lgn(393));
        if (!isFile(basePath())) return msg.infoBox(Lgn(302), Lgn(394) + "\n" + Lgn(312));
    }
    if (!selectionAccepted(cards)) return;

    const HolderDetails holder{ss(Edit[4]->text()), ss(Edit[5]->text()), ss(Edit[6]->text()), ss(Edit[7]->text()),
                               ss(Edit[8]->text()), ss(Edit[9]->text()), ss(Edit[10]->text())};
    running_ = true;
    ComboBox1->setEnabled(false);  // the game stays the same while its cards are written
    bool failed = false;
    distribution::DistributionResult result;
    // Starts as Cancelled so that an exception leaves the result not Completed.
    result.end = distribution::DistributionEnd::Cancelled;
    try {
        GameFile game = GameFile::openForUpdate(path, opener_);
        result = distribution::distributeCards(
            game, cards, holder,
            [&](const std::string& surname) {
                // Asked for a card that already has a holder; any answer other than Yes, Yes to
                // all or Cancel, such as closing the box, counts as No.
                switch (msg.dialog(Lgn(0), Lgn(397) + surname + Lgn(398), DlgType::Custom,
                                   BtnYes | BtnNo | BtnCancel | BtnYesToAll, BtnNo)) {
                    case ResYes:
                        return distribution::TakenAnswer::Yes;
                    case ResYesToAll:
                        return distribution::TakenAnswer::YesToAll;
                    case ResCancel:
                        return distribution::TakenAnswer::Cancel;
                    default:
                        return distribution::TakenAnswer::No;
                }
            },
            distribution::throttledPump(services_.pumpEvents));
        game.close();
    } catch (const std::exception&) {
        failed = true;
    }
    // Cleared whether or not the write failed.
    running_ = false;
    ComboBox1->setEnabled(true);

    // The boxes are emptied and the player is added only when every card was written; a cancelled
    // or failed run keeps them for another try.
    if (!failed && result.end == distribution::DistributionEnd::Completed) {
        if (addToBase) {
            // The boxes stay editable while events are pumped, so the surname is checked again
            // before the player is added.
            if (Edit[4]->text().isEmpty()) {
                msg.infoBox(Lgn(302), Lgn(408));
            } else if (!isFile(basePath())) {
                msg.infoBox(Lgn(302), Lgn(407) + "\n" + Lgn(312));
            } else {
                try {
                    appendPlayer(basePath(), holder, opener_);
                } catch (const std::exception&) {
                    // The players base's own message: the cards are handed out, the base is as it was.
                    msg.infoBox(Lgn(302), LgnWith(757, chosenBase_));
                }
                reloadPlayers();
            }
        }
        clearEdits();
    }
    // The list is reloaded and the end message shown in every case; a failure adds its own error
    // after.
    showView(false);
    msg.dialog(Lgn(0), Lgn(401), DlgType::Information, BtnOK);
    if (failed) reportWriteFailure();
}

void TfrmGestDist::Button2Click() {
    if (running_) return;
    Messages& msg = services_.messages;
    const std::string path = gamePath();
    if (!isFile(path)) return msg.infoBox(Lgn(302), Lgn(311) + "\n" + Lgn(312));
    const std::vector<std::string> cards = selectedCards();
    // As in Button6Click, a refused series passes to selectionAccepted for its message.
    if (cards.empty() && seriesReading().status != SeriesReading::Status::Refused)
        return msg.infoBox(Lgn(302), Lgn(314) + "\n" + Lgn(316));
    if (!selectionAccepted(cards)) return;
    running_ = true;
    ComboBox1->setEnabled(false);
    bool failed = false;
    try {
        GameFile game = GameFile::openForUpdate(path, opener_);
        // Cards are taken back without any question per card.
        distribution::cancelDistribution(game, cards, distribution::throttledPump(services_.pumpEvents));
        game.close();
    } catch (const std::exception&) {
        failed = true;
    }
    running_ = false;
    ComboBox1->setEnabled(true);
    showView(false);
    msg.plain(Lgn(401));
    if (failed) reportWriteFailure();
}

void TfrmGestDist::Button4Click() {
    // Uses basesWindow_, else the shared window, else a temporary one destroyed when this method
    // returns.
    TfrmGesBAs* window = basesWindow_ ? basesWindow_ : TfrmGesBAs::shared();
    std::unique_ptr<TfrmGesBAs> own;
    if (!window) {
        own = std::make_unique<TfrmGesBAs>(services_, this);
        window = own.get();
    }
    // The window made at start-up belongs to the hub: while it is open it sits over this one, so that
    // the window manager keeps it in front, and goes back to the hub afterwards.
    QWidget* owner = window->parentWidget();
    // Reparenting keeps the window's flags so it stays a dialog.
    if (owner != this) window->setParent(this, window->windowFlags());
    // The choice is read before the window goes back to its owner.
    const bool chosen = window->exec() == QDialog::Accepted && !window->chosenBase().isEmpty();
    const QString base = window->chosenBase();
    if (owner != this) window->setParent(owner, window->windowFlags());
    if (chosen) chooseBase(ss(base));
}

void TfrmGestDist::chooseBase(const std::string& fileName) {
    chosenBase_ = fileName;
    // The chosen base's file name is shown under the players list.
    Label[12]->setText(qs(fileName));
    reloadPlayers();
}

void TfrmGestDist::clearPlayers() {
    ListView1->clear();
    ListView1->setColumnCount(3);
    // Column 2 holds the player ID, hidden, used for reading and deleting players and as the last
    // sort key.
    ListView1->setHeaderLabels({qs(Lgn(409)), qs(Lgn(410)), QStringLiteral("ID")});
    ListView1->setColumnWidth(0, 120);
    ListView1->setColumnWidth(1, 120);
    ListView1->setColumnHidden(2, true);
}

void TfrmGestDist::reloadPlayers() {
    clearPlayers();
    // A missing base leaves the players list empty after the message.
    if (!isFile(basePath())) return services_.messages.infoBox(Lgn(302), Lgn(411) + "\n" + Lgn(312));
    std::vector<LivePlayer> players;
    try {
        players = listLivePlayers(basePath());
    } catch (const FileTooLarge& e) {
        return services_.messages.infoBox(Lgn(302), tooLargeText(e));
    } catch (const std::exception&) {
        return services_.messages.infoBox(Lgn(302), Lgn(411) + "\n" + Lgn(312));
    }
    // Sorting is off while the items are added, so they are sorted once at the end by surname.
    ListView1->setSortingEnabled(false);
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<int>(players.size()));
    for (const LivePlayer& p : players)
        items.append(new PlayerItem(QStringList{qs(p.Surname), qs(p.FirstName), QString::number(p.Id)}));
    ListView1->addTopLevelItems(items);
    ListView1->setSortingEnabled(true);
    ListView1->sortByColumn(0, Qt::AscendingOrder);
}

void TfrmGestDist::ListView1Click() {
    QTreeWidgetItem* item = ListView1->currentItem();
    if (!item || !item->isSelected()) return;
    try {
        // The player is read by the ID in the hidden column.
        const HolderDetails h = readPlayer(basePath(), item->text(2).toInt());
        const std::string* fields[7] = {&h.Surname,  &h.FirstName, &h.Address1, &h.Address2,
                                        &h.Postcode, &h.Town,      &h.Phone};
        for (int i = 0; i < 7; ++i) Edit[4 + i]->setText(qs(*fields[i]));
    } catch (const std::exception&) {
        services_.messages.infoBox(Lgn(302), Lgn(411) + "\n" + Lgn(312));
    }
}

void TfrmGestDist::Button5Click() {
    QTreeWidgetItem* item = ListView1->currentItem();
    // Needs a selected player; the deletion question defaults to No.
    if (!item || !item->isSelected()) return;
    if (!isFile(basePath())) return services_.messages.infoBox(Lgn(302), Lgn(411) + "\n" + Lgn(312));
    if (services_.messages.dialog(Lgn(0), Lgn(412), DlgType::Confirmation, BtnYes | BtnNo, BtnNo) == ResYes) {
        try {
            deletePlayer(basePath(), item->text(2).toInt(), opener_);
        } catch (const std::exception&) {
            services_.messages.infoBox(Lgn(302), LgnWith(768, chosenBase_));
        }
    }
    // The list is reloaded whether or not anything was deleted.
    reloadPlayers();
}

void TfrmGestDist::Edit11Change() {
    const QString prefix = Edit[11]->text();
    // An empty search box leaves the selection as it is.
    if (prefix.isEmpty()) return;
    std::vector<std::string> captions;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        captions.push_back(ss(ListView1->topLevelItem(i)->text(0)));
    // Rows are searched in their sorted order by surname; -1 means no surname starts with the
    // text, and nothing moves.
    const int row = distribution::findByPrefix(captions, ss(prefix));
    if (row < 0) return;
    QTreeWidgetItem* item = ListView1->topLevelItem(row);
    ListView1->setCurrentItem(item);
    item->setSelected(true);
    // The found player is brought to the top of the view.
    ListView1->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

void TfrmGestDist::setEditsEnabled(bool enabled) {
    // All eleven boxes, series, holder and search; the base label is not among them.
    for (int i = 1; i <= 11; ++i) Edit[i]->setEnabled(enabled);
}

void TfrmGestDist::clearEdits() {
    for (int i = 1; i <= 11; ++i) Edit[i]->clear();
    showProblem(seriesProblem_, {});
}

void TfrmGestDist::reject() {
    // Escape does nothing while cards are written; otherwise the card list is emptied before
    // closing.
    if (running_) return;
    cards_->setCards({});
    QDialog::reject();
}

void TfrmGestDist::closeEvent(QCloseEvent* event) {
    // Closing is refused while cards are written.
    if (running_) return event->ignore();
    QDialog::closeEvent(event);
}

}  // namespace qv
