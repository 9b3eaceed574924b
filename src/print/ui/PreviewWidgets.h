#pragma once
// The preview's two views of a PreviewSurface: the page at a zoom, and the thumbnail strip.
// Both paint only what is on screen, so documents of thousands of pages open at once.
#include <QAbstractListModel>
#include <QAbstractScrollArea>
#include <QListView>
#include <QStyledItemDelegate>
#include <vector>

class QToolButton;

#include "print/PreviewSurface.h"

namespace qv::print {

// The current page of the surface at the surface's zoom. Under the fitting zoom states the percent
// follows the viewport's size. Ctrl+wheel zooms by 10 %, Page Up / Page Down change the page.
class PreviewView : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kMargin = 10;  // around the sheet, in pixels

    explicit PreviewView(PreviewSurface& surface, QWidget* parent = nullptr);

    // Zoom percent the fitting states give for the current viewport.
    int fittedZoom() const;
    // Device pixels per 0.01 mm at the current zoom.
    double scale() const;
    // Call after the pages, the current page or the zoom changed.
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QSize pageSizePx() const;
    void updateScrollBars();

    PreviewSurface& surface_;
};

class ThumbnailModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ThumbnailModel(const PreviewSurface& surface, QObject* parent = nullptr)
        : QAbstractListModel(parent), surface_(surface) {}
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Follows the surface's page count.
    void sync();
    const PreviewSurface& surface() const { return surface_; }

private:
    const PreviewSurface& surface_;
    int rows_ = 0;
};

// Paints one page as a small sheet with a shadow and its number; pages are rendered when first
// shown and kept in the pixmap cache.
class ThumbnailDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kThumbWidth = 90, kThumbHeight = 128;
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    int shadow = 1;
    mutable int rendered = 0;  // pages rendered so far (not taken from the cache)
};

// The thumbnail strip linked to a surface: selecting a thumbnail makes its page current.
class ThumbnailView : public QListView {
    Q_OBJECT
public:
    explicit ThumbnailView(PreviewSurface& surface, QWidget* parent = nullptr);
    // Follows the surface: page count and current page.
    void refresh();
    ThumbnailDelegate* thumbnails() const { return delegate_; }

private:
    PreviewSurface& surface_;
    ThumbnailModel* model_;
    ThumbnailDelegate* delegate_;
    bool syncing_ = false;
};

// A row of page tabs captioned "1", "2", ... that stays quick with thousands of pages: tab
// positions are computed once per change of the count and only the tabs on screen are painted.
// The arrows at the right (or the wheel) scroll the row.
class PageTabs : public QWidget {
    Q_OBJECT
public:
    explicit PageTabs(QWidget* parent = nullptr);

    int count() const { return static_cast<int>(right_.size()); }
    QString tabText(int index) const { return QString::number(index + 1); }
    void addTab();      // appends the tab of the next page
    void removeLast();  // drops the last tab
    int currentIndex() const { return current_; }
    void setCurrentIndex(int index);  // emits currentChanged when it changes
    int firstVisible() const;
    QRect tabRect(int index) const;
    int tabAt(const QPoint& pos) const;

signals:
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int tabWidth(int index) const;
    int rowWidth() const;
    int viewWidth() const;
    void scrollTo(int offset);
    void ensureVisible(int index);
    void relayout();

    std::vector<int> right_;  // right edge of each tab in the row
    int current_ = -1;
    int offset_ = 0;
    QToolButton* left_;
    QToolButton* rightButton_;
};

}  // namespace qv::print
