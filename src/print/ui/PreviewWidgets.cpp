/*
 * Widgets of the print preview, all reading one shared PreviewSurface: a scrolling view of the
 * current page, a list of page thumbnails, and a row of page tabs. The view and the thumbnail list
 * take the page count, current page, zoom and revision from the surface, and they write back only
 * the current page and the zoom. Their refresh methods bring scroll bars, thumbnails and selection
 * back in line with it. Thumbnails are rendered once for each surface revision and page and kept
 * in QPixmapCache. PageTabs keeps the cumulative right edges of its tabs, so a hit test is a
 * binary search and scrolling is an offset into that row.
 */
#include "print/ui/PreviewWidgets.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QScrollBar>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "app/Texts.h"
#include "print/ui/PageRenderer.h"

namespace qv::print {

namespace {

// The page tabs read as a tab list, the page shown as their value ("3 / 7").
class PageTabsAccessible : public QAccessibleWidget {
public:
    explicit PageTabsAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::PageTabList) {}
    QString text(QAccessible::Text t) const override {
        const auto* tabs = static_cast<const PageTabs*>(widget());
        // The value is given only while a tab is current; every other query gets the default text.
        if (t == QAccessible::Value && tabs->currentIndex() >= 0)
            return QStringLiteral("%1 / %2").arg(tabs->currentIndex() + 1).arg(tabs->count());
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* pageTabsFactory(const QString& key, QObject* object) {
    // Qt asks each installed factory in turn, and returning null for any other object leaves it to
    // the others.
    if (key == QLatin1String("qv::print::PageTabs") && object && object->isWidgetType())
        return new PageTabsAccessible(static_cast<QWidget*>(object));
    return nullptr;
}
// Page units are 0.01 mm, so 2540 of them make an inch.
constexpr double kHiMetricPerInch = 2540.0;
}  // namespace

// ---------------------------------------------------------------------------------------------
// PreviewView

PreviewView::PreviewView(PreviewSurface& surface, QWidget* parent) : QAbstractScrollArea(parent), surface_(surface) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    horizontalScrollBar()->setTracking(true);
    verticalScrollBar()->setTracking(true);
}

double PreviewView::scale() const {
    // Zoom percent times pixels per page unit: at 100 % and 96 dpi that is about 0.0378, so a
    // sheet 21000 units wide comes out about 794 pixels wide.
    return surface_.zoom() / 100.0 * logicalDpiX() / kHiMetricPerInch;
}

int PreviewView::fittedZoom() const {
    // A current page of 0 counts as page 1; with no page at all, the surface's paper size stands
    // in.
    const int n = std::max(surface_.currentPage(), 1);
    const Page* page = surface_.pageCount() ? &surface_.page(n) : nullptr;
    const double w = page ? page->width : surface_.paperWidth();
    const double h = page ? page->height : surface_.paperHeight();
    const double pxPerHiMetricAt100 = logicalDpiX() / kHiMetricPerInch;
    const QSize area = viewport()->size() - QSize(2 * kMargin, 2 * kMargin);
    // This is the zoom percent at which the sheet exactly fills the area: an 800-pixel area and a
    // 794-pixel sheet at 100 % give about 100.8.
    const double byWidth = area.width() / (w * pxPerHiMetricAt100) * 100.0;
    const double byHeight = area.height() / (h * pxPerHiMetricAt100) * 100.0;
    double z = 100.0;
    switch (surface_.zoomState()) {
        case ZoomState::ZoomToWidth:
            z = byWidth;
            break;
        case ZoomState::ZoomToHeight:
            z = byHeight;
            break;
        case ZoomState::ZoomToFit:
            z = std::min(byWidth, byHeight);
            break;
        case ZoomState::ZoomOther:
            // A zoom the user chose is returned unchanged.
            return surface_.zoom();
    }
    // Rounding down keeps the fitted sheet inside the area, and the zoom never falls below 1.
    return std::max(1, static_cast<int>(std::floor(z)));
}

QSize PreviewView::pageSizePx() const {
    if (surface_.pageCount() == 0) return {};
    const Page& page = surface_.page(std::max(surface_.currentPage(), 1));
    return QSize(static_cast<int>(std::lround(page.width * scale())),
                 static_cast<int>(std::lround(page.height * scale())));
}

void PreviewView::refresh() {
    // Only the fitted states are recomputed, so a zoom the user chose survives a resize.
    if (surface_.zoomState() != ZoomState::ZoomOther) surface_.setFittedZoom(fittedZoom());
    updateScrollBars();
    viewport()->update();
}

void PreviewView::updateScrollBars() {
    const QSize page = pageSizePx();
    const QSize area = viewport()->size();
    // The range is whatever the sheet and its margins exceed the viewport by; it is 0 when the
    // sheet fits, which leaves nothing to scroll.
    const int fullW = page.width() + 2 * kMargin, fullH = page.height() + 2 * kMargin;
    horizontalScrollBar()->setRange(0, std::max(0, fullW - area.width()));
    horizontalScrollBar()->setPageStep(area.width());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, std::max(0, fullH - area.height()));
    verticalScrollBar()->setPageStep(area.height());
    verticalScrollBar()->setSingleStep(20);
}

