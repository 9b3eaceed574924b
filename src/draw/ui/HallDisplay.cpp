/*
 * Shows the draw to the hall in a window that never takes the focus. It listens to one
 * DrawSession, and its three callbacks end in refresh(), which reads the engine into the count,
 * the board, the big number and the stage line. layoutParts() sizes every part from the window's
 * size, and fitStage() and fitCount() then choose fonts that fit those rooms through fitFont.
 * Frames of the operator's animation are stored by showFrame() and copied into the big number by a
 * 30 ms timer, only while the window is visible. Confirmed wins pile up as lines in one label over
 * the board, until a single-shot timer hides them.
 */
#include "draw/ui/HallDisplay.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

#include "app/Texts.h"
#include "app/platform/QtServices.h"
#include "app/platform/WindowTools.h"
#include "draw/ClaimCheck.h"
#include "draw/DrawBoard.h"
#include "draw/ui/DisplayFont.h"
#include "draw/ui/Flashboard.h"
#include "draw/ui/FollowerQr.h"
#include "draw/ui/NumberDisplay.h"

namespace qv::draw {

// A pattern played, as a small 5 x 5 grid under its name: black cells to cover in yellow.
class PatternGrid : public QWidget {
public:
    explicit PatternGrid(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }
    // The grid's visibility is what layoutParts() and shownTexts() read to know whether patterns
    // are played.
    void setPattern(const std::optional<Pattern>& p) {
        pattern_ = p;
        setVisible(p.has_value());
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!pattern_) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The top fifth of the widget is the name's band; the grid fills what is below it.
        const int nameHeight = height() / 5;
        painter.setFont(nameFont());
        painter.setPen(Qt::white);
        painter.drawText(nameRect(), Qt::AlignCenter, qs(pattern_->name));
        // The square side is the smaller of the width and the remaining height, rounded down to a
        // multiple of 5 and at least 5: 200 x 150 gives a name band of 30 and min(200, 120) = 120,
        // so cells of 24.
        const int side = std::max(5, std::min(width(), height() - nameHeight) / 5 * 5);
        const int cell = side / 5;
        const int left = (width() - side) / 2, top = nameHeight;
        // Bit k of the mask is cell k of the 25.
        const std::uint32_t mask = patternMask(pattern_->cells);
        for (int k = 0; k < 25; ++k) {
            // Cells are stored column by column, as on the cards.
            const QRect r(left + (k / 5) * cell, top + (k % 5) * cell, cell - 2, cell - 2);
            painter.fillRect(r, (mask >> k) & 1u ? QColor(255, 255, 0) : QColor(60, 60, 60));
        }
    }

public:
    QString name() const { return pattern_ ? qs(pattern_->name) : QString(); }
    // Where the name is written, and its font: as large as a third of the grid's height allows,
    // smaller for a long name so that the whole name fits, measured.
    QRect nameRect() const { return QRect(0, 0, width(), height() / 5); }
    QFont nameFont() const {
        QFont f = font();
        f.setBold(true);
        // The starting size is two thirds of the name band's height, at least 8 px; fitFont may
        // then shrink it so the name fits the width less 4 px.
        f.setPixelSize(std::max(8, nameRect().height() * 2 / 3));
        return fitFont(f, {name()}, QSize(std::max(1, width() - 4), nameRect().height()), this);
    }

private:
    std::optional<Pattern> pattern_;
};

