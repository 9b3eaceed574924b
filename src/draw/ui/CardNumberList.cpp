/*
 * Gives the card-number lists their model and their selection wiring. CardNumberModel holds the
 * window's numbers and resets the view whenever they are replaced. CardSelection binds a list view
 * to it, reruns the series reader on every edit in the from, to and series boxes, and turns the
 * positions it returns into one selection. It relays every selection change as a count.
 */
#include "draw/ui/CardNumberList.h"

#include <QCoreApplication>
#include <QEvent>
#include <QItemSelection>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <algorithm>

#include "app/CardSeries.h"
#include "app/platform/WindowTools.h"

namespace qv::draw {

void CardNumberModel::setCards(std::vector<std::string> cards) {
    beginResetModel();
    cards_ = std::move(cards);
    endResetModel();
}

int CardNumberModel::rowCount(const QModelIndex& parent) const {
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : static_cast<int>(cards_.size());
}

QVariant CardNumberModel::data(const QModelIndex& index, int role) const {
    // Rows beyond the vector give no data instead of reading past its end.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
    return QString::fromStdString(cards_[static_cast<std::size_t>(index.row())]);
}

namespace {

class RangeKeys : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        auto* box = qobject_cast<QLineEdit*>(watched);
        // Only Return and Enter in a line edit become a Tab, moving the focus on; the press is
        // consumed so the box does not see it, and other keys pass through.
        if (!box || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)) return false;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &tab);
        return true;
    }
};

}  // namespace

void installRangeKeys(QLineEdit* box) {
    // The filter is parented to the box, so it is deleted along with it.
    box->installEventFilter(new RangeKeys(box));
}

CardSelection::CardSelection(QListView* view, CardNumberModel* model, QLineEdit* from, QLineEdit* to, QLineEdit* series,
                             QObject* parent)
    : QObject(parent), view_(view), model_(model), from_(from), to_(to), series_(series) {
    view_->setModel(model_);
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view_->setUniformItemSizes(true);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (QLineEdit* box : {from_, to_, series_}) {
        installRangeKeys(box);
        // textEdited fires only on the user's edits, not on clear() or setText(), so resetBoxes
        // does not rerun the selection.
        connect(box, &QLineEdit::textEdited, this, [this] { applySeries(); });
    }
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { emit selectionChanged(selectedCount()); });
}

int CardSelection::selectedCount() const {
    int n = 0;
    for (const QItemSelectionRange& r : view_->selectionModel()->selection()) n += r.height();
    return n;
}

std::vector<std::size_t> CardSelection::selectedRows() const {
    std::vector<std::size_t> rows;
    for (const QItemSelectionRange& r : view_->selectionModel()->selection())
        for (int i = r.top(); i <= r.bottom(); ++i) rows.push_back(static_cast<std::size_t>(i));
    // Sorting and then removing adjacent duplicates returns the rows ascending and each once,
    // whatever the order or overlap of the ranges.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void CardSelection::applySeries() {
    const SeriesReading reading =
        readSeries(from_->text().toStdString(), to_->text().toStdString(), series_->text().toStdString());
    // The label follows every edit, so a refusal goes away once the boxes read.
    if (problem_) showProblem(problem_, QString::fromStdString(reading.message()));
    if (reading.status == SeriesReading::Status::Refused) return;
    const std::vector<std::size_t> rows = seriesPositions(reading, model_->cards());
    QItemSelection selection;
    // Consecutive positions are merged into one range: rows 3, 4, 5 and 9 become the two ranges
    // 3–5 and 9–9 rather than four.
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1) ++j;
        selection.select(model_->index(static_cast<int>(rows[i])), model_->index(static_cast<int>(rows[j])));
        i = j + 1;
    }
    // ClearAndSelect replaces any earlier selection, so an empty position list empties it.
    view_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!rows.empty()) view_->scrollTo(model_->index(static_cast<int>(rows.front())));
}

void CardSelection::showProblemsIn(QLabel* label) {
    problem_ = label;
    problem_->setWordWrap(true);
    showProblem(problem_, QString::fromStdString(refusal()));
}

std::string CardSelection::refusal() const {
    return readSeries(from_->text().toStdString(), to_->text().toStdString(), series_->text().toStdString()).message();
}

void CardSelection::setCards(std::vector<std::string> cards) {
    model_->setCards(std::move(cards));
    // The reset leaves nothing selected, and the count of zero is reported here directly.
    emit selectionChanged(0);
}

void CardSelection::resetBoxes(bool enabled) {
    for (QLineEdit* box : {from_, to_, series_}) {
        box->clear();
        box->setEnabled(enabled);
    }
    if (problem_) showProblem(problem_, {});
}

}  // namespace qv::draw