void PreviewView::paintEvent(QPaintEvent*) {
    // While recording() is true, nothing is drawn beyond the viewport's own background.
    if (surface_.pageCount() == 0 || surface_.recording()) return;
    const Page& page = surface_.page(std::max(surface_.currentPage(), 1));
    const QSize size = pageSizePx();
    const QSize area = viewport()->size();
    // A sheet narrower than the viewport is centred.
    const int x = size.width() + 2 * kMargin < area.width() ? (area.width() - size.width()) / 2
                                                            : kMargin - horizontalScrollBar()->value();
    const int y = size.height() + 2 * kMargin < area.height() ? (area.height() - size.height()) / 2
                                                              : kMargin - verticalScrollBar()->value();
    QPainter painter(viewport());
    const QRect sheet(x, y, size.width(), size.height());
    // The shadow is painted first, 2 pixels down and right, so the white sheet covers all of it
    // but an edge.
    painter.fillRect(sheet.translated(2, 2), Qt::black);
    painter.fillRect(sheet, Qt::white);
    // The clip keeps the page's drawing inside the visible part of the sheet.
    painter.setClipRect(sheet.intersected(viewport()->rect()));
    painter.translate(x, y);
    renderPage(painter, page, scale());
}

void PreviewView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    refresh();
}

// paintEvent takes its position from the scroll bar values, so a repaint is all that scrolling
// needs.
void PreviewView::scrollContentsBy(int, int) {
    viewport()->update();
}

void PreviewView::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        // Only the wheel's direction counts: each notch moves the zoom by 10 points, kept within
        // 10 to 1000.
        const int step = event->angleDelta().y() > 0 ? 10 : -10;
        surface_.setZoom(std::clamp(surface_.zoom() + step, 10, 1000));
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void PreviewView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_PageDown && event->modifiers() == Qt::NoModifier) {
        // Page Up and Page Down step the current page by one; keeping it within the document is
        // left to the surface.
        surface_.setCurrentPage(surface_.currentPage() + 1);
        return;
    }
    if (event->key() == Qt::Key_PageUp && event->modifiers() == Qt::NoModifier) {
        surface_.setCurrentPage(surface_.currentPage() - 1);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Thumbnails

int ThumbnailModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent has no rows.
    return parent.isValid() ? 0 : rows_;
}

QVariant ThumbnailModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_) return {};
    // Rows are 0-based and pages 1-based, so row 0 is labelled "1".
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return QString::number(index.row() + 1);
    return {};
}

void ThumbnailModel::sync() {
    beginResetModel();
    // A surface still recording shows no thumbnails.
    rows_ = surface_.recording() ? 0 : surface_.pageCount();
    endResetModel();
}

QSize ThumbnailDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // The thumbnail box plus room for the padding and one line of label text.
    return QSize(kThumbWidth + 16, kThumbHeight + option.fontMetrics.height() + 14);
}

void ThumbnailDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = qobject_cast<const ThumbnailModel*>(index.model());
    if (!model) return;
    const PreviewSurface& surface = model->surface();
    const int n = index.row() + 1;
    if (n > surface.pageCount()) return;
    const Page& page = surface.page(n);

    painter->save();
    if (option.state & QStyle::State_Selected) painter->fillRect(option.rect, option.palette.highlight());

    // The smaller ratio fits the whole page into the thumbnail box with its proportions kept.
    const double s = std::min(double(kThumbWidth) / page.width, double(kThumbHeight) / page.height);
    const QSize size(std::max(1, int(std::lround(page.width * s))), std::max(1, int(std::lround(page.height * s))));
    // The revision is part of the key, so a new recording never finds an old picture; the size
    // check rejects a cached picture of another size.
    const QString key = QStringLiteral("qvthumb/%1/%2").arg(surface.revision()).arg(n);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap) || pixmap.size() != size) {
        pixmap = QPixmap(size);
        pixmap.fill(Qt::white);
        QPainter p(&pixmap);
        renderPage(p, page, s);
        p.end();
        QPixmapCache::insert(key, pixmap);
        ++rendered;
    }
    // Centred across the row, 6 pixels below its top.
    const QPoint at(option.rect.x() + (option.rect.width() - size.width()) / 2, option.rect.y() + 6);
    painter->fillRect(QRect(at + QPoint(shadow, shadow), size), Qt::black);
    painter->drawPixmap(at, pixmap);
    painter->setPen(option.state & QStyle::State_Selected ? option.palette.highlightedText().color()
                                                          : option.palette.text().color());
    // The label sits under the full thumbnail height, so labels line up even for pages of other
    // shapes.
    const QRect label(option.rect.x(), at.y() + kThumbHeight + 4, option.rect.width(), option.fontMetrics.height());
    painter->drawText(label, Qt::AlignCenter, QString::number(n));
    painter->restore();
}

