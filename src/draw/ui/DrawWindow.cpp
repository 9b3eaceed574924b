#include "draw/ui/DrawWindow.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>

#include "app/Clock.h"
#include "app/Edition.h"
#include "app/FileDialogs.h"
#include "app/Helpers.h"
#include "app/Messages.h"
#include "app/Paths.h"
#include "app/SettingsStore.h"
#include "app/Shell.h"
#include "app/Sound.h"
#include "app/Startup.h"
#include "app/Texts.h"
#include "app/platform/AccessibleNames.h"
#include "app/platform/QtServices.h"
#include "app/platform/StatusLabel.h"
#include "data/IoError.h"
#include "draw/Announce.h"
#include "draw/CardDrawing.h"
#include "draw/CardLookup.h"
#include "draw/ClaimCheck.h"
#include "draw/DrawBoard.h"
#include "draw/Results.h"
#include "draw/SessionJournal.h"
#include "draw/WinnersLog.h"
#include "draw/ui/ClaimCheckBox.h"
#include "draw/ui/DisplayFont.h"
#include "draw/ui/Flashboard.h"
#include "draw/ui/FollowerQr.h"
#include "draw/ui/FollowerServer.h"
#include "draw/ui/HallDisplay.h"
#include "draw/ui/NumberDisplay.h"
#include "draw/ui/ResultList.h"
#include "print/TablePrint.h"
#include "print/ui/CardPreview.h"
#include "print/ui/TMainForm.h"

namespace qv::draw {

namespace {

// A label that never widens what holds it: its text is shortened to the room it gets.
class ShrinkingLabel : public QLabel {
public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
};
// Rows wrapped to the width of their list: a long line is read whole without scrolling sideways.
class WrappingDelegate : public QStyledItemDelegate {
public:
    explicit WrappingDelegate(QListView* view) : QStyledItemDelegate(view), view_(view) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem o(option);
        o.features |= QStyleOptionViewItem::WrapText;
        o.rect = QRect(0, 0, std::max(40, view_->viewport()->width() - 2), 1 << 20);
        return QStyledItemDelegate::sizeHint(o, index);
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem o(option);
        o.features |= QStyleOptionViewItem::WrapText;
        QStyledItemDelegate::paint(painter, o, index);
    }

private:
    QListView* view_;
};

constexpr int kStepMs = 5;              // animation step
constexpr int kFullScreenPoints = 450;  // full-screen number page
constexpr int kFullScreenWaitMs = 1800;
constexpr int kDrawnColumnWidth = 140;
constexpr int kTestNumber = 21;  // the number the sound test says

// The draw button is disabled while a number is on its way, yet keeps the focus meanwhile: the focus
// does not wander to the flashboard and back at every number, and a screen reader stays on the button.
class DrawButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    bool focusNextPrevChild(bool next) override { return !isEnabled() || QPushButton::focusNextPrevChild(next); }
};

QPushButton* button(QWidget* parent, const char* name) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QRadioButton* radio(QWidget* parent, const char* name) {
    auto* r = new QRadioButton(parent);
    r->setObjectName(name);
    return r;
}

QGroupBox* group(QWidget* parent, const char* name) {
    auto* g = new QGroupBox(parent);
    g->setObjectName(name);
    return g;
}
}  // namespace

DrawWindow::DrawWindow(BallKind kind, Services& services, QWidget* parent)
    : QDialog(parent),
      services_(services),
      kind_(kind),
      session_(std::make_unique<DrawSession>(kind, services)),
      autoCall_(services.clock) {
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowMinMaxButtonsHint);
    setModal(true);
    previewRunner_ = [](print::TMainForm& form) { form.exec(); };
    session_->addListener(this);
}

DrawWindow::~DrawWindow() {
    phones_.reset();
    delete hall_;  // it follows the session, which goes before the window's children
    hall_ = nullptr;
    services_.sound.stop();
}

