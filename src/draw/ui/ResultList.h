#pragma once
// A result list of a draw window: a title, a cross / check-mark indicator (empty / not empty) and
// a virtual list of card numbers read straight from the engine, so thousands of cards cost nothing
// to show. Hidden, the list gives way to a hint panel. A click on a card number, or Enter on the
// current one, reports it (cardChosen).
#include <QAbstractListModel>
#include <QWidget>
#include <functional>
#include <string>

class QLabel;
class QListView;
class QStackedWidget;

namespace qv::draw {

// count() rows; row i shows item(i). reset() after the source changed.
class TextListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using Count = std::function<std::size_t()>;
    using Item = std::function<std::string(std::size_t)>;
    TextListModel(Count count, Item item, QObject* parent = nullptr);
    void setSource(Count count, Item item);
    void reset();
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    Count count_;
    Item item_;
    int rows_ = 0;  // as last announced to the views
};

class ResultList : public QWidget {
    Q_OBJECT
public:
    // name: object name of the list view; the indicator pictures are name + "Cross" / "Check".
    ResultList(const QString& name, QWidget* parent = nullptr);

    void setSource(TextListModel::Count count, TextListModel::Item item);
    // The list's title, and the group it is read with (empty: none).
    void setTitle(const QString& title, const QString& group = {});
    void setHint(const QString& hint);
    // Shows the list, or the hint panel in its place.
    void setListShown(bool shown);
    bool listShown() const;
    // Reads the source again and sets the indicator.
    void refresh();
    bool hasCards() const;

    QListView* view() const { return view_; }
    QLabel* title() const { return title_; }

signals:
    void cardChosen(const QString& cardNumber);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TextListModel* model_;
    QLabel* title_;
    QLabel* cross_;
    QLabel* check_;
    QLabel* hint_;
    QListView* view_;
    QStackedWidget* stack_;
};

}  // namespace qv::draw