ThumbnailView::ThumbnailView(PreviewSurface& surface, QWidget* parent)
    : QListView(parent),
      surface_(surface),
      model_(new ThumbnailModel(surface, this)),
      delegate_(new ThumbnailDelegate(this)) {
    setModel(model_);
    setItemDelegate(delegate_);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // syncing_ stops refresh, which sets the selection itself, from feeding a page change back to
    // the surface.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (!syncing_ && current.isValid()) surface_.setCurrentPage(current.row() + 1);
    });
}

void ThumbnailView::refresh() {
    syncing_ = true;
    // The model is reset only when its row count or the surface revision differ from what it last
    // showed; the revision is kept as a dynamic property.
    if (model_->rowCount() != (surface_.recording() ? 0 : surface_.pageCount()) ||
        property("qvRevision").toULongLong() != surface_.revision()) {
        model_->sync();
        setProperty("qvRevision", QVariant::fromValue<qulonglong>(surface_.revision()));
    }
    const int current = surface_.currentPage();
    // A current page outside the list clears the selection.
    if (current >= 1 && current <= model_->rowCount()) {
        const QModelIndex index = model_->index(current - 1);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        scrollTo(index);
    } else {
        selectionModel()->clearSelection();
    }
    syncing_ = false;
}

// ---------------------------------------------------------------------------------------------
// Page tabs

PageTabs::PageTabs(QWidget* parent)
    : QWidget(parent), left_(new QToolButton(this)), rightButton_(new QToolButton(this)) {
    setFocusPolicy(Qt::TabFocus);
    // The static initialiser installs the accessibility factory once per process, however many tab
    // rows are made.
    static const bool readable = [] {
        QAccessible::installFactory(pageTabsFactory);
        return true;
    }();
    (void)readable;
    left_->setArrowType(Qt::LeftArrow);
    rightButton_->setArrowType(Qt::RightArrow);
    left_->setAccessibleName(QString::fromStdString(qv::Lgn(684)));
    rightButton_->setAccessibleName(QString::fromStdString(qv::Lgn(685)));
    left_->setAutoRepeat(true);
    rightButton_->setAutoRepeat(true);
    // Each arrow scrolls by half the visible width of the row.
    connect(left_, &QToolButton::clicked, this, [this] { scrollTo(offset_ - viewWidth() / 2); });
    connect(rightButton_, &QToolButton::clicked, this, [this] { scrollTo(offset_ + viewWidth() / 2); });
    relayout();
}

int PageTabs::tabWidth(int index) const {
    // The text's width plus 24 pixels of padding.
    return fontMetrics().horizontalAdvance(tabText(index)) + 24;
}

int PageTabs::rowWidth() const {
    // right_ holds each tab's right edge: tabs 40, 50 and 45 wide give {40, 90, 135}, so the last
    // edge is the row's width.
    return right_.empty() ? 0 : right_.back();
}

int PageTabs::viewWidth() const {
    // The two arrow buttons are squares of the widget's height at its right end.
    return std::max(0, width() - 2 * height());
}

void PageTabs::addTab() {
    const int index = count();
    right_.push_back(rowWidth() + tabWidth(index));
    // The first tab added becomes current.
    if (count() == 1) setCurrentIndex(0);
    relayout();
}

void PageTabs::removeLast() {
    if (right_.empty()) return;
    right_.pop_back();
    // When the current tab goes, the new last tab becomes current; once none remain, current_ is
    // -1.
    if (current_ >= count()) {
        current_ = count() - 1;
        emit currentChanged(current_);
    }
    // The offset is clamped again, as the row may now be shorter.
    scrollTo(offset_);
    relayout();
}

