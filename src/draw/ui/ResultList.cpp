#include "draw/ui/ResultList.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/Texts.h"

namespace qv::draw {

TextListModel::TextListModel(Count count, Item item, QObject* parent)
    : QAbstractListModel(parent), count_(std::move(count)), item_(std::move(item)) {
    rows_ = count_ ? static_cast<int>(count_()) : 0;
}

void TextListModel::setSource(Count count, Item item) {
    count_ = std::move(count);
    item_ = std::move(item);
    reset();
}

void TextListModel::reset() {
    if (rows_ == 0 && (!count_ || count_() == 0)) return;  // empty it was, empty it stays
    beginResetModel();
    rows_ = count_ ? static_cast<int>(count_()) : 0;
    endResetModel();
}

int TextListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

QVariant TextListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_ || !item_) return {};
    return QString::fromStdString(item_(static_cast<std::size_t>(index.row())));
}

namespace {

// The indicator pictures: a red cross (no card) and a green check mark (cards listed).
QPixmap indicator(bool check) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(check ? QColor(0, 150, 0) : QColor(200, 0, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    if (check) {
        p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
    } else {
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    }
    return pm;
}

// A list's title shortened to the room the strip leaves it ("Postage sta…"): a long pattern name never
// widens the strip; the whole title is in its tooltip and for screen readers.
class TitleLabel : public QLabel {
public:
    using QLabel::QLabel;
    void setWholeText(const QString& text) {
        whole_ = text;
        setToolTip(text);
        setAccessibleName(text);
        fitText();
        updateGeometry();
    }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
    QSize sizeHint() const override {
        return {fontMetrics().horizontalAdvance(whole_) + 2 * margin() + 2, QLabel::sizeHint().height()};
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        fitText();
    }

private:
    void fitText() {
        const QString shown = fontMetrics().elidedText(whole_, Qt::ElideRight, contentsRect().width() - 2 * margin());
        if (shown != text()) setText(shown);
    }
    QString whole_;
};

}  // namespace

ResultList::ResultList(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name + "Panel");
    model_ = new TextListModel({}, {}, this);
    title_ = new TitleLabel(this);
    title_->setObjectName(name + "Title");
    cross_ = new QLabel(this);
    cross_->setObjectName(name + "Cross");
    cross_->setPixmap(indicator(false));
    check_ = new QLabel(this);
    check_->setObjectName(name + "Check");
    check_->setPixmap(indicator(true));
    check_->hide();
    auto* head = new QHBoxLayout;
    head->setContentsMargins(0, 0, 0, 0);
    head->addWidget(title_, 1);
    head->addWidget(cross_);
    head->addWidget(check_);

    view_ = new QListView(this);
    view_->setObjectName(name);
    view_->setModel(model_);
    view_->setUniformItemSizes(true);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    title_->setBuddy(view_);
    hint_ = new QLabel(this);
    hint_->setObjectName(name + "Hint");
    hint_->setAlignment(Qt::AlignCenter);
    hint_->setWordWrap(true);
    stack_ = new QStackedWidget(this);
    stack_->addWidget(hint_);
    stack_->addWidget(view_);
    stack_->setCurrentWidget(view_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(2);
    layout->addLayout(head);
    layout->addWidget(stack_, 1);

    const auto report = [this](const QModelIndex& i) {
        if (!i.isValid()) return;
        const QString card = i.data().toString();
        if (!card.trimmed().isEmpty()) emit cardChosen(card);
    };
    // A click, or Enter on the current card: moving through the list with the keyboard (Tab into it,
    // the arrow keys) chooses nothing, so that it never starts a claim check on its way.
    connect(view_, &QListView::clicked, this, report);
    view_->installEventFilter(this);
}

bool ResultList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const QModelIndex current = view_->currentIndex();
            if (!key->isAutoRepeat() && current.isValid() && !current.data().toString().trimmed().isEmpty())
                emit cardChosen(current.data().toString());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ResultList::setSource(TextListModel::Count count, TextListModel::Item item) {
    model_->setSource(std::move(count), std::move(item));
    refresh();
}

void ResultList::setTitle(const QString& title, const QString& group) {
    static_cast<TitleLabel*>(title_)->setWholeText(title);
    // Read with its group ("Line - near"): the titles alone repeat from one group to the next.
    QString which = group;
    which.remove(QLatin1Char('>'));
    which = which.trimmed().isEmpty() ? title : which.trimmed() + QStringLiteral(" - ") + title;
    view_->setAccessibleName(which);
    // The pictures say in words what they show.
    cross_->setAccessibleName(QString::fromStdString(LgnWith(1171, which.toStdString())));
    check_->setAccessibleName(QString::fromStdString(LgnWith(1172, which.toStdString())));
}

void ResultList::setHint(const QString& hint) {
    hint_->setText(hint);
}

void ResultList::setListShown(bool shown) {
    stack_->setCurrentWidget(shown ? static_cast<QWidget*>(view_) : hint_);
}

bool ResultList::listShown() const {
    return stack_->currentWidget() == view_;
}

void ResultList::refresh() {
    // The current row would be reported again as a choice while the model is reset.
    const QSignalBlocker block(view_->selectionModel());
    model_->reset();
    const bool any = hasCards();
    check_->setVisible(any);
    cross_->setVisible(!any);
}

bool ResultList::hasCards() const {
    return model_->rowCount() > 0;
}

}  // namespace qv::draw
