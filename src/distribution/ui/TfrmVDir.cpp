/*
 * A modal window for selling cards of a game directly at a desk. The user picks a game, sets the
 * options that are kept in the settings store (buyer name required, price active, print mode,
 * extra text lines), types a quantity and a price, and gets a total from the money panel's tariff.
 * Button1Click then picks free cards from the game file, asks about strips, records the sale
 * through a lazily built SalesStore and may print the cards. store_ is rebuilt after each change
 * of game. running_ blocks closing, cancelling and a second sale while one runs, and
 * reconcilePending_ makes the next sale reconcile the ledger first. FormShow runs on the first
 * show only: it fills the game list, loads that game and then chooses each radio, so that every
 * setting handler runs.
 */
#include "distribution/ui/TfrmVDir.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <exception>
#include <filesystem>
#include <system_error>

#include "app/Edition.h"
#include "app/Helpers.h"
#include "app/Messages.h"
#include "app/Paths.h"
#include "app/SettingsStore.h"
#include "app/Texts.h"
#include "app/platform/AccessibleNames.h"
#include "app/platform/QtServices.h"
#include "app/platform/WindowTools.h"
#include "data/GameCatalogue.h"
#include "data/GameFile.h"
#include "data/IoError.h"
#include "distribution/DirectSale.h"
#include "distribution/Distribution.h"
#include "distribution/ui/SaleMoneyPanel.h"
#include "distribution/ui/TfrmTakings.h"
#include "print/CardPrintLine.h"
#include "print/LayoutEnv.h"
#include "print/Layouts75.h"
#include "print/Layouts90.h"
#include "print/Strips.h"
#include "print/ui/TMainForm.h"

namespace qv {

namespace {

// True only for a non-empty path naming a regular file; the error_code overload makes a missing or
// unreadable path give false instead of throwing.
bool isFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(pathFromUtf8(path), ec);
}

// Maximum lengths for the seven buyer boxes Edit[3] to Edit[9], in the order of the trailing
// comment; the constructor's loop passes entry i to Edit[3 + i].
constexpr int kBuyerCapacity[7] = {15, 15, 14, 35,
                                   35, 5,  30};  // Surname, FirstName, Phone, Address1, Address2, Postcode, Town
// Print-mode codes written to "InfImp" by Radio[5] to Radio[8] in this order. printSold never
// prints for "J", asks first for "D" or an empty value, prints without a preview for "S" and shows
// the preview otherwise.
const char* const kInfImp[4] = {"D", "A", "S", "J"};

}  // namespace