void DrawWindow::build() {
    const DrawKeys& keys = drawKeys(kind_);
    pages_ = new QStackedWidget(this);
    pages_->setObjectName("PageControl1");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(pages_);

    // ---- Main page ------------------------------------------------------------------------------
    pageMain_ = new QWidget(pages_);
    pageMain_->setObjectName("TabSheet1");
    auto* mainLayout = new QVBoxLayout(pageMain_);
    mainLayout->setContentsMargins(4, 4, 4, 4);
    splitter_ = new QSplitter(Qt::Horizontal, pageMain_);
    splitter_->setObjectName("Splitter1");
    splitter_->setChildrenCollapsible(false);

    // Left column: heading and drawn numbers.
    auto* left = new QSplitter(Qt::Vertical, splitter_);
    left->setObjectName("Splitter2");
    left->setChildrenCollapsible(false);
    drawnTitle_ = new QLabel(left);
    drawnTitle_->setObjectName("LblTires");
    QFont bold = drawnTitle_->font();
    bold.setBold(true);
    drawnTitle_->setFont(bold);
    drawnTitle_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    drawnList_ = new QListView(left);
    drawnList_->setObjectName("LbTires");
    drawnList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lists are read while the engine rebuilds them (events are processed meanwhile): every read
    // is bounded by the list's current size.
    drawnModel_ = new TextListModel([this] { return engine() ? engine()->DrawnNumbers().size() : 0; },
                                    [this](std::size_t i) {
                                        if (!engine()) return std::string();
                                        const auto& d = engine()->DrawnNumbers();
                                        return i < d.size() ? d[i] : std::string();
                                    },
                                    this);
    drawnList_->setModel(drawnModel_);
    drawnList_->setUniformItemSizes(true);
    QFont listFont = drawnList_->font();
    listFont.setPointSize(14);
    listFont.setBold(true);
    drawnList_->setFont(listFont);
    drawnTitle_->setBuddy(drawnList_);
    left->addWidget(drawnTitle_);
    left->addWidget(drawnList_);
    left->setStretchFactor(1, 1);

    // Centre column: the flashboard panel.
    panel3_ = new QWidget(splitter_);
    panel3_->setObjectName("Panel3");
    panel3_->installEventFilter(this);
    board_ = new Flashboard(kind_, panel3_);
    board_->setObjectName("StrGrdTir");
    connect(board_, &Flashboard::numberChosen, this, &DrawWindow::PickNumber);
    connect(board_, &Flashboard::numberKeyed, this, &DrawWindow::PickNumberByKey);
    btnFullBoard_ = button(panel3_, "BtnPleinEcran");
    btnPlus_ = button(panel3_, "BtnPlus");
    btnPlus_->setText("+");
    btnMinus_ = button(panel3_, "BtnMoins");
    btnMinus_->setText("--");
    connect(btnFullBoard_, &QPushButton::clicked, this, &DrawWindow::openFullBoard);
    connect(btnPlus_, &QPushButton::clicked, this, [this] { changeBoardFont(1); });
    connect(btnMinus_, &QPushButton::clicked, this, [this] { changeBoardFont(-1); });
    // The panel places its children itself (RedimStrGrd): the board sized from the panel, the
    // buttons under it, the card preview in the rest.
    boardStrip_ = new QWidget(panel3_);
    boardStrip_->setObjectName("Panel6");
    auto* boardButtons = new QHBoxLayout(boardStrip_);
    boardButtons->setContentsMargins(0, 0, 0, 0);
    boardButtons->setSpacing(2);  // the panel is at its narrowest when the right column is at its widest
    boardButtons->addWidget(btnFullBoard_, 1);
    addBoardButtons(boardButtons);
    // A window's own buttons take the room left: their texts are the longer ones.
    if (boardButtons->count() > 1) boardButtons->setStretchFactor(btnFullBoard_, 0);
    boardButtons->addWidget(btnPlus_);
    boardButtons->addWidget(btnMinus_);
    preview_ = new print::CardPreview(panel3_);
    preview_->setObjectName("CardPreview");
    panel3_->setMinimumSize(200, 250);

    // Right column: number display, settings, last number and count, exit.
    auto* right = new QWidget(splitter_);
    right->setObjectName("Panel4");
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(2);  // a full column: every pixel goes to its groups
    display_ = new NumberDisplay(QColor(255, 255, 0), right);
    display_->setObjectName("LblNum");
    rightLayout->addWidget(display_, 1);

    gbDisplay_ = group(right, "GbAffichage");
    gbAnim_ = group(gbDisplay_, "GbAnim");
    rbAnimYes_ = radio(gbAnim_, "RbAnimOui");
    rbAnimNo_ = radio(gbAnim_, "RbAnimNon");
    gbFull_ = group(gbDisplay_, "GbPlein");
    rbFullYes_ = radio(gbFull_, "RbPleinOui");
    rbFullNo_ = radio(gbFull_, "RbPleinNon");
    gbSoundAnim_ = group(right, "GbSonAnim");
    gbSound_ = group(gbSoundAnim_, "GbSon");
    rbSoundYes_ = radio(gbSound_, "RbSonOui");
    rbSoundNo_ = radio(gbSound_, "RbSonNon");
    btnSoundChoice_ = button(gbSound_, "BtnSonChoix");
    btnSoundChoice_->setText("<)");
    soundList_ = new QComboBox(gbSound_);
    soundList_->setObjectName("CbSons");
    soundList_->setEditable(false);
    soundList_->hide();
    btnSoundBack_ = button(gbSound_, "BtnSonRetour");
    btnSoundBack_->hide();
    btnSoundTest_ = button(gbSoundAnim_, "BtnSonTest");
    gbVoice_ = group(gbSoundAnim_, "GbLect");
    rbVoiceYes_ = radio(gbVoice_, "RbLectOui");
    rbVoiceNo_ = radio(gbVoice_, "RbLectNon");
    const auto pairBox = [](QGroupBox* g, QRadioButton* a, QRadioButton* b) {
        auto* l = new QHBoxLayout(g);
        l->setContentsMargins(4, 2, 4, 2);
        l->addWidget(a);
        l->addWidget(b);
        auto* buttons = new QButtonGroup(g);
        buttons->addButton(a);
        buttons->addButton(b);
        return l;
    };
    pairBox(gbAnim_, rbAnimYes_, rbAnimNo_);
    pairBox(gbFull_, rbFullYes_, rbFullNo_);
    QHBoxLayout* soundRow = pairBox(gbSound_, rbSoundYes_, rbSoundNo_);
    soundRow->addWidget(btnSoundChoice_);
    soundRow->addWidget(soundList_, 1);
    soundRow->addWidget(btnSoundBack_);
    pairBox(gbVoice_, rbVoiceYes_, rbVoiceNo_);
    auto* displayRow = new QHBoxLayout(gbDisplay_);
    displayRow->setContentsMargins(4, 2, 4, 2);
    displayRow->addWidget(gbAnim_);
    displayRow->addWidget(gbFull_);
    // The sound test beside the two choices: a row of its own would take height the column has not.
    auto* soundAnimGrid = new QGridLayout(gbSoundAnim_);
    soundAnimGrid->setContentsMargins(4, 2, 4, 2);
    soundAnimGrid->setHorizontalSpacing(2);
    soundAnimGrid->addWidget(gbSound_, 0, 0);
    soundAnimGrid->addWidget(gbVoice_, 0, 1);
    soundAnimGrid->setColumnStretch(0, 1);
    soundAnimGrid->addWidget(btnSoundTest_, 0, 2, Qt::AlignBottom);
    // The settings keep the height their controls need; the number display and the claim tabs share
    // what is left.
    for (QGroupBox* g : {gbDisplay_, gbSoundAnim_}) g->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    rightLayout->addWidget(gbDisplay_);
    rightLayout->addWidget(gbSoundAnim_);
    // The claim check and the winners share one place: a tab each, the part and stage being played
    // beside the tabs (the column has no height to spare for both).
    claimTabs_ = new QTabWidget(right);
    claimTabs_->setObjectName("TabClaim");
    claimBox_ = new ClaimCheckBox(claimTabs_);
    claimBox_->setTitleShown(false);
    claimTabs_->addTab(claimBox_, QString());
    connect(claimBox_, &ClaimCheckBox::checkRequested, this, &DrawWindow::CheckClaim);
    connect(claimBox_, &ClaimCheckBox::entryEdited, this, &DrawWindow::claimEdited);
    connect(claimBox_, &ClaimCheckBox::confirmRequested, this, &DrawWindow::ConfirmClaim);
    connect(claimBox_, &ClaimCheckBox::rejectRequested, this, &DrawWindow::RejectClaim);
    gbWinners_ = new QWidget(claimTabs_);
    gbWinners_->setObjectName("GbWinners");
    playing_ = new ShrinkingLabel(claimTabs_);
    playing_->setObjectName("LblPlaying");
    playing_->setContentsMargins(6, 0, 4, 0);
    QFont playingFont = playing_->font();
    playingFont.setBold(true);
    playing_->setFont(playingFont);
    claimTabs_->setCornerWidget(playing_, Qt::TopRightCorner);
    claimTabs_->installEventFilter(this);
    winnersTitle_ = new QLabel(gbWinners_);
    winnersTitle_->setObjectName("LblWinners");
    winnersList_ = new QListView(gbWinners_);
    winnersList_->setObjectName("LbWinners");
    winnersList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Each entry wrapped to the list's width; at least two lines of it in view.
    winnersList_->setWordWrap(true);
    winnersList_->setResizeMode(QListView::Adjust);
    winnersList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    winnersList_->setItemDelegate(new WrappingDelegate(winnersList_));
    winnersModel_ = new TextListModel([this] { return session_->winners().size(); },
                                      [this](std::size_t i) {
                                          const auto& w = session_->winners();
                                          return i < w.size() ? winnerLine(w[i], session_->programme()) : std::string();
                                      },
                                      this);
    winnersList_->setModel(winnersModel_);
    winnersTitle_->setBuddy(winnersList_);
    winnersList_->setMinimumHeight(QFontMetrics(winnersList_->font()).lineSpacing() * 2 + 12);
    btnNextPart_ = button(gbWinners_, "BtnNextPart");
    auto* winnersLayout = new QGridLayout(gbWinners_);
    winnersLayout->setContentsMargins(6, 2, 6, 4);
    winnersLayout->setVerticalSpacing(2);
    winnersLayout->addWidget(winnersTitle_, 0, 0);
    winnersLayout->addWidget(btnNextPart_, 0, 1, Qt::AlignRight);
    winnersLayout->addWidget(winnersList_, 1, 0, 1, 2);
    winnersLayout->setRowStretch(1, 1);
    claimTabs_->addTab(gbWinners_, QString());
    rightLayout->addWidget(claimTabs_, 1);
    connect(btnNextPart_, &QPushButton::clicked, this, &DrawWindow::NextPart);
    gbHall_ = group(right, "GbHall");
    hallScreenLabel_ = new QLabel(gbHall_);
    hallScreenLabel_->setObjectName("LblHallScreen");
    hallScreens_ = new QComboBox(gbHall_);
    hallScreens_->setObjectName("CbHallScreen");
    hallScreenLabel_->setBuddy(hallScreens_);
    btnHall_ = button(gbHall_, "BtnHall");
    // The hall display's screen, and under it the players' screens, whose code the hall display shows.
    auto* hallBox = new QVBoxLayout(gbHall_);
    hallBox->setContentsMargins(6, 2, 6, 4);
    hallBox->setSpacing(2);
    auto* hallRow = new QHBoxLayout;
    hallRow->setContentsMargins(0, 0, 0, 0);
    hallBox->addLayout(hallRow);
    hallRow->addWidget(hallScreenLabel_);
    hallRow->addWidget(hallScreens_, 1);
    hallRow->addWidget(btnHall_);
    gbHall_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    rightLayout->addWidget(gbHall_);
    connect(btnHall_, &QPushButton::clicked, this, &DrawWindow::toggleHallDisplay);
    connect(hallScreens_, &QComboBox::activated, this, [this](int index) {
        services_.settings.write(kHallScreenKey, ss(hallScreens_->itemData(index).toString()));
        if (hall_ && hall_->isVisible()) openHallDisplay();
    });
    gbPhones_ = new QWidget(gbHall_);
    gbPhones_->setObjectName("GbPhones");
    cbPhones_ = new QCheckBox(gbPhones_);
    cbPhones_->setObjectName("CbPhones");
    phonesNetLabel_ = new QLabel(gbPhones_);
    phonesNetLabel_->setObjectName("LblPhonesNet");
    phonesNets_ = new QComboBox(gbPhones_);
    phonesNets_->setObjectName("CbPhonesNet");
    phonesNetLabel_->setBuddy(phonesNets_);
    phonesPortLabel_ = new QLabel(gbPhones_);
    phonesPortLabel_->setObjectName("LblPhonesPort");
    phonesPort_ = new QSpinBox(gbPhones_);
    phonesPort_->setObjectName("SePhonesPort");
    phonesPort_->setRange(1, 65535);
    phonesPort_->setKeyboardTracking(false);
    phonesPortLabel_->setBuddy(phonesPort_);
    phonesAddress_ = new QLabel(gbPhones_);
    phonesAddress_->setObjectName("LblPhonesAddress");
    phonesAddress_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    phonesQr_ = new FollowerQr(gbPhones_);
    phonesQr_->setObjectName("ImgPhonesQr");
    // Two pixels a module where the column has the room, one where it has not.
    phonesQr_->setFixedWidth(68);
    phonesQr_->setMinimumHeight(34);
    phonesQr_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    phonesCount_ = new QLabel(gbPhones_);
    phonesCount_->setObjectName("LblPhonesCount");
    // Compact: the switch, the interface and the port on one line; once on, the address and the count
    // under them, the code at the right.
    auto* phonesGrid = new QGridLayout(gbPhones_);
    phonesGrid->setContentsMargins(0, 0, 0, 0);
    phonesGrid->setVerticalSpacing(2);
    phonesGrid->addWidget(cbPhones_, 0, 0);
    phonesGrid->addWidget(phonesNetLabel_, 0, 1);
    phonesGrid->addWidget(phonesNets_, 0, 2);
    phonesGrid->addWidget(phonesPortLabel_, 0, 3);
    phonesGrid->addWidget(phonesPort_, 0, 4);
    phonesGrid->addWidget(phonesAddress_, 1, 0, 1, 3);
    phonesGrid->addWidget(phonesCount_, 1, 3, 1, 2, Qt::AlignRight);
    phonesGrid->addWidget(phonesQr_, 0, 5, 2, 1);
    phonesGrid->setColumnStretch(2, 1);
    hallBox->addWidget(gbPhones_);
    connect(cbPhones_, &QCheckBox::toggled, this, &DrawWindow::setPhonesOn);
    connect(phonesNets_, &QComboBox::activated, this, [this](int index) {
        services_.settings.write(kPhonesInterfaceKey, ss(phonesNets_->itemData(index).toString()));
        if (phones_) setPhonesOn(true);  // again, on the interface chosen
    });
    connect(phonesPort_, &QSpinBox::valueChanged, this, [this](int port) {
        if (port == followerPort(services_.settings.readOr(kPhonesPortKey))) return;
        services_.settings.write(kPhonesPortKey, std::to_string(port));
        if (phones_) setPhonesOn(true);
    });
    interfaces_ = [] { return networkInterfaces(); };
    auto* hallKey = new QShortcut(QKeySequence(Qt::Key_F8), this);
    connect(hallKey, &QShortcut::activated, this, &DrawWindow::toggleHallDisplay);
    screens_ = [] {
        std::vector<ScreenInfo> out;
        for (QScreen* s : QGuiApplication::screens())
            out.push_back({ss(s->name()), s->geometry().width(), s->geometry().height()});
        return out;
    };
    // F5 or Ctrl+D brings the focus back to the draw button from anywhere in the window.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_D)}) {
        auto* drawKey = new QShortcut(keys, this);
        connect(drawKey, &QShortcut::activated, this, &DrawWindow::focusDrawButton);
    }
    auto* claimKey = new QShortcut(QKeySequence(Qt::Key_F6), this);
    connect(claimKey, &QShortcut::activated, this, [this] {
        pages_->setCurrentWidget(pageMain_);
        claimTabs_->setCurrentWidget(claimBox_);
        claimBox_->focusEntry();
    });
    bindChoice(rbAnimYes_, rbAnimNo_, keys.animation);
    bindChoice(rbFullYes_, rbFullNo_, keys.fullScreen);
    bindChoice(rbSoundYes_, rbSoundNo_, keys.drumRoll);
    bindChoice(rbVoiceYes_, rbVoiceNo_, keys.voice);
    connect(btnSoundChoice_, &QPushButton::clicked, this, &DrawWindow::enterSoundChoice);
    connect(btnSoundBack_, &QPushButton::clicked, this, &DrawWindow::leaveSoundChoice);
    connect(btnSoundTest_, &QPushButton::clicked, this, &DrawWindow::testSound);
    // A sound switched on during the session on a machine that cannot play it: say so (once).
    for (QRadioButton* on : {rbSoundYes_, rbVoiceYes_})
        connect(on, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked && isVisible()) tellSilence();
        });
    connect(soundList_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) services_.settings.write(drawKeys(kind_).sound, ss(soundList_->itemText(i)));
    });

    auto* figures = new QGridLayout;
    lastCaption_ = new QLabel(right);
    lastCaption_->setObjectName("LblDernierCap");
    lastValue_ = new StatusLabel(right);
    lastValue_->setObjectName("LblDernier");
    countCaption_ = new QLabel(right);
    countCaption_->setObjectName("LblNbTirsCap");
    countValue_ = new QLabel(right);
    countValue_->setObjectName("LblNbTirs");
    QFont figureFont = lastValue_->font();
    figureFont.setPointSize(16);
    figureFont.setBold(true);
    // The last number in the displays' face, where the letter O and the digit 0 differ.
    QFont lastFont = displayFont(16);
    lastValue_->setFont(lastFont);
    countValue_->setFont(figureFont);
    // Fixed sizes: a new number changes their texts without laying the window out again.
    for (QLabel* l : {static_cast<QLabel*>(lastValue_), countValue_}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFixedSize(QFontMetrics(l->font()).horizontalAdvance("W888") + 6, QFontMetrics(l->font()).height() + 4);
    }
    figures->addWidget(lastCaption_, 0, 0);
    figures->addWidget(lastValue_, 0, 1);
    figures->addWidget(countCaption_, 1, 0);
    figures->addWidget(countValue_, 1, 1);
    figures->setColumnStretch(0, 1);
    rightLayout->addLayout(figures);
    btnExit_ = button(right, "BtnQuitter");
    connect(btnExit_, &QPushButton::clicked, this, &DrawWindow::reject);
    rightLayout->addWidget(btnExit_);

    splitter_->addWidget(left);
    splitter_->addWidget(panel3_);
    splitter_->addWidget(right);
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 0);
    splitter_->setStretchFactor(2, 1);
    connect(splitter_, &QSplitter::splitterMoved, this, [this] { RedimStrGrd(); });
    mainLayout->addWidget(splitter_, 1);

    // Bottom strip: the window's result groups, the results group, the draw button.
    auto* strip = new QHBoxLayout;
    buildResults(strip);
    gbResults_ = group(pageMain_, "GbResultats");
    QFont resultsFont = gbResults_->font();
    resultsFont.setBold(true);
    resultsFont.setUnderline(true);
    gbResults_->setFont(resultsFont);
    btnShow_ = button(gbResults_, "BtnAfficher");
    btnHide_ = button(gbResults_, "BtnMasquer");
    for (QPushButton* b : {btnShow_, btnHide_}) {
        QFont f = b->font();
        f.setUnderline(false);
        f.setBold(false);
        b->setFont(f);
    }
    auto* resultsLayout = new QVBoxLayout(gbResults_);
    resultsLayout->addWidget(btnShow_);
    resultsLayout->addWidget(btnHide_);
    connect(btnShow_, &QPushButton::clicked, this, [this] { chooseResultsShown(true); });
    connect(btnHide_, &QPushButton::clicked, this, [this] { chooseResultsShown(false); });
    strip->addWidget(gbResults_);
    // Auto-call, beside the draw button it presses.
    gbAutoCall_ = group(pageMain_, "GbAutoCall");
    btnAutoCall_ = button(gbAutoCall_, "BtnAutoCall");
    btnAutoCall_->setCheckable(true);
    autoSecondsLabel_ = new QLabel(gbAutoCall_);
    autoSecondsLabel_->setObjectName("LblAutoCallSeconds");
    autoSeconds_ = new QSpinBox(gbAutoCall_);
    autoSeconds_->setObjectName("SpinAutoCall");
    autoSeconds_->setRange(AutoCall::kMinSeconds, AutoCall::kMaxSeconds);
    autoSecondsLabel_->setBuddy(autoSeconds_);
    autoStatus_ = new QLabel(gbAutoCall_);
    autoStatus_->setObjectName("LblAutoCall");
    autoStatus_->setWordWrap(true);
    // Room for the longest status on two lines, without widening the strip.
    autoStatus_->setFixedWidth(QFontMetrics(autoStatus_->font()).averageCharWidth() * 22);
    auto* autoLayout = new QGridLayout(gbAutoCall_);
    autoLayout->setContentsMargins(4, 4, 4, 4);
    autoLayout->addWidget(btnAutoCall_, 0, 0, 1, 2);
    autoLayout->addWidget(autoSecondsLabel_, 1, 0, Qt::AlignRight);
    autoLayout->addWidget(autoSeconds_, 1, 1);
    autoLayout->addWidget(autoStatus_, 2, 0, 1, 2);
    autoLayout->setRowStretch(2, 1);
    strip->addWidget(gbAutoCall_);
    autoTimer_ = new QTimer(this);
    autoTimer_->setInterval(kAutoCallPollMs);
    connect(autoTimer_, &QTimer::timeout, this, &DrawWindow::AutoCallTick);
    // Toggled however it is (a click, Space, a screen reader's toggle): auto-call follows.
    connect(btnAutoCall_, &QPushButton::toggled, this, [this](bool on) {
        if (on != autoCall_.running()) ToggleAutoCall();
    });
    auto* autoKey = new QShortcut(QKeySequence(Qt::Key_F7), this);
    connect(autoKey, &QShortcut::activated, this, &DrawWindow::ToggleAutoCall);
    connect(autoSeconds_, &QSpinBox::valueChanged, this, [this](int seconds) {
        autoCall_.setSeconds(seconds);
        services_.settings.write(drawKeys(kind_).autoCall, std::to_string(autoCall_.seconds()));
        showAutoCall();
    });
    btnDraw_ = new DrawButton(pageMain_);
    btnDraw_->setObjectName("BtnTirer");
    btnDraw_->setAutoDefault(false);
    QFont drawFont = btnDraw_->font();
    drawFont.setBold(true);
    drawFont.setPointSize(drawFont.pointSize() + 2);
    btnDraw_->setFont(drawFont);
    btnDraw_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    btnDraw_->setMinimumHeight(90);
    connect(btnDraw_, &QPushButton::clicked, this, &DrawWindow::DrawNumber);
    btnDraw_->installEventFilter(this);  // one press, one number: see eventFilter
    strip->addWidget(btnDraw_, 1);
    mainLayout->addLayout(strip);
    pages_->addWidget(pageMain_);

    // ---- Full-screen number page ----------------------------------------------------------------
    pageNumber_ = new QWidget(pages_);
    pageNumber_->setObjectName("TabSheet2");
    auto* numberLayout = new QVBoxLayout(pageNumber_);
    numberLayout->setContentsMargins(0, 0, 0, 0);
    displayFull_ = new NumberDisplay(QColor(0, 255, 0), pageNumber_);
    displayFull_->setObjectName("LblNumPE");
    displayFull_->setPointSize(kFullScreenPoints);
    numberLayout->addWidget(displayFull_);
    pages_->addWidget(pageNumber_);
    connect(display_, &NumberDisplay::finished, this, &DrawWindow::MajCtrlTir);
    connect(displayFull_, &NumberDisplay::finished, this, &DrawWindow::MajCtrlTir);
    // The hall display shows what the display of the last number shows, its animation included.
    shownDisplay_ = display_;
    for (NumberDisplay* d : {display_, displayFull_})
        connect(d, &NumberDisplay::textShown, this, [this, d](const QString& text) {
            if (hall_ && d == shownDisplay_) hall_->showFrame(text, d->running());
        });

    // ---- Full-screen flashboard page ------------------------------------------------------------
    pageBoard_ = new QWidget(pages_);
    pageBoard_->setObjectName("TabSheet3");
    auto* boardLayout = new QVBoxLayout(pageBoard_);
    boardPanel2_ = new QWidget(pageBoard_);
    boardPanel2_->setObjectName("Panel5");
    boardPanel2_->installEventFilter(this);
    board2_ = new Flashboard(kind_, boardPanel2_);
    board2_->setObjectName("StrGrdTir2");
    board2_->setPicking(false);
    board2_->setPixelHeight(kind_ == BallKind::Ninety ? 51 : 48);
    btnBack_ = button(pageBoard_, "BtnRetour");
    btnBack_->setMinimumHeight(40);
    connect(btnBack_, &QPushButton::clicked, this, [this] { pages_->setCurrentWidget(pageMain_); });
    boardLayout->addWidget(boardPanel2_, 1);
    boardLayout->addWidget(btnBack_);
    pages_->addWidget(pageBoard_);
    pages_->setCurrentWidget(pageMain_);

    setTabOrder(btnDraw_, board_);
    // The buttons under the board are reached in their order on screen.
    QWidget* previous = nullptr;
    for (int i = 0; i < boardButtons->count(); ++i)
        if (QWidget* w = boardButtons->itemAt(i)->widget()) {
            if (previous) setTabOrder(previous, w);
            previous = w;
        }
}

