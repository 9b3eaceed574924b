#pragma once
// The long lists of card numbers that windows select from by clicking or by typing a range and a
// series: a list model over the window's vector of numbers, and the wiring of the three range boxes.
#include <QAbstractListModel>
#include <QObject>
#include <cstddef>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListView;

namespace qv::draw {

// Card numbers (five digits) shown one a row; the view asks only for the rows it paints.
class CardNumberModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    void setCards(std::vector<std::string> cards);
    const std::vector<std::string>& cards() const { return cards_; }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<std::string> cards_;
};

// Range and series boxes: Enter moves on; every key typed stays in the box as typed.
void installRangeKeys(QLineEdit* box);

// A list view over a CardNumberModel with multiple selection, selected also through the "from",
// "to" and series boxes: every edit in any of them runs the series reader on the list, applied as
// one selection. Emptied boxes empty the selection; a series the reader refuses leaves it as it
// is, and the label given to showProblemsIn says which part is wrong.
class CardSelection : public QObject {
    Q_OBJECT
public:
    CardSelection(QListView* view, CardNumberModel* model, QLineEdit* from, QLineEdit* to, QLineEdit* series,
                  QObject* parent = nullptr);

    int selectedCount() const;
    // Positions of the selected rows, ascending.
    std::vector<std::size_t> selectedRows() const;
    // Runs the series selection with the boxes as they are.
    void applySeries();
    // Where the refusal of the boxes' series is shown (empty while they read).
    void showProblemsIn(QLabel* label);
    // The refusal of the series in the boxes, in the edition's language; empty when they read.
    std::string refusal() const;
    void setCards(std::vector<std::string> cards);
    const std::vector<std::string>& cards() const { return model_->cards(); }
    // Clears the three boxes and enables or disables them.
    void resetBoxes(bool enabled);

signals:
    // The selection changed, by a click, the keyboard or the boxes.
    void selectionChanged(int count);

private:
    QListView* view_;
    CardNumberModel* model_;
    QLineEdit* from_;
    QLineEdit* to_;
    QLineEdit* series_;
    QLabel* problem_ = nullptr;
};

}  // namespace qv::draw