void PageTabs::setCurrentIndex(int index) {
    // Out-of-range or unchanged indexes are ignored, so currentChanged is never emitted twice for
    // the same tab.
    if (index < 0 || index >= count() || index == current_) return;
    current_ = index;
    ensureVisible(index);
    update();
    emit currentChanged(index);
}

QRect PageTabs::tabRect(int index) const {
    if (index < 0 || index >= count()) return {};
    // A tab starts where the one before it ends; subtracting offset_ places it in the scrolled
    // row.
    const int left = index ? right_[static_cast<std::size_t>(index - 1)] : 0;
    return QRect(left - offset_, 0, right_[static_cast<std::size_t>(index)] - left, height());
}

int PageTabs::tabAt(const QPoint& pos) const {
    if (pos.x() < 0 || pos.x() >= viewWidth()) return -1;
    const int x = pos.x() + offset_;
    // upper_bound finds the first edge beyond x: with {40, 90, 135}, x = 90 gives tab 2, as each
    // edge belongs to the tab after it.
    const auto it = std::upper_bound(right_.begin(), right_.end(), x);
    return it == right_.end() ? -1 : static_cast<int>(it - right_.begin());
}

int PageTabs::firstVisible() const {
    return tabAt(QPoint(0, 0));
}

void PageTabs::scrollTo(int offset) {
    // Kept between 0 and the part of the row that does not fit.
    const int clamped = std::clamp(offset, 0, std::max(0, rowWidth() - viewWidth()));
    if (clamped == offset_) return;
    offset_ = clamped;
    update();
}

void PageTabs::ensureVisible(int index) {
    const QRect r = tabRect(index);
    // The row scrolls only as far as it takes to bring the tab fully into view, at whichever side
    // it is cut.
    if (r.left() < 0)
        scrollTo(offset_ + r.left());
    else if (r.right() >= viewWidth())
        scrollTo(offset_ + r.right() - viewWidth() + 1);
}

void PageTabs::relayout() {
    const int h = height();
    left_->setGeometry(width() - 2 * h, 0, h, h);
    rightButton_->setGeometry(width() - h, 0, h, h);
    // The arrows are enabled only when the row is wider than the room left for it.
    const bool scrolls = rowWidth() > viewWidth();
    left_->setEnabled(scrolls);
    rightButton_->setEnabled(scrolls);
    update();
}

void PageTabs::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    painter.setClipRect(QRect(0, 0, viewWidth(), height()));
    // Painting starts at the first visible tab and stops at the first one past the visible width.
    const int first = std::max(firstVisible(), 0);
    for (int i = first; i < count(); ++i) {
        const QRect r = tabRect(i);
        if (r.left() >= viewWidth()) break;
        QStyleOptionTab option;
        option.initFrom(this);
        option.shape = QTabBar::RoundedSouth;
        option.rect = r;
        option.text = tabText(i);
        option.position = count() == 1       ? QStyleOptionTab::OnlyOneTab
                          : i == 0           ? QStyleOptionTab::Beginning
                          : i == count() - 1 ? QStyleOptionTab::End
                                             : QStyleOptionTab::Middle;
        // The focus state is dropped from every tab.
        option.state &= ~QStyle::State_HasFocus;
        if (i == current_) option.state |= QStyle::State_Selected;
        painter.drawControl(QStyle::CE_TabBarTab, option);
    }
}

void PageTabs::mousePressEvent(QMouseEvent* event) {
    const int index = tabAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index >= 0) setCurrentIndex(index);
}

void PageTabs::wheelEvent(QWheelEvent* event) {
    // A wheel with no vertical movement scrolls by its horizontal movement instead.
    const int delta = event->angleDelta().y() ? event->angleDelta().y() : event->angleDelta().x();
    scrollTo(offset_ - delta);
    event->accept();
}

void PageTabs::keyPressEvent(QKeyEvent* event) {
    // setCurrentIndex ignores indexes out of range, so the arrow keys stop at either end.
    if (event->key() == Qt::Key_Left) return setCurrentIndex(current_ - 1);
    if (event->key() == Qt::Key_Right) return setCurrentIndex(current_ + 1);
    QWidget::keyPressEvent(event);
}

void PageTabs::resizeEvent(QResizeEvent*) {
    scrollTo(offset_);
    relayout();
}

void PageTabs::changeEvent(QEvent* event) {
    // The tab widths follow the font.
    if (event->type() == QEvent::FontChange) {
        int x = 0;
        // Every right edge is recomputed from the widths in the new font.
        for (int i = 0; i < count(); ++i) right_[static_cast<std::size_t>(i)] = x += tabWidth(i);
        scrollTo(offset_);
        relayout();
    }
    QWidget::changeEvent(event);
}

}  // namespace qv::print