// ---- Session -----------------------------------------------------------------------------------

bool DrawWindow::startSession(const DrawRequest& request) {
    if (!session_->start(request)) return false;
    // The players' screens come back on when they were on last time.
    if (!phones_ && services_.settings.readYesNo(kPhonesKey).value_or(false)) setPhonesOn(true);
    if (isVisible()) Onshowfrm();
    return true;
}

// A session began or was resumed: every part of the window reads it again.
void DrawWindow::sessionStarted(bool resumed) {
    const DrawEngine& e = *engine();
    claimBox_->clear();
    silenceTold_ = false;
    preview_->clearCard();
    sessionBegun();
    refreshResults();
    // The winner lists as the organiser left them in the last session.
    showResults(services_.settings.readYesNo(drawKeys(kind_).results).value_or(false));
    drawnModel_->reset();
    countValue_->setText(QString::number(e.DrawnNumbers().size()));
    lastValue_->setText(qs(e.LastLabel()));
    board_->paintCells(e.DrawnNumbers(), e.LastLabel());
    board2_->paintCells(e.DrawnNumbers(), e.LastLabel());
    // The number displays show the last number of what is being played: none yet in a new session
    // or a new part, also on the hall display, which copies the operator's.
    shownDisplay_ = display_;
    displayFull_->setText(qs(displayPlaceholder(kind_, true)));
    display_->setText(qs(e.LastNumber() > 0 ? displayText(kind_, e.LastNumber()) : displayPlaceholder(kind_, false)));
    if (hall_) hall_->showFrame(display_->text(), false);
    winnersModel_->reset();
    showPlaying();
    if (hall_) hall_->refresh();
    // A resumed session: the hall display that was open when the session stopped comes back.
    reopenHall_ = resumed && services_.settings.readYesNo(kHallOpenKey).value_or(false);
    if (reopenHall_ && isVisible()) QTimer::singleShot(0, this, [this] { reopenHallDisplay(); });
    // A new session or the next part: auto-call waits for the operator.
    autoCall_.pause();
    autoCallPaused_ = false;
    autoTimer_->stop();
    showAutoCall();
}