// Builds the widgets and layouts and connects the handlers; the state that depends on settings is
// applied later, by FormShow, on the first show.
TfrmVDir::TfrmVDir(Services& services, QWidget* parent) : QDialog(parent), services_(services) {
    setObjectName("frmVDir");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);

    const auto group = [this](const char* name) {
        auto* g = new QGroupBox(this);
        g->setObjectName(name);
        return g;
    };
    // Stores the new box in edits[i]; a maxLength of 0 leaves Qt's own limit, for boxes whose
    // limit is set with setTypingLimit instead.
    const auto edit = [](int i, QWidget* parent, int maxLength, QLineEdit** edits) {
        edits[i] = new QLineEdit(parent);
        edits[i]->setObjectName(QString("Edit%1").arg(i));
        if (maxLength > 0) edits[i]->setMaxLength(maxLength);
        return edits[i];
    };
    // The buddy lets the label's mnemonic move focus to its box; a null buddy is for labels that
    // only show text.
    const auto label = [this](int i, QWidget* parent, QLineEdit* buddy) {
        Label[i] = new QLabel(parent);
        Label[i]->setObjectName(QString("Label%1").arg(i));
        if (buddy) Label[i]->setBuddy(buddy);
        return Label[i];
    };
    const auto radio = [this](int i, QWidget* parent) {
        Radio[i] = new QRadioButton(parent);
        Radio[i]->setObjectName(QString("RadioButton%1").arg(i));
        return Radio[i];
    };

    GroupBox1 = group("GroupBox1");
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setEditable(false);
    ignoreTyping(ComboBox1);  // a letter typed must not switch to another game
    (new QHBoxLayout(GroupBox1))->addWidget(ComboBox1, 1);

    GroupBox2 = group("GroupBox2");
    auto* warning = new QVBoxLayout(GroupBox2);
    warning->addWidget(radio(1, GroupBox2));
    warning->addWidget(radio(2, GroupBox2));

    GroupBox3 = group("GroupBox3");
    auto* price = new QGridLayout(GroupBox3);
    price->addWidget(radio(3, GroupBox3), 0, 0);
    price->addWidget(radio(4, GroupBox3), 0, 1);
    // The price box takes at most 12 characters.
    edit(1, GroupBox3, 12, Edit);
    price->addWidget(label(1, GroupBox3, Edit[1]), 1, 0);
    price->addWidget(Edit[1], 1, 1);

    GroupBox4 = group("GroupBox4");
    auto* quantity = new QGridLayout(GroupBox4);
    // The quantity box takes at most four characters.
    edit(2, GroupBox4, 4, Edit);
    quantity->addWidget(label(2, GroupBox4, Edit[2]), 0, 0);
    quantity->addWidget(Edit[2], 0, 1);
    Button1 = new QPushButton(GroupBox4);
    Button1->setObjectName("Button1");
    Button1->setAutoDefault(false);
    quantity->addWidget(Button1, 0, 2);
    quantity->addWidget(label(3, GroupBox4, nullptr), 1, 0);
    quantity->addWidget(label(4, GroupBox4, nullptr), 1, 1, 1, 2);
    // Label[4] shows the total to pay: larger, bold and selectable, so it can be read at a glance
    // and copied.
    QFont big = Label[4]->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    Label[4]->setFont(big);
    Label[4]->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    GroupBox5 = group("GroupBox5");
    auto* printing = new QVBoxLayout(GroupBox5);
    for (int i = 5; i <= 8; ++i) printing->addWidget(radio(i, GroupBox5));

    GroupBox6 = group("GroupBox6");
    auto* buyer = new QGridLayout(GroupBox6);
    // Buyer field i goes to Edit[3 + i] and Label[5 + i] on row i; for example i = 2 gives Edit[5]
    // and Label[7] with a 14-character limit.
    for (int i = 0; i < 7; ++i) {
        edit(3 + i, GroupBox6, kBuyerCapacity[i], Edit);
        buyer->addWidget(label(5 + i, GroupBox6, Edit[3 + i]), i, 0);
        buyer->addWidget(Edit[3 + i], i, 1);
    }

    GroupBox7 = group("GroupBox7");
    auto* lines = new QGridLayout(GroupBox7);
    lines->addWidget(radio(9, GroupBox7), 0, 0);
    lines->addWidget(radio(10, GroupBox7), 0, 1);
    // No maximum length here: the two line boxes get a typing limit of 65, which applyMark75
    // lowers to 30 for a 75-ball game.
    edit(10, GroupBox7, 0, Edit);
    edit(11, GroupBox7, 0, Edit);
    setTypingLimit(Edit[10], 65);
    setTypingLimit(Edit[11], 65);
    lines->addWidget(label(12, GroupBox7, Edit[10]), 1, 0);
    lines->addWidget(Edit[10], 1, 1);
    lines->addWidget(label(13, GroupBox7, Edit[11]), 2, 0);
    lines->addWidget(Edit[11], 2, 1);

    GroupBox8 = group("GroupBox8");
    CheckBox1 = new QCheckBox(GroupBox8);
    CheckBox1->setObjectName("CheckBox1");
    (new QHBoxLayout(GroupBox8))->addWidget(CheckBox1);

    auto* left = new QVBoxLayout;
    left->addWidget(GroupBox1);
    left->addWidget(GroupBox2);
    left->addWidget(GroupBox3);
    left->addWidget(GroupBox4);
    left->addWidget(GroupBox5);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(GroupBox6);
    right->addWidget(GroupBox7);
    right->addWidget(GroupBox8);
    right->addStretch();
    GroupBox7->setMinimumWidth(420);  // room for a text line of a 90-ball card
    // The money panel forms the third column; the sale reads its tariff, desk, payment, amount and
    // proposal, and its cancel and takings controls are connected below.
    money_ = new SaleMoneyPanel(services_, this);
    auto* third = new QVBoxLayout;
    third->addWidget(money_);
    third->addStretch();
    auto* main = new QHBoxLayout(this);
    main->addLayout(left);
    main->addLayout(right, 1);
    main->addLayout(third);
    // Tab from the quantity box lands on the sell button.
    setTabOrder(Edit[2], Button1);

    // The filter filters keystrokes in the price and quantity boxes and runs their checks; see
    // eventFilter.
    Edit[1]->installEventFilter(this);
    Edit[2]->installEventFilter(this);
    // Every change of game reloads the window through ComboBox1Change; FormShow blocks this signal
    // while it fills the list and then calls the handler once itself.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    // "ActivTit" is read by Button1Click: when it is "O", a sale needs a surname in Edit[3].
    connect(Radio[1], &QRadioButton::toggled, this, [this](bool on) {
        if (on) services_.settings.write("ActivTit", "O");
    });
    connect(Radio[2], &QRadioButton::toggled, this, [this](bool on) {
        if (on) services_.settings.write("ActivTit", "N");
    });
    // Button1Click reads "ActivPrix" from the settings, not from the radio, so the setting and the
    // radio must agree; the price box is usable only while it is "O".
    const auto setPriceActive = [this](bool on) {
        services_.settings.write("ActivPrix", on ? "O" : "N");
        Edit[1]->setEnabled(on);
    };
    connect(Radio[3], &QRadioButton::toggled, this, [setPriceActive](bool on) {
        if (on) setPriceActive(true);
    });
    connect(Radio[4], &QRadioButton::toggled, this, [setPriceActive](bool on) {
        if (on) setPriceActive(false);
    });
    // i is captured by value, so Radio[5 + i] writes kInfImp[i].
    for (int i = 0; i < 4; ++i)
        connect(Radio[5 + i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) setPrinting(kInfImp[i]);
        });
    // Each switch reloads the stored lines into the boxes, so that even disabled boxes show what a
    // sale would use.
    const auto setLines = [this](bool on) {
        services_.settings.write("InfCompA", on ? "O" : "N");
        // The stored lines whole: a 75-ball game's shorter length limits typing, not what a 90-ball sale
        // writes; each card cuts a line to its own field.
        setWholeText(Edit[10], qs(services_.settings.read("VInfCompA")));
        setWholeText(Edit[11], qs(services_.settings.read("VInfCompB")));
        Edit[10]->setEnabled(on);
        Edit[11]->setEnabled(on);
    };
    connect(Radio[9], &QRadioButton::toggled, this, [setLines](bool on) {
        if (on) setLines(true);
    });
    connect(Radio[10], &QRadioButton::toggled, this, [setLines](bool on) {
        if (on) setLines(false);
    });
    // Every keystroke and every end of editing writes both lines back to the settings.
    for (int i : {10, 11}) {
        connect(Edit[i], &QLineEdit::textEdited, this, &TfrmVDir::saveLines);
        connect(Edit[i], &QLineEdit::editingFinished, this, &TfrmVDir::saveLines);
    }
    connect(Button1, &QPushButton::clicked, this, &TfrmVDir::Button1Click);
    // The panel calls this to keep a changed tariff. It returns false when there is no store (no
    // game file or no kind) or when writing throws IoError; the error message names the game's
    // sales path.
    money_->keepTariff = [this](const Tariff& tariff) {
        sale::SalesStore* s = store();
        if (!s) return false;
        try {
            s->setTariff(tariff);
        } catch (const IoError&) {
            services_.messages.dialog(Lgn(0), LgnWith(1112, gameSalesPath(gamePath())), DlgType::Error, BtnOK);
            return false;
        }
        return true;
    };
    // A sale is cancelled either from the cancel button or by pressing Return in the sale-number
    // box.
    connect(money_->cancelButton(), &QPushButton::clicked, this, &TfrmVDir::cancelSale);
    connect(money_->saleNumberBox(), &QLineEdit::returnPressed, this, &TfrmVDir::cancelSale);
    // Does nothing without a game file; when openTakings_ is set it replaces the modal takings
    // window.
    connect(money_->takingsButton(), &QPushButton::clicked, this, [this] {
        if (!isFile(gamePath())) return;
        if (openTakings_) return openTakings_(gamePath());
        TfrmTakings takings(services_, this, gamePath());
        takings.exec();
    });
    // textEdited fires only for user edits, not for setText, so the key-release check in
    // eventFilter runs only after the user has really changed the quantity.
    connect(Edit[2], &QLineEdit::textEdited, this, [this] { quantityEdited_ = true; });

    // Texts and starting values before the first show; FormShow sets them again.
    MajCaption();
    Label[4]->setText("0,00");
    Edit[2]->setText("0");
}

