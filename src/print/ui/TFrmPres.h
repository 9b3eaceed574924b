#pragma once
// Presentation options: the colour of the card outlines, the size of the numbers and bold text.
// Every choice is written to the settings at once (PrCol, PrSz, PrBl); the card layouts read them
// at every card.
#include <QComboBox>
#include <QDialog>
#include <QStyledItemDelegate>
#include <string>

#include "app/Services.h"

class QGroupBox;
class QRadioButton;
class QTabWidget;

namespace qv::print {

// Draws a colour entry: swatch at the left, name 24 pixels in.
class ColourItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    static void paintEntry(QPainter* painter, const QRect& rect, const QColor& colour, const QString& name,
                           bool selected, const QPalette& palette);
};

// The colour list: a combo box whose entries and current value are drawn as colour entries.
class ColourCombo : public QComboBox {
    Q_OBJECT
public:
    explicit ColourCombo(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TFrmPres : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPres(qv::Services& services, QWidget* parent = nullptr);

    // Reads the three settings into the controls; writes nothing. Runs when the window is shown.
    void FormShow();
    void MajCaption();

    static constexpr int kSizes[5] = {22, 24, 26, 28, 30};
    static constexpr int kSizeFontPixels[5] = {29, 32, 35, 37, 40};

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ColorSmallComboChange(int index);
    void sizeClick(int size);
    void boldClick(bool bold);

    qv::Services& services_;
    QTabWidget* pageControl_;
    QWidget* tabSheet1_;
    QGroupBox *groupBox1_, *groupBox2_, *groupBox3_;
    ColourCombo* colorSmallCombo_;
    QRadioButton* sizeButtons_[5];
    QRadioButton *radioButton6_, *radioButton7_;
};

}  // namespace qv::print
