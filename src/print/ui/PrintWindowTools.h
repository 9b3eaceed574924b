#pragma once
// What the printing windows share: a virtual list of card or strip numbers, selections made in one
// go, an event pump that runs at most every few milliseconds, and the print preview run.
#include <QAbstractListModel>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/Services.h"
#include "app/platform/WindowTools.h"
#include "print/LayoutEnv.h"

class QComboBox;
class QDialog;
class QGroupBox;
class QListView;

namespace qv::print {

class TMainForm;

// A list model over a vector of texts: the view asks only for the rows it shows.
class TextListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    void setItems(std::vector<std::string> items);
    // The same, each item shown with its note after it (none when empty); a blocked item can be
    // read but not selected.
    void setItems(std::vector<std::string> items, std::vector<std::string> notes, std::vector<bool> blocked);
    const std::vector<std::string>& items() const { return items_; }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<std::string> items_;
    std::vector<std::string> notes_;
    std::vector<bool> blocked_;
};

// A list view of such a model with several items selectable, uniform rows (fast with thousands).
QListView* makeNumberList(QWidget* parent, const QString& objectName, TextListModel*& model);

// Replaces the selection by the given rows (ascending), merged into ranges.
void selectRows(QListView* view, const std::vector<std::size_t>& rows);
// The texts of the selected rows, in row order.
std::vector<std::string> selectedItems(QListView* view, const TextListModel& model);

// The key filter of the number boxes (VerNum): the range form for range and series boxes, the number
// form for quantities. Enter moves on to the next control; refused keys are dropped. onKey, when
// given, runs before each key press is looked at.
void installKeyFilter(QWidget* box, bool rangeForm, std::function<void()> onKey = {});

// The frame of a printing window: a modal dialog called name, without the "?" title button, whose game
// choice is GroupBox1 holding ComboBox1 (returned).
QComboBox* setUpPrintWindow(QDialog* window, const char* name, QGroupBox*& GroupBox1);

// Calls inner at most once per interval (0 = every time).
PumpEvents throttledPump(PumpEvents inner, std::chrono::milliseconds interval);

// Shows a print preview window that a printing window fills. By default it is shown modally;
// tests put a function in its place that looks at the pages.
using PreviewShow = std::function<void(TMainForm&)>;

// Creates the preview window, lets layOut record the pages (with the shared progress window), then
// shows it when show is true, and destroys it. A failure while laying out drops the window silently
// and returns false.
bool runPreview(qv::Services& services, QWidget* parent,
                const std::function<void(PreviewSurface&, const LayoutEnv&)>& layOut, const PreviewShow& show,
                bool showIt = true);

}  // namespace qv::print