TfrmVDir::~TfrmVDir() = default;

// Sets every visible text from the message table; it also runs the money panel's retranslate so
// that both columns change language together.
void TfrmVDir::MajCaption() {
    setWindowTitle(qs(Lgn(231)));
    GroupBox1->setTitle(qs(Lgn(232)));
    ComboBox1->setAccessibleName(qs(Lgn(232)));
    GroupBox2->setTitle(qs(Lgn(233)));
    Radio[1]->setText(qs(Lgn(234)));
    Radio[2]->setText(qs(Lgn(235)));
    GroupBox3->setTitle(qs(Lgn(236)));
    Radio[3]->setText(qs(Lgn(237)));
    Radio[4]->setText(qs(Lgn(239)));
    Label[1]->setText(qs(Lgn(238)));
    GroupBox4->setTitle(qs(Lgn(240)));
    Label[2]->setText(qs(Lgn(240)));
    Button1->setText(qs(Lgn(241)));
    Label[3]->setText(qs(Lgn(242)));
    // The total's screen-reader description reuses label 3's text without the '>' and surrounding
    // spaces.
    Label[4]->setAccessibleDescription(qs(Lgn(242)).remove(QLatin1Char('>')).trimmed());
    GroupBox5->setTitle(qs(Lgn(243)));
    for (int i = 0; i < 4; ++i) Radio[5 + i]->setText(qs(Lgn(244 + i)));
    GroupBox6->setTitle(qs(Lgn(248)));
    for (int i = 0; i < 7; ++i) Label[5 + i]->setText(qs(Lgn(249 + i)));
    GroupBox7->setTitle(qs(Lgn(256)));
    Radio[9]->setText(qs(Lgn(257)));
    Radio[10]->setText(qs(Lgn(258)));
    Label[12]->setText(qs(Lgn(671)));
    Label[13]->setText(qs(Lgn(672)));
    GroupBox8->setTitle(qs(Lgn(673)));
    CheckBox1->setText(qs(Lgn(674)));
    money_->retranslate();
    // "Activate" twice: each choice is read with its question.
    for (QGroupBox* question : {GroupBox2, GroupBox3, GroupBox5, GroupBox7}) nameChoicesByQuestion(question);
}

// FormShow runs on the first show only, so hiding and showing the window again keeps what was
// typed.
void TfrmVDir::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    FormShow();
}