void DrawWindow::winnersChanged() {
    winnersModel_->reset();
    winnersList_->scrollToBottom();
    showPlaying();
    // A new winner is shown at once, unless the operator is checking a claim.
    if (!session_->claimOpen()) claimTabs_->setCurrentWidget(gbWinners_);
}

// The part and stage being played; the next part is offered once the part has a winner.
void DrawWindow::showPlaying() {
    // Beside the tabs, shortened to the room they leave; the whole text in its tooltip and for
    // screen readers.
    const QString text = qs(session_->playingText());
    const int room = std::max(40, claimTabs_->width() - claimTabs_->tabBar()->sizeHint().width() - 16);
    playing_->setText(
        QFontMetrics(playing_->font()).elidedText(qs(session_->playingText(false)), Qt::ElideRight, room - 10));
    playing_->setToolTip(text);
    playing_->setAccessibleName(text);
    btnNextPart_->setVisible(session_->programme().parts.size() > 1);
    btnNextPart_->setEnabled(session_->hasNextPart() && !processing());
}

void DrawWindow::countChanged(int count) {
    countValue_->setText(QString::number(count));
}

void DrawWindow::numberCalled(int number) {
    AffichageLbRes(number);
}

int DrawWindow::runSession(const DrawRequest& request) {
    if (!startSession(request)) return QDialog::Rejected;
    return exec();
}

// ---- Showing -----------------------------------------------------------------------------------

