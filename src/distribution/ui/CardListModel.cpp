/*
 * Keeps the card numbers in one vector and shows them as a one-column Qt list. setCards swaps the
 * whole vector inside a model reset, so attached views drop their old rows and selection. The two
 * helpers convert between position vectors and a QItemSelection: selectPositions merges each run
 * of consecutive positions into one range, and selectedRows flattens the ranges back into sorted
 * rows with no repeats.
 */
#include "distribution/ui/CardListModel.h"

#include <algorithm>

namespace qv {

void CardListModel::setCards(std::vector<std::string> cards) {
    beginResetModel();
    cards_ = std::move(cards);
    endResetModel();
}

int CardListModel::rowCount(const QModelIndex& parent) const {
    // Only the invisible root has children, so every valid parent gets zero rows.
    return parent.isValid() ? 0 : static_cast<int>(cards_.size());
}

QVariant CardListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= static_cast<int>(cards_.size())) return {};
    // The accessible role returns the same text as the display role, so a screen reader speaks the
    // card number.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return QString::fromStdString(cards_[static_cast<std::size_t>(index.row())]);
    return {};
}

void selectPositions(QItemSelectionModel& selection, const QAbstractItemModel& model,
                     const std::vector<std::size_t>& positions) {
    QItemSelection ranges;
    const int rows = model.rowCount();
    for (std::size_t i = 0; i < positions.size();) {
        std::size_t j = i;
        while (j + 1 < positions.size() && positions[j + 1] == positions[j] + 1) ++j;
        const int first = static_cast<int>(positions[i]), last = static_cast<int>(positions[j]);
        // A run that starts past the end is skipped, and one that overruns is cut. With 6 rows,
        // the run 4–8 selects 4–5.
        if (first < rows) ranges.select(model.index(first, 0), model.index(std::min(last, rows - 1), 0));
        i = j + 1;
    }
    // ClearAndSelect replaces the old selection with all the ranges in one change.
    selection.select(ranges, QItemSelectionModel::ClearAndSelect);
}

std::vector<int> selectedRows(const QItemSelectionModel& selection) {
    std::vector<int> rows;
    for (const QItemSelectionRange& r : selection.selection())
        for (int row = r.top(); row <= r.bottom(); ++row) rows.push_back(row);
    // Ranges can overlap, so the rows are sorted and then made unique.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

}  // namespace qv