// When the cards folder under the local application-data folder is missing, this warns and returns
// early, leaving the game list empty and no radio chosen.
void TfrmVDir::FormShow() {
    MajCaption();
    SettingsStore& s = services_.settings;
    std::error_code ec;
    const std::string cardsFolder = joinPath(joinPath(services_.shell.localAppDataFolder(), "Quilvane"), "Cartes");
    if (!std::filesystem::is_directory(pathFromUtf8(cardsFolder), ec)) {
        services_.messages.infoBox(Lgn(302), Lgn(313) + "\n" + Lgn(312));
        return;
    }
    {
        // The blocker keeps clear, addItem and setCurrentIndex from calling ComboBox1Change for
        // each step; it is called once after the block ends.
        QSignalBlocker block(ComboBox1);
        ComboBox1->clear();
        // Without a "LocaAppCart" setting there is nowhere to list games from, so the list stays
        // empty after the message.
        if (!s.exists("LocaAppCart")) {
            services_.messages.dialog(Lgn(0), Lgn(329), DlgType::Information, BtnOK);
        } else {
            const auto games = listGames(s.read("LocaAppCart"));
            for (const std::string& g : games) ComboBox1->addItem(qs(g));
            // Selects the game matching the stored "ClicLB"; otherwise the first game, or -1 when
            // the list is empty.
            const auto at = preselectIndex(games, s.read("ClicLB"));
            ComboBox1->setCurrentIndex(at ? static_cast<int>(*at) : (games.empty() ? -1 : 0));
        }
    }
    ComboBox1Change();

    // Each choice runs its handler, so the store holds what the window shows.
    const auto choose = [](QRadioButton* r) {
        // setChecked(true) on a radio that is already checked emits nothing, so the signal is
        // emitted by hand; for example, with "ActivPrix" at "O" and Radio[3] already checked,
        // Edit[1] still gets enabled.
        if (r->isChecked())
            emit r->toggled(true);
        else
            r->setChecked(true);
    };
    choose(Radio[s.read("ActivTit") == "O" ? 1 : 2]);
    // With the price active the box shows the stored "InfoPrix", or "0,00" when none is stored;
    // with the price off it shows "0,00".
    if (s.read("ActivPrix") == "O") {
        choose(Radio[3]);
        const std::string stored = s.read("InfoPrix");
        Edit[1]->setText(stored.empty() ? QStringLiteral("0,00") : qs(stored));
    } else {
        choose(Radio[4]);
        Edit[1]->setText("0,00");
    }
    choose(Radio[s.read("InfCompA") == "O" ? 9 : 10]);
    const std::string infImp = s.read("InfImp");
    // "A", "S" and "J" select Radio[6], [7] and [8]; any other value, empty included, selects
    // Radio[5], whose handler then stores "D".
    choose(Radio[infImp == "A" ? 6 : infImp == "S" ? 7 : infImp == "J" ? 8 : 5]);

    Label[4]->setText("0,00");
    Edit[2]->setText("0");
    setQuantityColour("white");
    applyMark75();
}

// Recomputed on each call from the selected name and the "LocaAppCart" folder, so callers always
// follow the current selection; empty when no game is selected.
std::string TfrmVDir::gamePath() const {
    const QString game = ComboBox1->currentText();
    if (game.isEmpty()) return {};
    return joinPath(services_.settings.read("LocaAppCart"), ss(game));
}

// A 75-ball game limits each text line to 30 characters and shows CheckBox1, which chooses between
// FormCreateGG and FormCreateBB in printSold; other games get 65 and no checkbox.
void TfrmVDir::applyMark75() {
    const bool us = is75Ball(mark75_);
    for (int i : {10, 11}) setTypingLimit(Edit[i], us ? 30 : 65);
    GroupBox8->setVisible(us);
}

void TfrmVDir::ComboBox1Change() {
    // When the selected game is not a file, this silently moves back to the first entry, with
    // signals blocked, and returns before loading anything.
    if (!isFile(gamePath())) {
        QSignalBlocker block(ComboBox1);
        if (ComboBox1->count() > 0) ComboBox1->setCurrentIndex(0);
        return;
    }
    // recordCount_ stays 0 when the game cannot be opened, because the exception is swallowed.
    recordCount_ = 0;
    try {
        GameFile game = GameFile::openForReading(gamePath());
        recordCount_ = game.recordCount();
        game.close();
    } catch (const std::exception&) {
    }
    const GameHeaderValues header = readHeaderValues(gamePath());
    kind_ = header.kind;
    clearWindow();
    mark75_ = header.mark75;
    applyMark75();
    // The old store is dropped so that store() builds one for the new path and kind; the panel
    // gets that store's tariff, or an empty Tariff when no store can be made.
    store_.reset();
    // Strips are offered only for games that are not 75-ball.
    money_->setStripsOffered(!is75Ball(mark75_));
    money_->setTariff(store() ? store_->tariff() : Tariff{});
    // Each game is checked for an unfinished ledger entry as soon as it is loaded.
    reconcile();
}

// Builds the FileSalesStore on first use, only when the game file exists and its kind is known;
// otherwise null, and every caller checks for that. It receives the window's opener_ and
// ledgerOpener_.
sale::SalesStore* TfrmVDir::store() {
    if (!store_ && isFile(gamePath()) && !kind_.empty())
        store_ = std::make_unique<sale::FileSalesStore>(gamePath(), kind_, opener_, ledgerOpener_);
    return store_.get();
}

// The last entry of the ledger against the game: after a crash between the two, say what was found
// and mended.
void TfrmVDir::reconcile() {
    sale::SalesStore* s = store();
    if (!s) return;
    const sale::Reconciliation r = s->reconcile(services_.clock.dateTime(), money_->desk());
    // Only a failed reconciliation sets the flag, so Button1Click retries before the next sale;
    // any other result clears it.
    reconcilePending_ = r.kind == sale::Reconciliation::Kind::Failed;
    const std::string no = std::to_string(r.entry.sale), cards = sale::cardListText(r.entry.cards);
    switch (r.kind) {
        case sale::Reconciliation::Kind::None:
            return;
        case sale::Reconciliation::Kind::SaleUndone:
            services_.messages.dialog(Lgn(0), LgnWith(1113, no, cards), DlgType::Warning, BtnOK);
            return;
        case sale::Reconciliation::Kind::CancelCompleted:
            services_.messages.dialog(Lgn(0), LgnWith(1114, no, cards), DlgType::Warning, BtnOK);
            return;
        case sale::Reconciliation::Kind::Failed:
            services_.messages.dialog(Lgn(0), LgnWith(1115, no, cards), DlgType::Error, BtnOK);
            return;
    }
}