void DrawWindow::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) Onshowfrm();
    QDialog::showEvent(event);
}

void DrawWindow::Onshowfrm() {
    const DrawKeys& keys = drawKeys(kind_);
    SettingsStore& settings = services_.settings;
    setWindowTitle(qs(Lgn(200)));
    drawnTitle_->setText(qs(Lgn(201)));
    drawnList_->setAccessibleName(qs(Lgn(201)));
    board2_->setAccessibleName(qs(Lgn(680)) + " (" + qs(Lgn(207)) + ")");  // the full-screen one
    btnFullBoard_->setText(qs(Lgn(207)));
    btnPlus_->setToolTip(qs(Lgn(208)));
    btnMinus_->setToolTip(qs(Lgn(208)));
    btnPlus_->setAccessibleName(qs(Lgn(208)) + " (+)");
    btnMinus_->setAccessibleName(qs(Lgn(208)) + " (-)");
    gbResults_->setTitle(qs(Lgn(209)));
    btnShow_->setText(showButtonText());
    btnHide_->setText(qs(Lgn(211)));
    gbDisplay_->setTitle(qs(Lgn(212)));
    gbAnim_->setTitle(qs(Lgn(213)));
    rbAnimYes_->setText(qs(Lgn(214)));
    rbAnimNo_->setText(qs(Lgn(215)));
    gbFull_->setTitle(qs(Lgn(216)));
    rbFullYes_->setText(qs(Lgn(217)));
    rbFullNo_->setText(qs(Lgn(218)));
    gbSoundAnim_->setTitle(qs(Lgn(219)));
    gbSound_->setTitle(qs(Lgn(220)));
    rbSoundYes_->setText(qs(Lgn(217)));
    rbSoundNo_->setText(qs(Lgn(218)));
    rbSoundYes_->setToolTip(qs(Lgn(637)));
    btnSoundChoice_->setToolTip(qs(Lgn(465)));
    btnSoundChoice_->setAccessibleName(qs(Lgn(465)));
    btnSoundBack_->setText(qs(Lgn(221)));
    btnSoundTest_->setText(qs(Lgn(850)));
    btnSoundTest_->setToolTip(qs(Lgn(851)));
    btnSoundTest_->setAccessibleDescription(qs(Lgn(851)));
    soundList_->setAccessibleName(qs(Lgn(465)));
    gbVoice_->setTitle(qs(Lgn(222)));
    rbVoiceYes_->setText(qs(Lgn(217)));
    rbVoiceNo_->setText(qs(Lgn(218)));
    lastCaption_->setText(qs(Lgn(223)));
    lastValue_->setAccessibleDescription(qs(Lgn(223)).remove(QLatin1Char('>')).trimmed());
    countCaption_->setText(qs(Lgn(224)));
    btnExit_->setText(qs(Lgn(225)));
    btnBack_->setText(qs(Lgn(227)));
    MajCaptionB();
    claimBox_->retranslate();
    claimTabs_->setTabText(0, qs(Lgn(656)));
    claimTabs_->setTabText(1, qs(Lgn(961)));
    winnersTitle_->setText(qs(Lgn(961)) + ":");
    winnersList_->setAccessibleName(qs(Lgn(961)));
    btnNextPart_->setText(qs(Lgn(976)));
    showPlaying();
    btnAutoCall_->setText(qs(Lgn(870)));
    btnAutoCall_->setToolTip(qs(Lgn(871)));
    btnAutoCall_->setAccessibleDescription(qs(Lgn(871)));
    autoSecondsLabel_->setText(qs(Lgn(872)));
    autoSeconds_->setSuffix(qs(Lgn(878)));
    autoSeconds_->setToolTip(qs(Lgn(879)));
    autoSeconds_->setAccessibleDescription(qs(Lgn(879)));
    {
        const QSignalBlocker block(autoSeconds_);
        autoSeconds_->setValue(AutoCall::storedSeconds(settings.readOr(keys.autoCall)));
    }
    autoCall_.setSeconds(autoSeconds_->value());
    showAutoCall();
    fillHallScreens();
    fillInterfaces();
    showPhones();
    btnDraw_->setText(drawButtonText());
    btnDraw_->setToolTip(qs(Lgn(1170)));
    leaveSoundChoice();
    gbSound_->setTitle(qs(Lgn(220)));
    for (QGroupBox* question : {gbAnim_, gbFull_, gbSound_, gbVoice_}) nameChoicesByQuestion(question);

    // Sizes: window, flashboard panel, flashboard font.
    sizesReady_ = false;
    const int panelWidth = storedSize(settings.readOr(keys.panel), std::stoi(settingDefault(keys.panel)), 100, 20000);
    const int width = storedSize(settings.readOr(keys.width), std::stoi(settingDefault(keys.width)), 300, 20000);
    const int height = storedSize(settings.readOr(keys.height), std::stoi(settingDefault(keys.height)), 200, 20000);
    boardFont_ = storedSize(settings.readOr(keys.boardFont), 18, kMinBoardFont, kMaxBoardFont);
    board_->setPointSize(boardFont_);
    btnPlus_->setEnabled(boardFont_ < kMaxBoardFont);
    btnMinus_->setEnabled(boardFont_ > kMinBoardFont);
    resize(width, height);
    if (QWidget* p = parentWidget(); p && p->isVisible()) {
        const QRect g = p->window()->frameGeometry();
        move(g.center() - QPoint(width / 2, height / 2));
    }
    if (layout()) layout()->activate();
    pageMain_->layout()->activate();
    const int handles = splitter_->handleWidth() * 2;
    const int total = splitter_->width() - handles;
    const int rest = std::max(1, total - kDrawnColumnWidth - panelWidth);
    splitter_->setSizes({kDrawnColumnWidth, panelWidth, rest});

    // The four choices, stored as they are set.
    setChoice(rbSoundYes_, rbSoundNo_, keys.drumRoll);
    setChoice(rbVoiceYes_, rbVoiceNo_, keys.voice);
    setChoice(rbAnimYes_, rbAnimNo_, keys.animation);
    setChoice(rbFullYes_, rbFullNo_, keys.fullScreen);

    pages_->setCurrentWidget(pageMain_);
    display_->setPointSize(displayPointSize());
    if (!processing()) {
        display_->setText(qs(displayPlaceholder(kind_, false)));
        if (engine() && engine()->LastNumber() > 0) display_->setText(qs(displayText(kind_, engine()->LastNumber())));
    }
    btnDraw_->setEnabled(!processing());
    btnFullBoard_->setEnabled(!processing());
    sizesReady_ = true;
    RedimStrGrd();
    // Sounds chosen on a machine without an audio output: said once the window is up.
    QTimer::singleShot(0, this, [this] {
        if (choice(drawKeys(kind_).voice) || (choice(drawKeys(kind_).animation) && choice(drawKeys(kind_).drumRoll)))
            tellSilence();
    });
    btnDraw_->setFocus();  // Space draws a number
    if (reopenHall_) QTimer::singleShot(0, this, [this] { reopenHallDisplay(); });
}

void DrawWindow::reopenHallDisplay() {
    if (!reopenHall_ || !isVisible()) return;
    reopenHall_ = false;
    if (!hall_ || !hall_->isVisible()) openHallDisplay();
    fillHallScreens();
}

void DrawWindow::bindChoice(QRadioButton* yes, QRadioButton* no, const char* key) {
    connect(yes, &QRadioButton::toggled, this, [this, key](bool on) {
        if (on) services_.settings.writeYesNo(key, true);
    });
    connect(no, &QRadioButton::toggled, this, [this, key](bool on) {
        if (on) services_.settings.writeYesNo(key, false);
    });
}

void DrawWindow::setChoice(QRadioButton* yes, QRadioButton* no, const char* key) {
    const bool on = services_.settings.readYesNo(key).value_or(settingDefault(key) == "O");
    {
        const QSignalBlocker a(yes), b(no);
        (on ? yes : no)->setChecked(true);
    }
    services_.settings.writeYesNo(key, on);
}

void DrawWindow::chooseResultsShown(bool shown) {
    showResults(shown);
    services_.settings.writeYesNo(drawKeys(kind_).results, shown);
}

bool DrawWindow::choice(const char* key) const {
    const DrawKeys& k = drawKeys(kind_);
    if (key == k.animation) return rbAnimYes_->isChecked();
    if (key == k.fullScreen) return rbFullYes_->isChecked();
    if (key == k.drumRoll) return rbSoundYes_->isChecked();
    return rbVoiceYes_->isChecked();
}