// The window flag, WA_ShowWithoutActivating and NoFocus together keep showing the display from
// taking the focus away from the operator's window.
HallDisplay::HallDisplay(BallKind kind, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowDoesNotAcceptFocus), kind_(kind) {
    setObjectName("frmHallDisplay");
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(lgnText(661));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setMinimumSize(320, 240);
    resize(1024, 768);

    board_ = new Flashboard(kind_, this);
    board_->setObjectName("HallBoard");
    // The board only shows: no picking, no mouse, and no scroll bars, because layoutParts() sizes
    // its cells to fit.
    board_->setPicking(false);
    board_->setFocusPolicy(Qt::NoFocus);
    board_->setAttribute(Qt::WA_TransparentForMouseEvents);
    board_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    board_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    board_->setFont(displayFont(12));
    number_ = new NumberDisplay(QColor(255, 255, 0), this);
    number_->setObjectName("HallNumber");
    number_->setText(qs(displayPlaceholder(kind_, true)));
    count_ = new QLabel(this);
    count_->setObjectName("HallCount");
    count_->setAlignment(Qt::AlignCenter);
    count_->setStyleSheet("color: white; background: black;");
    for (int i = 0; i < 2; ++i) {
        patterns_[i] = new PatternGrid(this);
        patterns_[i]->setObjectName(i == 0 ? "HallPatternA" : "HallPatternB");
        // Both grids stay hidden until sessionStarted() hands them a pattern.
        patterns_[i]->hide();
    }
    stage_ = new QLabel(this);
    stage_->setObjectName("HallStage");
    stage_->setAlignment(Qt::AlignCenter);
    stage_->setStyleSheet("color: white; background: black;");
    phones_ = new FollowerQr(this);
    phones_->setObjectName("HallPhones");
    QPalette white = phones_->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    phones_->setPalette(white);
    phones_->hide();
    win_ = new QLabel(this);
    win_->setObjectName("HallWin");
    win_->setAlignment(Qt::AlignCenter);
    win_->setWordWrap(false);
    win_->setStyleSheet("color: #ffff00; background: #8b0000;");
    win_->hide();
    winTimer_.setSingleShot(true);
    connect(&winTimer_, &QTimer::timeout, this, &HallDisplay::hideWin);
    follow_.setInterval(30);
    connect(&follow_, &QTimer::timeout, this, &HallDisplay::copyDisplay);
}

HallDisplay::~HallDisplay() {
    // Without this the session would keep calling back into a destroyed widget.
    if (session_) session_->removeListener(this);
}

// Moves the listener from the old session to the new one, then re-reads the patterns and the
// state; a null session leaves the placeholder, a count of 0 and an empty board.
void HallDisplay::follow(DrawSession* session) {
    if (session_) session_->removeListener(this);
    session_ = session;
    if (session_) session_->addListener(this);
    sessionStarted(false);
}

void HallDisplay::sessionStarted(bool) {
    const DrawEngine* e = engine();
    patterns_[0]->setPattern(e ? e->PatternA() : std::nullopt);
    patterns_[1]->setPattern(e ? e->PatternB() : std::nullopt);
    refresh();
}

void HallDisplay::numberShown(int) {
    refresh();
}

// "LINE — card 225", large, over the board for a few seconds; several at once one under the other.
void HallDisplay::winConfirmed(const WinnerEntry& entry) {
    const QString line = qs(stageName(entry.stage)).toUpper() + " — " + qs(LgnWith(979, shownCardNumber(entry.card)));
    // A second win while one is showing becomes a new line under it, and not a replacement.
    win_->setText(showingWin_ && !win_->text().isEmpty() ? win_->text() + "\n" + line : line);
    showingWin_ = true;
    // Laying out before showing lets fitStage() size the win font for the new number of lines.
    layoutParts();
    win_->show();
    win_->raise();
    // Restarting the timer keeps every line on screen until kWinShownMs after the last win.
    winTimer_.start(kWinShownMs);
}

void HallDisplay::hideWin() {
    winTimer_.stop();
    showingWin_ = false;
    win_->hide();
    // Clearing the text makes fitStage() skip the win font and makes the next win start a fresh
    // list.
    win_->clear();
}

QString HallDisplay::winText() const {
    return showingWin_ ? win_->text() : QString();
}

void HallDisplay::fitStage() {
    QFont f = stage_->font();
    f.setBold(true);
    f.setPixelSize(std::max(8, stage_->height() * 7 / 10));
    // The room keeps a side padding of a fortieth of the width, at least 8 px; expandedTo keeps
    // the size at least 1 x 1 when the label is tiny.
    const QSize room = stage_->contentsRect().size() - QSize(std::max(8, stage_->width() / 40), 0);
    stage_->setFont(fitFont(f, {stage_->text()}, room.expandedTo(QSize(1, 1)), stage_));
    if (!win_->text().isEmpty()) {
        QFont w = win_->font();
        w.setBold(true);
        const int lines = static_cast<int>(win_->text().count('\n')) + 1;
        // The label's height is shared among the lines, half a line's share each: 400 px with 2
        // lines gives 100 px, then shrunk until the widest line fits.
        w.setPixelSize(std::max(8, win_->height() / (2 * lines)));
        const QSize winRoom = win_->contentsRect().size() - QSize(std::max(8, win_->width() / 20), 0);
        win_->setFont(fitFont(w, win_->text().split('\n'), winRoom.expandedTo(QSize(1, 1)), win_));
    }
}