// Ignored while a sale runs. The number must parse and lie in 1 to 1,000,000,000; a missing store
// gets the same error message as a bad number.
void TfrmVDir::cancelSale() {
    if (running_) return;
    Messages& msg = services_.messages;
    sale::SalesStore* s = store();
    const auto number = StrToIntOpt(Trim(ss(money_->saleNumberBox()->text())));
    if (!s || !number || *number <= 0 || *number > 1'000'000'000) {
        msg.dialog(Lgn(0), Lgn(476), DlgType::Error, BtnOK);
        money_->saleNumberBox()->setFocus();
        return;
    }
    const std::string no = std::to_string(*number);
    const LedgerReading ledger = s->read();
    const LedgerEntry* found = nullptr;
    // The loop keeps the last matching sale entry, not the first one.
    for (const LedgerEntry& e : ledger.entries)
        if (e.kind == LedgerEntry::Kind::Sale && e.sale == *number) found = &e;
    if (!found) {
        msg.infoBox(Lgn(302), LgnWith(1140, no));
        return;
    }
    const std::string what = sale::cardListText(found->cards) + ", " + moneyWithCurrency(found->amount);
    // The confirmation defaults to No, so pressing Enter does not cancel the sale.
    if (msg.dialog(Lgn(0), LgnWith(1139, no, what), DlgType::Warning, BtnYes | BtnNo, BtnNo) != ResYes) return;
    // The store checks the number again, so a sale that is missing or already cancelled by now is
    // still reported; a failure sets reconcilePending_.
    const sale::CancelOutcome out = s->cancel(*number, services_.clock.dateTime(), money_->desk());
    switch (out.status) {
        case sale::CancelOutcome::Status::Cancelled:
            msg.infoBox(Lgn(302), LgnWith(1143, no));
            money_->saleNumberBox()->clear();
            break;
        case sale::CancelOutcome::Status::NoSuchSale:
            msg.infoBox(Lgn(302), LgnWith(1140, no));
            break;
        case sale::CancelOutcome::Status::AlreadyCancelled:
            msg.infoBox(Lgn(302), LgnWith(1141, no));
            break;
        case sale::CancelOutcome::Status::Failed:
            reconcilePending_ = true;
            msg.dialog(Lgn(0), LgnWith(1142, no), DlgType::Error, BtnOK);
            break;
    }
}

// "DdeImp" is "N" only for "J" and "O" for every other mode; Button1Click reads it to decide
// whether to call printSold.
void TfrmVDir::setPrinting(const char* infImp) {
    services_.settings.write("InfImp", infImp);
    services_.settings.write("DdeImp", std::string(infImp) == "J" ? "N" : "O");
}

// A line that is only whitespace is stored as an empty string; any other text is stored untrimmed.
void TfrmVDir::saveLines() {
    const auto value = [this](int i) {
        const std::string text = ss(Edit[i]->text());
        return Trim(text).empty() ? std::string() : text;
    };
    services_.settings.write("VInfCompA", value(10));
    services_.settings.write("VInfCompB", value(11));
}

// White is neutral, red follows a rejected quantity and lime a valid one.
void TfrmVDir::setQuantityColour(const char* colour) {
    Edit[2]->setStyleSheet(QString("QLineEdit { background-color: %1; color: black; }").arg(colour));
}

// Empties the money panel, sets the quantity to "0" and clears the buyer boxes Edit[3] to Edit[9];
// the price box and the two text lines are kept. keepTotal leaves the total in view.
void TfrmVDir::clearWindow(bool keepTotal) {
    money_->clear();
    if (!keepTotal) Label[4]->setText("0,00");
    Edit[2]->setText("0");
    for (int i = 3; i <= 9; ++i) Edit[i]->clear();
    Edit[2]->setFocus();
    setQuantityColour("white");
}

bool TfrmVDir::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit[2] && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Tab, Enter and a single typed character are mapped for VerNumNumber; other keys, such as
        // arrows whose text is empty, map to 0 and pass through.
        const char32_t k = key->key() == Qt::Key_Tab                                       ? kKeyTab
                           : (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) ? kKeyEnter
                           : text.size() == 1                                              ? text[0].unicode()
                                                                                           : 0;
        if (k != 0) {
            // NextControl moves focus and consumes the key. Discard drops the key only when its
            // character is printable or empty, so a discarded control character still reaches the
            // box.
            const KeyAction a = VerNumNumber(k, true);
            if (a == KeyAction::NextControl) {
                focusNextChild();
                return true;
            }
            if (a == KeyAction::Discard && (text.isEmpty() || text[0].isPrint())) return true;
        }
    } else if (watched == Edit[2] && event->type() == QEvent::KeyRelease) {
        // The quantity is checked on key release; the listed navigation, modifier and editing keys
        // skip the check, so quantityEdited_ stays set until another key is released.
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
            case Qt::Key_Backspace:
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Shift:
            case Qt::Key_CapsLock:
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_NumLock:
                break;
            default:
                // Only a key that changed the text checks it: Ctrl+A or an arrow key says nothing.
                if (quantityEdited_ && !running_) {
                    quantityEdited_ = false;
                    checkQuantity();
                }
        }
    } else if (watched == Edit[1] && event->type() == QEvent::KeyPress) {
        // Enter, Backspace and printable characters are passed to priceKey together with the text
        // that would remain if the key replaced the selection.
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        char32_t k = 0;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            k = kKeyEnter;
        else if (key->key() == Qt::Key_Backspace)
            k = kKeyBackspace;
        else if (text.size() == 1 && text[0].isPrint())
            k = text[0].unicode();
        if (k != 0) {
            QString rest = Edit[1]->text();
            if (Edit[1]->hasSelectedText()) rest.remove(Edit[1]->selectionStart(), Edit[1]->selectedText().size());
            const sale::PriceKey action = sale::priceKey(ss(rest), k);
            switch (action.action) {
                case sale::PriceKey::Action::NextControl:
                    focusNextChild();
                    return true;
                case sale::PriceKey::Action::Keep:
                    break;
                case sale::PriceKey::Action::Discard:
                    return true;
                case sale::PriceKey::Action::Insert:
                    // insert() replaces the selection with the text priceKey chose, and the
                    // original key is consumed.
                    Edit[1]->insert(qs(action.insert));
                    return true;
            }
        }
    } else if (watched == Edit[1] && event->type() == QEvent::FocusOut) {
        // Leaving the price box validates it, but only while it is enabled and no sale is running.
        if (Edit[1]->isEnabled() && !running_) checkPrice();
    }
    // Every other event, and every key not consumed above, takes the normal route.
    return QDialog::eventFilter(watched, event);
}

