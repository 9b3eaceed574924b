#pragma once
// A list model over a vector of card numbers, so that a list of thousands of cards costs one vector,
// and a helper that selects list positions as one merged selection.
#include <QAbstractListModel>
#include <QItemSelectionModel>
#include <string>
#include <vector>

namespace qv {

class CardListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setCards(std::vector<std::string> cards);
    const std::vector<std::string>& cards() const { return cards_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<std::string> cards_;
};

// Replaces the selection of model by the ascending positions, runs of neighbours merged into ranges.
void selectPositions(QItemSelectionModel& selection, const QAbstractItemModel& model,
                     const std::vector<std::size_t>& positions);

// The selected rows, ascending.
std::vector<int> selectedRows(const QItemSelectionModel& selection);

}  // namespace qv