// ---- Sizes -------------------------------------------------------------------------------------

void DrawWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    RedimStrGrd();
}

bool DrawWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == claimTabs_ && event->type() == QEvent::Resize) showPlaying();
    if (watched == btnDraw_) {
        // A double-click is one press: its second click would call a second number as soon as the
        // first one's completion step has given the button back (at once without the animation).
        if (event->type() == QEvent::MouseButtonDblClick) {
            btnDraw_->setDown(false);  // its release then clicks nothing
            return true;
        }
        // Enter on the focused button calls a number, as Space does; a key held down calls one.
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
                if (!key->isAutoRepeat() && btnDraw_->isEnabled()) btnDraw_->click();
                return true;
            }
        }
    }
    if (event->type() == QEvent::Resize) {
        if (watched == panel3_) RedimStrGrd();
        if (watched == boardPanel2_) RedimStrGrd2();
    }
    return QDialog::eventFilter(watched, event);
}

void DrawWindow::RedimStrGrd() {
    if (!board_) return;
    const int w = panel3_->width(), h = panel3_->height();
    board_->setCellSize(boardCellSize(kind_, false, w, h));
    const QSize grid = board_->sizeHint();
    board_->setGeometry((w - grid.width()) / 2, 0, grid.width(), grid.height());
    const int stripTop = grid.height() + 4;
    const int stripHeight = boardStrip_->sizeHint().height();
    boardStrip_->setGeometry(0, stripTop, w, stripHeight);
    const int previewTop = stripTop + stripHeight + 4;
    preview_->setGeometry(0, previewTop, w, std::max(0, h - previewTop));
    if (!sizesReady_ || !isVisible()) return;
    const DrawKeys& keys = drawKeys(kind_);
    SettingsStore& s = services_.settings;
    const auto store = [&s](const char* key, int value) {
        const std::string v = std::to_string(value);
        if (s.read(key) != v) s.write(key, v);
    };
    store(keys.width, width());
    store(keys.height, height());
    store(keys.panel, panel3_->width());
}

void DrawWindow::RedimStrGrd2() {
    if (!board2_) return;
    const int w = boardPanel2_->width(), h = boardPanel2_->height();
    board2_->setCellSize(boardCellSize(kind_, true, w, h));
    const QSize grid = board2_->sizeHint();
    board2_->setGeometry((w - grid.width()) / 2, 0, grid.width(), grid.height());
}

void DrawWindow::openFullBoard() {
    if (engine()) board2_->paintCells(engine()->DrawnNumbers(), engine()->LastLabel());
    pages_->setCurrentWidget(pageBoard_);
    RedimStrGrd2();
    btnBack_->setFocus();
}

void DrawWindow::changeBoardFont(int delta) {
    const int size = steppedBoardFont(boardFont_, delta);
    if (size == boardFont_) return;
    boardFont_ = size;
    board_->setPointSize(size);
    services_.settings.write(drawKeys(kind_).boardFont, std::to_string(size));
    btnPlus_->setEnabled(size < kMaxBoardFont);
    btnMinus_->setEnabled(size > kMinBoardFont);
}

// ---- Sound -------------------------------------------------------------------------------------

std::string DrawWindow::soundsFolder() const {
    return joinPath(services_.shell.programFolder(), "Sons");
}

void DrawWindow::enterSoundChoice() {
    const DrawKeys& keys = drawKeys(kind_);
    {
        const QSignalBlocker block(soundList_);
        soundList_->clear();
        if (!services_.settings.exists("LocaAppCart")) {
            services_.messages.plain(Lgn(329));
        } else {
            std::optional<std::string> stored;
            if (services_.settings.exists(keys.sound)) stored = services_.settings.read(keys.sound);
            const SoundChoices choices = soundChoiceList(folderFileNames(soundsFolder()), stored);
            for (const std::string& e : choices.entries) soundList_->addItem(qs(e));
            soundList_->setCurrentIndex(choices.selected);
        }
    }
    rbSoundYes_->setChecked(true);
    gbSound_->setTitle(qs(Lgn(465)));
    rbSoundYes_->hide();
    rbSoundNo_->hide();
    btnSoundChoice_->hide();
    soundList_->show();
    btnSoundBack_->show();
    soundList_->setFocus();
}

void DrawWindow::leaveSoundChoice() {
    const bool wasChoosing = soundList_->isVisibleTo(gbSound_);
    soundList_->hide();
    btnSoundBack_->hide();
    rbSoundYes_->show();
    rbSoundNo_->show();
    btnSoundChoice_->show();
    gbSound_->setTitle(qs(Lgn(464)));
    if (wasChoosing) btnSoundChoice_->setFocus();
}

void DrawWindow::startDrumRoll() {
    const DrawKeys& keys = drawKeys(kind_);
    std::optional<std::string> stored;
    if (services_.settings.exists(keys.sound)) stored = services_.settings.read(keys.sound);
    const std::string folder = soundsFolder();
    const auto file = drumRollFile(choice(keys.animation), choice(keys.drumRoll), stored, filesIn(folder));
    if (!file) return;
    try {
        services_.sound.loop(joinPath(folder, *file));
    } catch (const std::exception&) {
        services_.sound.stop();
    }
}

void DrawWindow::speak(int number) {
    const std::string folder = soundsFolder();
    // The number's words joined and played in turn; a failure stops all sound.
    speakNumber(services_.sound, folder, voiceFor(edition().lang), number, filesIn(folder));
}

void DrawWindow::tellSilence() {
    if (silenceTold_ || services_.sound.hasOutput()) return;
    silenceTold_ = true;
    services_.messages.infoBox(Lgn(302), Lgn(852));
}

// The "Test" button: the chosen drum roll once through, then one number in the edition's voice, so
// that the organiser hears them before the evening.
void DrawWindow::testSound() {
    if (processing()) return;
    if (!services_.sound.hasOutput()) {
        silenceTold_ = true;  // said now: not again when a sound is switched on
        services_.messages.infoBox(Lgn(302), Lgn(852));
        return;
    }
    const DrawKeys& keys = drawKeys(kind_);
    std::optional<std::string> stored;
    if (services_.settings.exists(keys.sound)) stored = services_.settings.read(keys.sound);
    const std::string folder = soundsFolder();
    const FileExists exists = filesIn(folder);
    const std::optional<std::string> roll = drumRollFile(true, true, stored, exists);
    const Voice voice = voiceFor(edition().lang);
    if (!roll && Speak(kTestNumber, voice, exists).empty()) {
        services_.messages.infoBox(Lgn(302), Lgn(853));
        return;
    }
    btnSoundTest_->setEnabled(false);
    if (roll) {
        try {
            services_.sound.playToEnd(joinPath(folder, *roll));
        } catch (const std::exception&) {
            services_.sound.stop();
        }
    }
    speakNumber(services_.sound, folder, voice, kTestNumber, exists);
    btnSoundTest_->setEnabled(true);
    btnSoundTest_->setFocus();
}

// ---- A number ----------------------------------------------------------------------------------

void DrawWindow::DrawNumber() {
    if (processing() || !engine()) return;
    drawHadFocus_ = btnDraw_->hasFocus();
    btnDraw_->setEnabled(false);
    btnFullBoard_->setEnabled(false);
    lastValue_->clear();  // the last number is not shown while the next one is on its way
    if (!session_->drawNumber()) endNumber();
}

// A number picked while another is still on its way to the display waits: the pick is refused
// until the completion step of the number in progress has run.
void DrawWindow::PickNumber(int number) {
    if (processing() || !engine()) return;
    btnDraw_->setEnabled(false);
    btnFullBoard_->setEnabled(false);
    board_->markPicking(number);
    switch (session_->pickNumber(number)) {
        case DrawEngine::PickResult::Accepted:
            return;  // the display step has taken over
        case DrawEngine::PickResult::AlreadyDrawn:
            services_.messages.infoBox(Lgn(0), Lgn(461));
            break;
        case DrawEngine::PickResult::OutOfRange:
        case DrawEngine::PickResult::Busy:
            break;
    }
    board_->paintCells(engine()->DrawnNumbers(), engine()->LastLabel());
    endNumber();
}