// A blank or zero quantity gets an information box and text that is not a number gets an error;
// all three turn the box red and keep focus there.
void TfrmVDir::checkQuantity() {
    Messages& msg = services_.messages;
    const sale::Quantity q = sale::checkQuantity(ss(Edit[2]->text()));
    switch (q.check) {
        case sale::QuantityCheck::Blank:
        case sale::QuantityCheck::Zero:
            msg.infoBox(Lgn(302), Lgn(q.check == sale::QuantityCheck::Blank ? 473 : 474));
            setQuantityColour("red");
            Edit[2]->setFocus();
            return;
        case sale::QuantityCheck::NotNumber:
            msg.dialog(Lgn(0), Lgn(476), DlgType::Error, BtnOK);
            setQuantityColour("red");
            Edit[2]->setFocus();
            return;
        case sale::QuantityCheck::Ok:
            break;
    }
    // A valid quantity is shown in its normalised form. A total is worked out only when the price
    // is active (Radio[3]); otherwise the total and the proposal are cleared.
    Edit[2]->setText(qs(q.shown));
    setQuantityColour("lime");
    if (Radio[3]->isChecked()) {
        showTotal(q.value);
    } else {
        Label[4]->setText("0,00");
        money_->setProposal(std::nullopt, {});
    }
}

// Returns false when the user must correct the price or the quantity, and true when a total is
// shown or there is nothing to propose.
bool TfrmVDir::showTotal(long long quantity) {
    Messages& msg = services_.messages;
    // nullopt when the price box cannot be read as an amount.
    const auto unit = sale::parseCents(Trim(ss(Edit[1]->text())));
    Tariff tariff = money_->tariff();
    if (tariff.empty()) {
        // The unit price alone, as the price box says.
        const sale::Total t = sale::computeTotal(ss(Edit[1]->text()), quantity);
        switch (t.check) {
            case sale::TotalCheck::BlankPrice:
                msg.infoBox(Lgn(302), Lgn(477));
                Edit[1]->setFocus();
                money_->setProposal(std::nullopt, {});
                return false;
            case sale::TotalCheck::ZeroPrice:
                msg.infoBox(Lgn(302), Lgn(478));
                Edit[1]->setFocus();
                money_->setProposal(std::nullopt, {});
                return false;
            case sale::TotalCheck::BadPrice:
                msg.dialog(Lgn(0), Lgn(476), DlgType::Error, BtnOK);
                Edit[1]->setFocus();
                money_->setProposal(std::nullopt, {});
                return false;
            case sale::TotalCheck::Ok:
                break;
        }
        Label[4]->setText(qs(t.amount + Lgn(479)));
        // unit.value_or(0) gives a zero-priced line when the price text passed computeTotal but
        // not parseCents.
        tariff = {TariffLine{1, false, unit.value_or(0)}};
    } else if (unit && *unit > 0 &&
               std::none_of(tariff.begin(), tariff.end(), [](const TariffLine& l) { return l.cards() == 1; })) {
        // The unit price is the tariff's line of one card, unless the tariff has its own.
        tariff.push_back({1, false, *unit});
    }
    // A one-card line added at the unit price lets any quantity be made; for example, a tariff of
    // 6 cards for 10,00 plus a unit price of 2,00 covers 7 cards as 6 + 1. Quantities above
    // kMaxTariffQuantity are not combined at all.
    const auto made =
        quantity <= kMaxTariffQuantity ? cheapestCombination(tariff, static_cast<int>(quantity)) : std::nullopt;
    if (!made) {
        money_->setProposal(std::nullopt, {});
        // When the panel's tariff is empty, the total from computeTotal stays shown with no
        // proposal; otherwise the total is reset and the user is told the quantity cannot be made.
        if (money_->tariff().empty()) return true;  // a price beyond any tariff: shown, nothing proposed
        Label[4]->setText("0,00");
        msg.dialog(Lgn(0), LgnWith(1138, std::to_string(quantity)), DlgType::Information, BtnOK);
        return false;
    }
    Label[4]->setText(qs(sale::formatCents(made->total) + Lgn(479)));
    // The panel receives the proposed total and a text naming the tariff lines used.
    money_->setProposal(made->total, combinationText(tariff, *made));
    return true;
}

