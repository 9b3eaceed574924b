#include "print/ui/PreviewWidgets.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "print/ui/PageRenderer.h"

namespace qv::print {

namespace {
constexpr double kHiMetricPerInch = 2540.0;
}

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
    return surface_.zoom() / 100.0 * logicalDpiX() / kHiMetricPerInch;
}

int PreviewView::fittedZoom() const {
    const int n = std::max(surface_.currentPage(), 1);
    const Page* page = surface_.pageCount() ? &surface_.page(n) : nullptr;
    const double w = page ? page->width : surface_.paperWidth();
    const double h = page ? page->height : surface_.paperHeight();
    const double pxPerHiMetricAt100 = logicalDpiX() / kHiMetricPerInch;
    const QSize area = viewport()->size() - QSize(2 * kMargin, 2 * kMargin);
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
            return surface_.zoom();
    }
    return std::max(1, static_cast<int>(std::floor(z)));
}

QSize PreviewView::pageSizePx() const {
    if (surface_.pageCount() == 0) return {};
    const Page& page = surface_.page(std::max(surface_.currentPage(), 1));
    return QSize(static_cast<int>(std::lround(page.width * scale())),
                 static_cast<int>(std::lround(page.height * scale())));
}

void PreviewView::refresh() {
    if (surface_.zoomState() != ZoomState::ZoomOther) surface_.setFittedZoom(fittedZoom());
    updateScrollBars();
    viewport()->update();
}

void PreviewView::updateScrollBars() {
    const QSize page = pageSizePx();
    const QSize area = viewport()->size();
    const int fullW = page.width() + 2 * kMargin, fullH = page.height() + 2 * kMargin;
    horizontalScrollBar()->setRange(0, std::max(0, fullW - area.width()));
    horizontalScrollBar()->setPageStep(area.width());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, std::max(0, fullH - area.height()));
    verticalScrollBar()->setPageStep(area.height());
    verticalScrollBar()->setSingleStep(20);
}

void PreviewView::paintEvent(QPaintEvent*) {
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
    painter.fillRect(sheet.translated(2, 2), Qt::black);
    painter.fillRect(sheet, Qt::white);
    painter.setClipRect(sheet.intersected(viewport()->rect()));
    painter.translate(x, y);
    renderPage(painter, page, scale());
}

void PreviewView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    refresh();
}

void PreviewView::scrollContentsBy(int, int) {
    viewport()->update();
}

void PreviewView::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        const int step = event->angleDelta().y() > 0 ? 10 : -10;
        surface_.setZoom(std::clamp(surface_.zoom() + step, 10, 1000));
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void PreviewView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_PageDown && event->modifiers() == Qt::NoModifier) {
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
    return parent.isValid() ? 0 : rows_;
}

QVariant ThumbnailModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_) return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return QString::number(index.row() + 1);
    return {};
}

void ThumbnailModel::sync() {
    beginResetModel();
    rows_ = surface_.recording() ? 0 : surface_.pageCount();
    endResetModel();
}

QSize ThumbnailDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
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

    const double s = std::min(double(kThumbWidth) / page.width, double(kThumbHeight) / page.height);
    const QSize size(std::max(1, int(std::lround(page.width * s))), std::max(1, int(std::lround(page.height * s))));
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
    const QPoint at(option.rect.x() + (option.rect.width() - size.width()) / 2, option.rect.y() + 6);
    painter->fillRect(QRect(at + QPoint(shadow, shadow), size), Qt::black);
    painter->drawPixmap(at, pixmap);
    painter->setPen(option.state & QStyle::State_Selected ? option.palette.highlightedText().color()
                                                          : option.palette.text().color());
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
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (!syncing_ && current.isValid()) surface_.setCurrentPage(current.row() + 1);
    });
}

void ThumbnailView::refresh() {
    syncing_ = true;
    if (model_->rowCount() != (surface_.recording() ? 0 : surface_.pageCount()) ||
        property("qvRevision").toULongLong() != surface_.revision()) {
        model_->sync();
        setProperty("qvRevision", QVariant::fromValue<qulonglong>(surface_.revision()));
    }
    const int current = surface_.currentPage();
    if (current >= 1 && current <= model_->rowCount()) {
        const QModelIndex index = model_->index(current - 1);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        scrollTo(index);
    } else {
        selectionModel()->clearSelection();
    }
    syncing_ = false;
}

}  // namespace qv::print