// Enter on a square of the flashboard: a number called by hand is never taken back, so a key that
// landed there by mistake must not call it. A number already called goes straight to PickNumber,
// which says so.
void DrawWindow::PickNumberByKey(int number) {
    if (processing() || !engine()) return;
    if (number >= 1 && number <= engine()->maxNumber() && !engine()->isDrawn(number)) {
        const std::string question = LgnWith(776, displayText(kind_, number));
        const int answer = services_.messages.dialog(Lgn(0), question, DlgType::Confirmation, BtnYes | BtnNo, BtnNo);
        if (answer != ResYes || processing()) return;
    }
    PickNumber(number);
}

void DrawWindow::AffichageLbRes(int number) {
    const DrawKeys& keys = drawKeys(kind_);
    lastValue_->clear();
    const QString target = qs(displayText(kind_, number));
    const bool fullScreen = choice(keys.fullScreen);
    fullScreenShown_ = fullScreen;
    NumberDisplay* display = fullScreen ? displayFull_ : display_;
    shownDisplay_ = display;
    if (hall_) hall_->showFrame(display->text(), display->running());
    if (fullScreen) {
        displayFull_->setPointSize(kFullScreenPoints);
        pages_->setCurrentWidget(pageNumber_);
    } else {
        display_->setPointSize(displayPointSize());
    }
    if (choice(keys.animation)) {
        startDrumRoll();
        if (display->text() == target) display->setText(qs(displayPlaceholder(kind_, fullScreen)));
        display->toggle(target, kStepMs);  // its end runs MajCtrlTir
    } else {
        display->setText(target);
        MajCtrlTir();
    }
}

void DrawWindow::MajCtrlTir() {
    if (!processing() || !engine()) return;
    services_.sound.stop();
    session_->numberShown();
    const int number = session_->shownNumber();
    if (choice(drawKeys(kind_).voice)) speak(number);
    // The page shown by the display step decides, whatever the choice has become meanwhile.
    if (fullScreenShown_) {
        fullScreenShown_ = false;
        Delay(kFullScreenWaitMs, services_.clock, services_.pumpEvents);
        pages_->setCurrentWidget(pageMain_);
        display_->setText(qs(displayText(kind_, number)));
    }
    endNumber();
}

// The number is shown: the lists, the claim being checked, the board and the last number follow.
void DrawWindow::numberShown(int) {
    const DrawEngine& e = *engine();
    refreshResults();
    if (session_->claimOpen()) showClaim();
    drawnModel_->reset();
    board_->paintCells(e.DrawnNumbers(), e.LastLabel());
    if (pages_->currentWidget() == pageBoard_) board2_->paintCells(e.DrawnNumbers(), e.LastLabel());
    lastValue_->announce(qs(e.LastLabel()));  // once, now that the number is shown
    showPlaying();
}

// The draw button and the full-screen flashboard button come back once the number has been shown,
// spoken and the full-screen pause is over, so that a press never starts a number whose display
// that pause would then cut short.
void DrawWindow::endNumber() {
    btnDraw_->setEnabled(true);
    if (drawHadFocus_) btnDraw_->setFocus();  // Space draws the next number
    drawHadFocus_ = false;
    btnFullBoard_->setEnabled(true);
    if (engine() && engine()->LastNumber() > 0) lastValue_->setText(qs(engine()->LastLabel()));
    session_->numberDone();
    // The voice and the animation are over: auto-call's interval counts from now (and the part
    // may be over).
    autoCall_.numberEnded();
    pollAutoCall();
    // The number may have ended the part: the next part is offered now that the number is done.
    showPlaying();
}

// ---- Auto-call ---------------------------------------------------------------------------------

AutoCallState DrawWindow::autoCallState() const {
    AutoCallState s;
    s.session = engine() != nullptr && isVisible();
    if (!s.session) return s;
    s.busy = processing();
    // A card number in the box is a claim on its way: a number called meanwhile would change it.
    s.claim = session_->claimOpen() || !claimBox_->entry().trimmed().isEmpty();
    s.win = hall_ && hall_->isVisible() && hall_->showingWin();
    const QWidget* modal = QApplication::activeModalWidget();
    s.question = modal && modal != this;
    s.partOver = session_->partOver();
    s.drumEmpty = static_cast<int>(session_->callOrder().size()) >= engine()->maxNumber();
    return s;
}

void DrawWindow::ToggleAutoCall() {
    if (autoCall_.running()) {
        autoCall_.pause();
        autoCallPaused_ = true;
        autoTimer_->stop();
        showAutoCall();
        return;
    }
    autoCallPaused_ = false;
    if (autoCall_.start(autoCallState())) autoTimer_->start();
    AutoCallTick();  // the first number at once, when nothing holds it
}

void DrawWindow::AutoCallTick() {
    if (pollAutoCall()) DrawNumber();
}

bool DrawWindow::pollAutoCall() {
    const bool call = autoCall_.poll(autoCallState());
    if (!autoCall_.running()) autoTimer_->stop();
    showAutoCall();
    return call;
}

void DrawWindow::showAutoCall() {
    {
        const QSignalBlocker block(btnAutoCall_);
        btnAutoCall_->setChecked(autoCall_.running());
    }
    QString text;
    switch (autoCall_.hold()) {
        case AutoCallHold::None:
        case AutoCallHold::Busy:
        case AutoCallHold::Question:
            text = qs(LgnWith(873, std::to_string(autoCall_.seconds())));
            break;
        case AutoCallHold::Claim:
            text = qs(Lgn(874));
            break;
        case AutoCallHold::Win:
            text = qs(Lgn(875));
            break;
        case AutoCallHold::PartOver:
            text = qs(Lgn(876));
            break;
        case AutoCallHold::Off:
            if (autoCallPaused_) text = qs(Lgn(877));
            break;
        case AutoCallHold::NoSession:
            break;
    }
    if (autoStatus_->text() != text) autoStatus_->setText(text);
}

// ---- Card preview ------------------------------------------------------------------------------

// The card goes into the claim box, whose verdict and preview then follow it as a checked card's.
void DrawWindow::VoirClick(const QString& cardNumber) {
    if (!engine() || cardNumber.trimmed().isEmpty()) return;
    if (!session_->followCard(ss(cardNumber.trimmed()))) {
        preview_->clearCard();
        releaseClaim();
        return;
    }
    claimBox_->setEntry(qs(session_->claimTyped()));
    claimTabs_->setCurrentWidget(claimBox_);  // its verdict in view, and read out
    showClaim();
}

void DrawWindow::drawCardPreview(const std::string& cardText) {
    const std::vector<std::string> items = cardItems(cardText);
    if (kind_ == BallKind::Ninety)
        drawCard90(preview_->surface(), items, session_->calledNumbers());
    else
        drawCard75(preview_->surface(), items, session_->calledNumbers());
    preview_->refresh();
}

// ---- Claim check -------------------------------------------------------------------------------

// Reads the session without changing it: the card preview shows the card, the verdict line what
// it holds and who holds it. Both then follow the card after every number until another card is
// named, the number is edited or a new session starts.
void DrawWindow::CheckClaim(const QString& typed) {
    if (!engine()) return;
    session_->checkClaim(ss(typed));
    showClaim();
}

void DrawWindow::showClaim() {
    const ClaimView v = session_->claim();
    if (!v.open) return;
    claimBox_->setVerdict(qs(v.verdict), v.checked);
    claimBox_->setDecisions(v.checked, claimedCardId(session_->claimTyped()).has_value());
    // A card out of play, unknown or mistyped shows nothing: never the card checked before.
    if (!v.cardText.empty())
        drawCardPreview(v.cardText);
    else
        preview_->clearCard();
}

// A number being typed names no card yet: what was shown for the previous one goes.
void DrawWindow::claimEdited() {
    if (!session_->claimOpen()) return;
    session_->releaseClaim();
    claimBox_->setVerdict({}, true);
    claimBox_->setDecisions(false, false);
    preview_->clearCard();
}

// The claim is decided: the box and the card it showed go, the log says which.
void DrawWindow::ConfirmClaim() {
    if (!session_->claimOpen()) return;
    if (session_->confirmClaim() == 0) {
        services_.messages.infoBox(Lgn(0), Lgn(978));
        return;
    }
    releaseClaim();
    preview_->clearCard();
    focusDrawButton();  // the decision buttons go off: the next key goes to the draw
}

void DrawWindow::RejectClaim() {
    if (!session_->rejectClaim()) return;
    releaseClaim();
    preview_->clearCard();
    focusDrawButton();
}