// An invalid price turns the box red, resets it to "0,00", reports the error and keeps focus
// there. A valid price is shown normalised and stored in "InfoPrix", which FormShow reloads next
// time.
bool TfrmVDir::checkPrice() {
    const auto price = sale::normalisePrice(ss(Edit[1]->text()));
    if (!price) {
        Edit[1]->setStyleSheet("QLineEdit { background-color: red; color: black; }");
        Edit[1]->setText("0,00");
        services_.messages.dialog(Lgn(0), Lgn(476), DlgType::Error, BtnOK);
        Edit[1]->setFocus();
        return false;
    }
    Edit[1]->setText(qs(*price));
    Edit[1]->setStyleSheet(QString());
    services_.settings.write("InfoPrix", *price);
    return true;
}

void TfrmVDir::reportFailure() {
    services_.messages.dialog(Lgn(0), Lgn(675), DlgType::Error, BtnOK);
}

// Checks run in order (quantity, buyer surname, total, amount, game file, kind) and each failure
// returns before anything is locked or written.
void TfrmVDir::Button1Click() {
    if (running_) return;
    Messages& msg = services_.messages;
    SettingsStore& s = services_.settings;
    const sale::Quantity q = sale::checkQuantity(ss(Edit[2]->text()));
    if (q.check != sale::QuantityCheck::Ok) {
        if (q.check == sale::QuantityCheck::NotNumber)
            msg.dialog(Lgn(0), Lgn(476), DlgType::Error, BtnOK);
        else
            msg.infoBox(Lgn(302), Lgn(q.check == sale::QuantityCheck::Blank ? 473 : 474));
        setQuantityColour("red");
        Edit[2]->setFocus();
        return;
    }
    if (s.read("ActivTit") == "O" && Trim(ss(Edit[3]->text())).empty()) {
        msg.infoBox(Lgn(302), Lgn(475));
        Edit[3]->setFocus();
        return;
    }
    const bool priced = s.read("ActivPrix") == "O";
    if (priced && !showTotal(q.value)) return;
    // What is paid: what the tariff proposes unless typed over; without a price, only what is typed.
    std::optional<Cents> amount = Cents{0};
    // Without a price the amount is 0 unless one was typed; when the panel gives no amount, the
    // sale stops here without a message from this window.
    if (priced || money_->amountTyped()) amount = money_->amount();
    if (!amount) return;

    const std::string path = gamePath();
    if (!isFile(path)) {
        msg.infoBox(Lgn(302), Lgn(313) + "\n" + Lgn(312));
        clearWindow();
        return;
    }
    if (kind_.empty()) {
        msg.plain(Lgn(470));
        clearWindow();
        return;
    }

    sale::SaleFields fields;
    // Edit[5], the third buyer box, goes last in this list; the other boxes keep their order.
    fields.buyer = {ss(Edit[3]->text()), ss(Edit[4]->text()), ss(Edit[6]->text()), ss(Edit[7]->text()),
                    ss(Edit[8]->text()), ss(Edit[9]->text()), ss(Edit[5]->text())};
    fields.withLines = s.read("InfCompA") == "O";
    fields.line1 = ss(Edit[10]->text());
    fields.line2 = ss(Edit[11]->text());
    // Any kind other than "M" counts as an automatic game.
    fields.automaticGame = kind_ != "M";
    fields.dateTime = services_.clock.dateTime();
    // DdeImp is "N" only for print mode "J"; printSold checks the mode again.
    const bool print = s.read("DdeImp") != "N";

    // A reconciliation left pending by an earlier failure is retried before the new sale starts.
    if (reconcilePending_) reconcile();
    // While running_ is set, closing, Escape, cancelling and a second sale are refused. The button
    // and the game list are disabled, because sell pumps events and the user could otherwise act
    // during the sale.
    running_ = true;
    Button1->setEnabled(false);
    ComboBox1->setEnabled(false);
    sale::SaleOutcome outcome;
    bool enough = true, failed = false, declined = false;
    try {
        GameFile game = GameFile::openForReading(path, opener_);
        const std::int64_t count = game.recordCount();
        // Asks for q.value cards in the state the kind needs. Finding fewer means nothing is sold,
        // and the message gives the record count less one, never below 0. When the cards belong to
        // strips, the user must confirm (default No) before the sale goes on.
        const auto candidates = sale::findCandidates(game, sale::wantedState(kind_), static_cast<std::size_t>(q.value));
        if (candidates.size() < static_cast<std::size_t>(q.value)) {
            enough = false;
            game.close();
            msg.dialog(Lgn(0),
                       Lgn(322) + std::to_string(std::max<std::int64_t>(count - 1, 0)) + Lgn(323) + "\n" + Lgn(324),
                       DlgType::Information, BtnOK);
        } else if (const auto strips = print::stripsOf(game, candidates);
                   !strips.empty() && msg.dialog(Lgn(0), print::stripsQuestionText(strips), DlgType::Warning,
                                                 BtnYes | BtnNo, BtnNo) != ResYes) {
            // Sold one by one, cards of a strip would no longer go out with it: nothing is sold.
            declined = true;
            game.close();
        } else {
            // The game file is closed before selling, so the store opens it on its own.
            game.close();
            sale::SaleOrder order;
            order.cards = candidates;
            order.fields = fields;
            order.desk = money_->desk();
            order.payment = money_->payment();
            order.amount = *amount;
            order.proposed = priced ? money_->proposal() : std::nullopt;
            // The tariff is extended just as in showTotal, so the lines recorded for the takings
            // are the ones the proposal was made of.
            if (order.proposed) {
                // The lines the proposal was made of, for the takings per tariff line.
                Tariff tariff = money_->tariff();
                const auto unit = sale::parseCents(Trim(ss(Edit[1]->text())));
                if (unit && *unit > 0 &&
                    std::none_of(tariff.begin(), tariff.end(), [](const TariffLine& l) { return l.cards() == 1; }))
                    tariff.push_back({1, false, *unit});
                if (const auto made = cheapestCombination(tariff, static_cast<int>(q.value)))
                    for (const TariffUse& u : made->uses) order.lines.push_back({tariff[u.line], u.times});
            }
            // With no store the sale counts as failed; any exception thrown in the block does too.
            if (sale::SalesStore* st = store())
                outcome = st->sell(order, fields.dateTime, distribution::throttledPump(services_.pumpEvents));
            else
                failed = true;
        }
    } catch (const std::exception&) {
        failed = true;
    }
    // The window is unlocked on every path out of the try block.
    running_ = false;
    Button1->setEnabled(true);
    ComboBox1->setEnabled(true);

    if (failed) {
        clearWindow();
        reportFailure();
        return;
    }
    // The outcome is looked at only when selling was actually attempted.
    if (enough && !declined) {
        switch (outcome.status) {
            case sale::SaleOutcome::Status::Sold:
                // The cards and the amount are named, so that the desk can tell the buyer which cards are
                // theirs even when they are not printed.
                msg.infoBox(Lgn(302), Lgn(471) + "\n" + LgnWith(1145, std::to_string(outcome.sale)) + "\n" +
                                          LgnWith(1110, sale::cardListText(outcome.sold)) + "\n" +
                                          LgnWith(1111, moneyWithCurrency(*amount)));
                // Printing happens only after the sale has been recorded and only for cards that
                // were sold.
                if (print && !outcome.sold.empty()) printSold(outcome.sold);
                break;
            case sale::SaleOutcome::Status::LedgerFailed:
                msg.dialog(Lgn(0), LgnWith(1112, gameSalesPath(path)), DlgType::Error, BtnOK);
                break;
            case sale::SaleOutcome::Status::CardsFailed:
                // A failure while writing cards leaves the ledger to be reconciled before the next
                // sale.
                reconcilePending_ = true;
                msg.dialog(Lgn(0), Lgn(1109), DlgType::Error, BtnOK);
                break;
        }
    }
    // The amount to pay stays in view (and for a screen reader) until the next sale is typed.
    clearWindow(enough && !declined);
}