void HallDisplay::showFrame(const QString& text, bool animating) {
    frame_ = text;
    hasFrame_ = true;
    animating_ = animating;
    // When hidden, the frame is only stored; showEvent() starts the copying later.
    if (isVisible()) follow_.start();
}

// The operator's display is copied only while the hall display is on screen.
void HallDisplay::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (hasFrame_) follow_.start();
}

void HallDisplay::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    follow_.stop();
}

void HallDisplay::copyDisplay() {
    if (!isVisible() || !hasFrame_) return;
    // Setting the text only when it changed avoids a repaint on every 30 ms tick.
    if (frame_ != number_->text()) number_->setText(frame_);
}

// The count keeps one size for the whole session: the size at which every count it can show (up to
// every number called) fits its room, measured in the edition's words.
void HallDisplay::fitCount() {
    QFont f = count_->font();
    f.setBold(true);
    f.setPixelSize(std::max(8, count_->height() / 3));
    QStringList texts;
    const int most = kind_ == BallKind::Ninety ? 90 : 75;
    // Every text from 0 up to 90 (or 75) is measured, so the font stays the same as the count
    // grows.
    for (int n = 0; n <= most; ++n) texts << lgnText(662) + QString::number(n);
    const QSize inside = count_->contentsRect().size();
    // The margins come off both sides, plus a sixteenth of the width (at least 8 px) across.
    const QSize room = inside - QSize(2 * count_->margin() + std::max(8, inside.width() / 16), 2 * count_->margin());
    count_->setFont(fitFont(f, texts, room.expandedTo(QSize(1, 1)), count_));
}

void HallDisplay::refresh() {
    const DrawEngine* e = engine();
    const int called = e ? static_cast<int>(e->DrawnNumbers().size()) : 0;
    count_->setText(lgnText(662) + QString::number(called));
    board_->paintCells(e ? e->DrawnNumbers() : std::vector<std::string>{}, e ? e->LastLabel() : std::string());
    // A LastNumber of 0 or less means nothing drawn yet, so the placeholder is shown.
    number_->setText(e && e->LastNumber() > 0 ? qs(displayText(kind_, e->LastNumber()))
                                              : qs(displayPlaceholder(kind_, true)));
    stage_->setText(session_ && e ? qs(session_->playingText()) : QString());
    fitStage();
    // While animating, the current frame overwrites the engine's number just set, so the animation
    // is not interrupted.
    if (animating_) copyDisplay();
}

void HallDisplay::open(const std::vector<ScreenInfo>& screens, std::optional<std::size_t> screen) {
    const QList<QScreen*> real = QGuiApplication::screens();
    QScreen* target = nullptr;
    // Screens are matched by name; an index out of range or no matching name opens a normal
    // window, and when several share the name the last one is taken.
    if (screen && *screen < screens.size())
        for (QScreen* s : real)
            if (ss(s->name()) == screens[*screen].name) target = s;
    if (target) {
        setScreen(target);
        setGeometry(target->geometry());
        showFullScreen();
    } else {
        // A window no larger than the screen it opens on: a part beyond the screen's edge would be
        // cut (a 1280 x 720 projector is smaller than the window's first size).
        if (const QScreen* s = this->screen()) {
            const QSize room = s->availableGeometry().size();
            // For example 1024 x 768 on a 1280 x 720 room becomes 1024 x 720.
            if (width() > room.width() || height() > room.height()) resize(size().boundedTo(room));
        }
        showNormal();
    }
    layoutParts();
}

void HallDisplay::setFollowerAddress(const QString& url) {
    // The two lines under the code are text 1025 and the address itself.
    phones_->setAddress(url, {lgnText(1025), url});
    phones_->setVisible(!url.isEmpty());
    layoutParts();
}

QString HallDisplay::followerAddress() const {
    return phones_->address();
}