void DrawWindow::NextPart() {
    if (processing() || !session_->hasNextPart()) return;
    const std::string next = session_->programme().parts[session_->partIndex() + 1].name;
    if (services_.messages.dialog(Lgn(0), LgnWith(980, next.empty() ? std::to_string(session_->partIndex() + 2) : next),
                                  DlgType::Confirmation, BtnYes | BtnNo, BtnNo) != ResYes)
        return;
    const std::size_t ended = session_->partIndex();
    if (const std::optional<ResultsFile> results = session_->nextPart(opener_))
        showResultsTable(*results, ended, false);
    focusDrawButton();
}

void DrawWindow::focusDrawButton() {
    pages_->setCurrentWidget(pageMain_);
    if (btnDraw_->isEnabled())
        btnDraw_->setFocus();
    else
        drawHadFocus_ = true;  // it gets the focus once the number on its way is shown
}

void DrawWindow::releaseClaim() {
    session_->releaseClaim();
    claimBox_->clear();
}

// ---- Hall display ------------------------------------------------------------------------------

void DrawWindow::fillHallScreens() {
    gbHall_->setTitle(qs(Lgn(646)));
    hallScreenLabel_->setText(qs(Lgn(647)));
    btnHall_->setText(qs(Lgn(hall_ && hall_->isVisible() ? 649 : 648)));
    const std::vector<ScreenInfo> screens = screens_();
    const auto chosen = hallScreen(screens, services_.settings.read(kHallScreenKey));
    const QSignalBlocker block(hallScreens_);
    hallScreens_->clear();
    hallScreens_->addItem(qs(Lgn(650)), kHallWindow);
    for (const ScreenInfo& s : screens) hallScreens_->addItem(qs(screenLabel(s)), qs(s.name));
    hallScreens_->setCurrentIndex(chosen ? static_cast<int>(*chosen) + 1 : 0);
}

void DrawWindow::toggleHallDisplay() {
    if (hall_ && hall_->isVisible()) {
        hall_->close();
        services_.settings.writeYesNo(kHallOpenKey, false);
    } else {
        openHallDisplay();
    }
    fillHallScreens();
}

void DrawWindow::openHallDisplay() {
    if (!hall_) {
        hall_ = new HallDisplay(kind_, this);
        hall_->follow(session_.get());
        hall_->showFrame(shownDisplay_->text(), shownDisplay_->running());
        hall_->setFollowerAddress(followerAddress());
    }
    QWidget* focused = QApplication::focusWidget();
    const std::vector<ScreenInfo> screens = screens_();
    hall_->open(screens, hallScreen(screens, services_.settings.read(kHallScreenKey)));
    hall_->refresh();
    // Kept while it is open: a session taken up after a crash opens it again.
    services_.settings.writeYesNo(kHallOpenKey, true);
    // The operator keeps the keyboard.
    activateWindow();
    if (focused) focused->setFocus();
}

// ---- End of session ----------------------------------------------------------------------------

void DrawWindow::reject() {
    if (processing()) return;  // a number is on its way: the session cannot end now
    const int answer = services_.messages.dialog(Lgn(0), Lgn(460), DlgType::Custom, BtnYes | BtnNo, BtnNo);
    if (answer != ResYes) return;
    if (engine() && !SortiTirage()) return;
    autoCall_.pause();
    autoTimer_->stop();
    phones_.reset();
    showPhones();
    if (hall_) hall_->close();
    services_.settings.writeYesNo(kHallOpenKey, false);
    services_.sound.stop();
    QDialog::reject();
}

// Ends the session (its results file written, or the organiser's choice when it cannot be) and shows
// the results table. Returns true when the session may end.
bool DrawWindow::SortiTirage() {
    const std::optional<ResultsFile> results = session_->end(opener_);
    if (!results) return false;
    showResultsTable(*results, session_->partIndex(), true);
    return true;
}

void DrawWindow::showResultsTable(const ResultsFile& results, std::size_t part, bool atEnd) {
    std::vector<std::string> after;
    for (const WinnerEntry& w : session_->winners())
        if (w.part == static_cast<int>(part)) after.push_back(winnerLine(w, session_->programme()));
    // Each part's table counts its own withdrawals; the last one the evening's too.
    if (session_->programme().parts.size() > 1) {
        after.push_back(partWithdrawalsLine(session_->withdrawalsInPart(part)));
        if (atEnd) after.push_back(eveningWithdrawalsLine(session_->withdrawals()));
    } else if (atEnd) {
        after.push_back(withdrawalsLine(session_->withdrawals()));
    }
    print::TMainForm form(services_, this);
    print::EnvoiTab(form.surface(), results.lines, results.title, "Result", after);
    if (previewRunner_) previewRunner_(form);
}

// ---- Players' screens ----------------------------------------------------------------------------

void DrawWindow::setInterfaceSource(InterfaceSource source) {
    interfaces_ = std::move(source);
    fillInterfaces();
}

void DrawWindow::fillInterfaces() {
    const std::vector<NetworkInterfaceInfo> list = interfaces_();
    const auto chosen = followerInterface(list, services_.settings.read(kPhonesInterfaceKey));
    const QSignalBlocker block(phonesNets_);
    phonesNets_->clear();
    for (const NetworkInterfaceInfo& i : list) phonesNets_->addItem(qs(interfaceLabel(i)), qs(i.name));
    if (chosen) phonesNets_->setCurrentIndex(static_cast<int>(*chosen));
    const QSignalBlocker blockPort(phonesPort_);
    phonesPort_->setValue(followerPort(services_.settings.readOr(kPhonesPortKey)));
}

QString DrawWindow::followerAddress() const {
    return phones_ && phones_->listening() ? phonesUrl_ : QString();
}

void DrawWindow::setPhonesOn(bool on) {
    phones_.reset();  // every connection closed; on again below on the current choices
    if (on) {
        const std::vector<NetworkInterfaceInfo> list = interfaces_();
        const auto chosen = followerInterface(list, services_.settings.read(kPhonesInterfaceKey));
        if (!chosen) {
            services_.messages.dialog(Lgn(0), Lgn(1006), DlgType::Warning, BtnOK);
            on = false;
        } else {
            FollowerLimits limits;
            limits.maxConnections = followerMaxConnections(services_.settings.readOr(kPhonesMaxKey));
            auto server = std::make_unique<FollowerServer>(*session_, limits);
            const int port = followerPort(services_.settings.readOr(kPhonesPortKey));
            if (server->listen(QHostAddress(qs(list[*chosen].address)), static_cast<quint16>(port))) {
                connect(server.get(), &FollowerServer::followersChanged, this,
                        [this](int count) { phonesCount_->setText(qs(LgnWith(1024, std::to_string(count)))); });
                phones_ = std::move(server);
                phonesUrl_ = qs(followerUrl(list[*chosen].address, phones_->port()));
            } else {
                services_.messages.dialog(Lgn(0),
                                          LgnWith(1005, interfaceLabel(list[*chosen]) + ":" + std::to_string(port),
                                                  ss(server->errorString())),
                                          DlgType::Error, BtnOK);
                on = false;
            }
        }
    }
    services_.settings.writeYesNo(kPhonesKey, on);
    showPhones();
}

void DrawWindow::showPhones() {
    gbPhones_->setAccessibleName(qs(Lgn(1000)));
    cbPhones_->setText(qs(Lgn(1001)));
    cbPhones_->setToolTip(qs(Lgn(1027)));
    phonesNetLabel_->setText(qs(Lgn(1002)));
    phonesPortLabel_->setText(qs(Lgn(1003)));
    {
        const QSignalBlocker block(cbPhones_);
        cbPhones_->setChecked(phones_ != nullptr);
    }
    const QString url = followerAddress();
    phonesAddress_->setText(url.isEmpty() ? QString() : qs(LgnWith(1004, ss(url))));
    phonesAddress_->setVisible(!url.isEmpty());
    phonesQr_->setAddress(url);
    phonesQr_->setVisible(!url.isEmpty());
    phonesCount_->setText(qs(LgnWith(1024, std::to_string(phones_ ? phones_->followers() : 0))));
    phonesCount_->setVisible(!url.isEmpty());
    if (hall_) hall_->setFollowerAddress(url);
    // The address line changes the column's least height: the splitter that holds the column does
    // not pass that on by itself, and would leave the column squeezed.
    splitter_->updateGeometry();
}

}  // namespace qv::draw
