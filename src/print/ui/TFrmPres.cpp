/*
 * Builds the presentation-options dialog and ties it to three settings: the outline colour index
 * (PrCol), the number size (PrSz) and bold (PrBl). The constructor lays out a colour combo, five
 * size buttons and two bold buttons, fills the combo from the colour table, and connects each
 * control to a handler that writes its setting as soon as the user picks it. Each time the dialog
 * is shown, showEvent calls FormShow, which reads the settings back into the controls with their
 * signals blocked, so showing the dialog writes nothing. The delegate and the combo share one
 * routine that draws a colour as a swatch beside its name, in the open list and in the closed box
 * alike.
 */
#include "print/ui/TFrmPres.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStylePainter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/Edition.h"
#include "app/Helpers.h"
#include "app/SettingsStore.h"
#include "app/Texts.h"
#include "print/ColourTable.h"

namespace qv::print {

namespace {

// Row height in pixels that sizeHint gives every colour entry in the drop-down list, whatever the
// font.
constexpr int kEntryHeight = 16;

// Splits a packed 0xRRGGBB value into its channels; e.g. 0x336699 gives red 0x33, green 0x66 and
// blue 0x99, and any bits above the lowest 24 are dropped by the masks.
QColor toColour(unsigned rgb) {
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

QString text(int n) {
    return QString::fromStdString(qv::Lgn(n));
}

}  // namespace

// Shared by the delegate for list rows and by ColourCombo for its closed field, so both look the
// same. save and restore keep the pen changes from leaking into the caller's painter. The swatch
// is 20 pixels wide and inset by one pixel at the left, top and bottom; the name starts 24 pixels
// in, which leaves a 3-pixel gap after the swatch.
void ColourItemDelegate::paintEntry(QPainter* painter, const QRect& rect, const QColor& colour, const QString& name,
                                    bool selected, const QPalette& palette) {
    painter->save();
    painter->fillRect(rect, selected ? palette.highlight().color() : QColor(Qt::white));
    const QRect swatch(rect.left() + 1, rect.top() + 1, 20, rect.height() - 2);
    painter->fillRect(swatch, colour);
    painter->setPen(Qt::black);
    // A stroked rectangle covers its size plus the pen width, so the outline is shrunk by one
    // pixel to stay on the filled swatch.
    painter->drawRect(swatch.adjusted(0, 0, -1, -1));
    painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
    painter->drawText(rect.adjusted(24, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, name);
    painter->restore();
}

// The colour comes from the item's DecorationRole data, which the dialog's constructor sets for
// each entry, and the name comes from its display text.
void ColourItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    paintEntry(painter, option.rect, index.data(Qt::DecorationRole).value<QColor>(), index.data().toString(),
               option.state & QStyle::State_Selected, option.palette);
}

// Keeps the style's width plus 24 pixels for the swatch, but fixes the height at kEntryHeight.
QSize ColourItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return QSize(QStyledItemDelegate::sizeHint(option, index).width() + 24, kEntryHeight);
}

ColourCombo::ColourCombo(QWidget* parent) : QComboBox(parent) {
    setItemDelegate(new ColourItemDelegate(this));
    // Asks for the whole colour table to be visible at once in the drop-down.
    setMaxVisibleItems(kColourTableSize);
}

// The frame and arrow are drawn with the current text and icon cleared, so the style leaves the
// edit field empty. The current entry is then painted there as a swatch and name; with no current
// item (index -1) only the empty box is drawn.
void ColourCombo::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (currentIndex() >= 0)
        ColourItemDelegate::paintEntry(&painter, field, itemData(currentIndex(), Qt::DecorationRole).value<QColor>(),
                                       currentText(), false, palette());
}