QString HallDisplay::numberText() const {
    return number_->text();
}

std::vector<HallDisplay::ShownText> HallDisplay::shownTexts() const {
    std::vector<ShownText> out;
    out.push_back({count_->objectName(), count_->text(), count_->font(), count_->contentsRect()});
    // The big number's room is its whole widget, and its font is the one NumberDisplay reports as
    // shown.
    out.push_back({number_->objectName(), number_->text(), number_->shownFont(),
                   QRect(0, 0, number_->width(), number_->height())});
    for (const PatternGrid* p : patterns_)
        if (p->isVisibleTo(this)) out.push_back({p->objectName(), p->name(), p->nameFont(), p->nameRect()});
    if (!stage_->text().isEmpty())
        out.push_back({stage_->objectName(), stage_->text(), stage_->font(), stage_->contentsRect()});
    if (showingWin_)
        for (const QString& line : win_->text().split('\n'))
            out.push_back({win_->objectName(), line, win_->font(), win_->contentsRect()});
    return out;
}

void HallDisplay::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutParts();
}

// The board across the top two thirds; under it the giant number, and beside it the count and the
// patterns. Every size comes from the window's, so nothing ever scrolls.
void HallDisplay::layoutParts() {
    const int w = width(), h = height();
    const int margin = std::max(4, h / 100);
    // The board gets 62% of the height, split into equal cell heights over its rows after the
    // frame is taken off.
    const int boardHeight = h * 62 / 100;
    const int rows = board_->rowCount(), cols = board_->columnCount();
    const int frame = 2 * board_->frameWidth();
    const CellSize cell{std::max(4, (w - 2 * margin - frame) / cols), std::max(4, (boardHeight - frame) / rows)};
    board_->setCellSize(cell);
    // The board's pixel height is the smaller of 60% of a cell's height and 40% of its width, at
    // least 6.
    board_->setPixelHeight(std::max(6, std::min(cell.height * 6 / 10, cell.width * 4 / 10)));
    const QSize grid = board_->sizeHint();
    board_->setGeometry((w - grid.width()) / 2, margin, grid.width(), grid.height());

    // The win label covers the board exactly, so a confirmed win hides it.
    win_->setGeometry(margin, margin, w - 2 * margin, grid.height());
    const int stageHeight = std::max(10, h * 6 / 100);
    stage_->setGeometry(margin, margin + grid.height() + margin / 2, w - 2 * margin, stageHeight);
    fitStage();
    const int top = margin + grid.height() + margin / 2 + stageHeight + margin / 2;
    const int rest = std::max(0, h - top - margin);
    const bool withPatterns = patterns_[0]->isVisibleTo(this) || patterns_[1]->isVisibleTo(this);
    const int side = withPatterns ? w * 40 / 100 : w * 30 / 100;
    // The players' page address, at the right: a square code with two lines under it.
    const bool withPhones = !phones_->isHidden();
    // The code is at most 1.3 times as wide as the band is high and at most 24% of the width: rest
    // 232 on a width of 1024 gives min(301, 245) = 245.
    const int phonesWidth = withPhones ? std::min(rest * 13 / 10, w * 24 / 100) : 0;
    if (withPhones) phones_->setGeometry(w - margin - phonesWidth, top, phonesWidth, rest);
    const int numberWidth = w - side - 3 * margin - (withPhones ? phonesWidth + margin : 0);
    number_->setGeometry(margin, top, std::max(0, numberWidth), rest);
    // Converts the band's pixel height into points: 232 px at 96 dpi gives 174 pt.
    number_->setPointSize(std::max(8, rest * 72 / std::max(1, logicalDpiY())));
    const int sideLeft = margin + numberWidth + margin;
    // With patterns the count takes a quarter of the band and the grids take the rest; without
    // them the count takes it all.
    const int countHeight = withPatterns ? rest / 4 : rest;
    count_->setGeometry(sideLeft, top, side, countHeight);
    fitCount();
    const int gridTop = top + countHeight;
    const int gridWidth = side / 2;
    for (int i = 0; i < 2; ++i)
        patterns_[i]->setGeometry(sideLeft + i * gridWidth, gridTop, gridWidth - margin,
                                  std::max(0, rest - countHeight));
}

}  // namespace qv::draw