// Mode "J" never prints and mode "D" or an empty mode asks first. Each sold number is read as a
// print line; numbers that do not parse and cards with no line are skipped, while a failure to
// open or read the file reports an error and prints nothing.
void TfrmVDir::printSold(const std::vector<std::string>& sold) {
    Messages& msg = services_.messages;
    const std::string path = gamePath();
    const std::string infImp = services_.settings.read("InfImp");
    if (infImp == "J") return;
    if ((infImp == "D" || infImp.empty()) && msg.dialog(Lgn(0), Lgn(472), DlgType::Custom, BtnYes | BtnNo) != ResYes)
        return;
    if (!isFile(path)) {
        msg.infoBox(Lgn(302), Lgn(313) + "\n" + Lgn(312));
        return;
    }
    std::vector<print::CardPrintLine> lines;
    try {
        GameFile game = GameFile::openForReading(path);
        for (const std::string& number : sold) {
            const auto n = StrToIntOpt(number);
            if (!n) continue;
            if (auto line = print::readCardPrintLine(game, *n)) lines.push_back(std::move(*line));
        }
        game.close();
    } catch (const std::exception&) {
        reportFailure();
        return;
    }

    print::TMainForm preview(services_, this);
    // printerFactory_, when set, replaces the preview's printer access.
    if (printerFactory_) preview.setPrinterAccess(printerFactory_());
    const bool atOnce = infImp == "S";
    // Mode "S" prints at once and needs an installed printer; without one, only a warning is
    // shown, because the sale is already recorded.
    if (atOnce && !preview.printer().printerInstalled()) {
        // The sale is recorded; only the paper is missing.
        msg.dialog(Lgn(0), Lgn(676), DlgType::Warning, BtnOK);
        return;
    }
    print::LayoutEnv env{services_.settings, {}, distribution::throttledPump(services_.pumpEvents)};
    // A 75-ball game uses the layout chosen by CheckBox1; any other game uses the 90-ball layout.
    if (is75Ball(mark75_)) {
        if (CheckBox1->isChecked())
            print::FormCreateGG(preview.surface(), env, lines);
        else
            print::FormCreateBB(preview.surface(), env, lines);
    } else {
        print::FormCreate(preview.surface(), env, lines);
    }
    // previewRunner_, when set, runs the preview instead of the modal exec.
    if (atOnce)
        preview.FilePrintClick();
    else if (previewRunner_)
        previewRunner_(preview);
    else
        preview.exec();
}

// Escape cannot close the window while a sale runs.
void TfrmVDir::reject() {
    if (running_) return;
    QDialog::reject();
}

void TfrmVDir::closeEvent(QCloseEvent* event) {
    // Closing the window is refused while a sale runs.
    if (running_) return event->ignore();
    QDialog::closeEvent(event);
}

}  // namespace qv