TFrmPres::TFrmPres(qv::Services& services, QWidget* parent) : QDialog(parent), services_(services) {
    setObjectName(QStringLiteral("FrmPres"));

    pageControl_ = new QTabWidget(this);
    pageControl_->setObjectName(QStringLiteral("PageControl1"));
    tabSheet1_ = new QWidget;
    tabSheet1_->setObjectName(QStringLiteral("TabSheet1"));
    pageControl_->addTab(tabSheet1_, QString());

    groupBox1_ = new QGroupBox(tabSheet1_);
    groupBox1_->setObjectName(QStringLiteral("GroupBox1"));
    colorSmallCombo_ = new ColourCombo(groupBox1_);
    colorSmallCombo_->setObjectName(QStringLiteral("ColorSmallCombo"));
    colorSmallCombo_->setMinimumWidth(180);
    (new QVBoxLayout(groupBox1_))->addWidget(colorSmallCombo_);

    groupBox2_ = new QGroupBox(tabSheet1_);
    groupBox2_->setObjectName(QStringLiteral("GroupBox2"));
    auto* sizes = new QHBoxLayout(groupBox2_);
    auto* sizeGroup = new QButtonGroup(this);
    // Button i shows kSizes[i] in a Tahoma font kSizeFontPixels[i] pixels high; e.g. the third
    // shows 26 at 35 pixels, so larger sizes also look larger.
    for (int i = 0; i < 5; ++i) {
        auto* b = new QRadioButton(QString::number(kSizes[i]), groupBox2_);
        b->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        QFont f(QStringLiteral("Tahoma"));
        f.setPixelSize(kSizeFontPixels[i]);
        b->setFont(f);
        sizeGroup->addButton(b);
        sizes->addWidget(b);
        const int size = kSizes[i];
        // Only the button being checked writes; the toggled(false) of the button losing its check
        // is ignored, so one click writes PrSz once.
        connect(b, &QRadioButton::toggled, this, [this, size](bool on) {
            if (on) sizeClick(size);
        });
        sizeButtons_[i] = b;
    }

    groupBox3_ = new QGroupBox(tabSheet1_);
    groupBox3_->setObjectName(QStringLiteral("GroupBox3"));
    radioButton6_ = new QRadioButton(groupBox3_);
    radioButton6_->setObjectName(QStringLiteral("RadioButton6"));
    radioButton7_ = new QRadioButton(groupBox3_);
    radioButton7_->setObjectName(QStringLiteral("RadioButton7"));
    auto* bold = new QHBoxLayout(groupBox3_);
    bold->addWidget(radioButton6_);
    bold->addWidget(radioButton7_);
    bold->addStretch();
    // RadioButton6 stores bold as "O" and RadioButton7 stores not bold as "N", both through
    // boldClick.
    connect(radioButton6_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) boldClick(true);
    });
    connect(radioButton7_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) boldClick(false);
    });

    auto* sheet = new QVBoxLayout(tabSheet1_);
    sheet->addWidget(groupBox1_);
    sheet->addWidget(groupBox2_);
    sheet->addWidget(groupBox3_);
    // The choices are stored as they are made: the button only closes the window.
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pageControl_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed dialog

    // The colour list in table order, then the captions, then entry 0.
    const bool french = qv::edition().french();
    // Item i is colour-table entry i, so a combo index is the very number stored in PrCol.
    for (int i = 0; i < kColourTableSize; ++i) {
        colorSmallCombo_->addItem(QString::fromStdString(cardColourName(i, french)));
        colorSmallCombo_->setItemData(i, toColour(cardColours()[static_cast<std::size_t>(i)].rgb), Qt::DecorationRole);
    }
    MajCaption();
    // setCurrentIndex does not emit activated, so this starting entry writes nothing; FormShow
    // replaces it with the stored colour when the window is shown.
    colorSmallCombo_->setCurrentIndex(0);
    // Only the user's choices are written: activated is not emitted for changes made by the code.
    connect(colorSmallCombo_, &QComboBox::activated, this, &TFrmPres::ColorSmallComboChange);
}

// Sets the window, tab, group and bold-button captions from the text table; the combo's accessible
// name reuses its group's caption. The size buttons keep their numbers.
void TFrmPres::MajCaption() {
    setWindowTitle(text(580));
    pageControl_->setTabText(0, text(581));
    groupBox1_->setTitle(text(582));
    colorSmallCombo_->setAccessibleName(text(582));
    groupBox2_->setTitle(text(586));
    groupBox3_->setTitle(text(583));
    radioButton6_->setText(text(584));
    radioButton7_->setText(text(585));
}

// FormShow runs before the base showEvent, so the controls already hold the stored values when the
// window appears, and every reopening reads the settings again.
void TFrmPres::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TFrmPres::FormShow() {
    SettingsStore& settings = services_.settings;
    // Colour: a whole number picks its entry; anything else, and a number outside the table, black.
    // Read as the card layouts read it, so that the list shows the colour the cards are printed in.
    int colour = 1;
    // E.g. PrCol "5" picks entry 5 when the table holds more than five colours, while "-1", "abc",
    // a value of kColourTableSize or more, or a missing key all leave entry 1.
    if (settings.exists("PrCol")) {
        const auto stored = qv::StrToIntOpt(settings.read("PrCol"));
        if (stored && *stored >= 0 && *stored < kColourTableSize) colour = static_cast<int>(*stored);
    }
    // Outside the signal blockers, but setCurrentIndex does not emit activated, so PrCol is not
    // written back.
    colorSmallCombo_->setCurrentIndex(colour);

    // Showing the stored choices stores nothing.
    const QSignalBlocker quiet6(radioButton6_), quiet7(radioButton7_);
    const QSignalBlocker quiet1(sizeButtons_[0]), quiet2(sizeButtons_[1]), quiet3(sizeButtons_[2]),
        quiet4(sizeButtons_[3]), quiet5(sizeButtons_[4]);
    // A missing PrBl checks the not-bold button. A stored value other than "O" or "N" changes
    // neither button, so they keep their state from the previous showing.
    if (!settings.exists("PrBl")) {
        radioButton7_->setChecked(true);
    } else {
        const std::string bold = settings.read("PrBl");
        if (bold == "O") radioButton6_->setChecked(true);
        if (bold == "N") radioButton7_->setChecked(true);
    }

    const std::string size = settings.exists("PrSz") ? settings.read("PrSz") : std::string();
    int chosen = 2;  // "26"
    // The stored text is compared with each size in decimal form, so "28" picks index 3, while
    // "028", " 28" or a missing key keep index 2.
    for (int i = 0; i < 5; ++i)
        if (size == std::to_string(kSizes[i])) chosen = i;
    sizeButtons_[chosen]->setChecked(true);
}

void TFrmPres::ColorSmallComboChange(int index) {
    // A negative index means no item and writes nothing; otherwise the index is stored as decimal
    // text, e.g. entry 3 as "3".
    if (index < 0) return;
    services_.settings.write("PrCol", std::to_string(index));
}

// Stores the size in decimal form, e.g. 26 as "26", which is the form FormShow matches.
void TFrmPres::sizeClick(int size) {
    services_.settings.write("PrSz", std::to_string(size));
}

// Writes the same "O" and "N" values that FormShow reads back.
void TFrmPres::boldClick(bool bold) {
    services_.settings.write("PrBl", bold ? "O" : "N");
}

}  // namespace qv::print
