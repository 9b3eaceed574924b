/*
 * Implements the shared helpers of the printing windows: a list model that shows each text with
 * its note and can refuse selection row by row, helpers that build such a list and move selections
 * in and out of it by row numbers, a key filter that hands typed characters to the VerNum checks,
 * the common dialog frame, a throttled event pump and the preview run. runPreview builds a
 * TMainForm and lets the caller's layout fill its surface while the shared progress window
 * reports. Only after that does it show the form or hand it to the caller.
 */
#include "print/ui/PrintWindowTools.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QItemSelection>
#include <QKeyEvent>
#include <QListView>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <exception>

#include "app/Helpers.h"
#include "app/platform/TfrmProgress.h"
#include "app/platform/WindowTools.h"
#include "print/ui/TMainForm.h"

namespace qv::print {

void TextListModel::setItems(std::vector<std::string> items) {
    setItems(std::move(items), {}, {});
}

// Resizing notes and blocked to the item count keeps every row valid for data and flags: missing
// entries become an empty note and an unblocked row, and extra ones are dropped. Example: 3 items
// with 1 note give the notes "n", "", "".
void TextListModel::setItems(std::vector<std::string> items, std::vector<std::string> notes,
                             std::vector<bool> blocked) {
    // The reset brackets all three moves, so views drop their old rows and selection before the
    // vectors change size.
    beginResetModel();
    items_ = std::move(items);
    notes_ = std::move(notes);
    blocked_ = std::move(blocked);
    notes_.resize(items_.size());
    blocked_.resize(items_.size());
    endResetModel();
}

int TextListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QVariant TextListModel::data(const QModelIndex& index, int role) const {
    // rowCount() with its default parent gives the item count, so a row index past the end yields
    // an empty value.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const auto row = static_cast<std::size_t>(index.row());
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        // Both the display text and the accessible text get the note in parentheses after two
        // spaces; for example, item "12" with note "used" reads "12  (used)".
        if (row < notes_.size() && !notes_[row].empty())
            return QString::fromStdString(items_[row] + "  (" + notes_[row] + ")");
        return QString::fromStdString(items_[row]);
    }
    return {};
}

Qt::ItemFlags TextListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractListModel::flags(index);
    const auto row = static_cast<std::size_t>(index.row());
    // The index is checked for validity before its row is used, so an invalid index (row -1) keeps
    // the base flags.
    if (index.isValid() && row < blocked_.size() && blocked_[row]) f &= ~Qt::ItemIsSelectable;
    return f;
}

QListView* makeNumberList(QWidget* parent, const QString& objectName, TextListModel*& model) {
    auto* view = new QListView(parent);
    view->setObjectName(objectName);
    // The model is parented to the view and is deleted with it.
    model = new TextListModel(view);
    view->setModel(model);
    view->setUniformItemSizes(true);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return view;
}

void selectRows(QListView* view, const std::vector<std::size_t>& rows) {
    QItemSelection selection;
    QAbstractItemModel* m = view->model();
    // Grows each run while the next row is one more than the last, so each run becomes one
    // selection range. Example: rows 2, 3, 4, 7 give the ranges 2–4 and 7–7.
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1) ++j;
        selection.select(m->index(static_cast<int>(rows[i]), 0), m->index(static_cast<int>(rows[j]), 0));
        i = j + 1;
    }
    // ClearAndSelect replaces the earlier selection in one step, and an empty list just clears it.
    view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!rows.empty()) view->scrollTo(m->index(static_cast<int>(rows.front()), 0));
}

std::vector<std::string> selectedItems(QListView* view, const TextListModel& model) {
    std::vector<std::string> out;
    const QItemSelection selection = view->selectionModel()->selection();
    std::vector<std::pair<int, int>> ranges;
    for (const QItemSelectionRange& r : selection) ranges.emplace_back(r.top(), r.bottom());
    // Ranges are sorted by top row so the output follows row order, whatever order the selection
    // model keeps them in.
    std::sort(ranges.begin(), ranges.end());
    // last is the highest row already visited, so rows shared by overlapping ranges are emitted
    // once. Example: ranges 1–5 and 3–8 give rows 1 to 8, each once.
    int last = -1;
    for (auto [top, bottom] : ranges)
        for (int row = std::max(top, last + 1); row <= bottom; ++row) {
            // A range chosen with Shift may span an item that cannot be chosen: it is left out.
            if (row < static_cast<int>(model.items().size()) && (model.flags(model.index(row)) & Qt::ItemIsSelectable))
                out.push_back(model.items()[static_cast<std::size_t>(row)]);
            last = row;
        }
    return out;
}

namespace {

// The next control that Tab would reach: labels, hidden and disabled controls are passed over.
QWidget* nextTabStop(QWidget* from) {
    // Goes round the focus chain until it comes back to from; widgets of other windows are
    // skipped, and so are widgets that have a focus proxy.
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if (w->window() != from->window()) continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(from->window()) && !w->focusProxy())
            return w;
    }
    return nullptr;
}

class KeyFilter : public QObject {
public:
    KeyFilter(QObject* parent, bool range, std::function<void()> onKey)
        : QObject(parent), range_(range), onKey_(std::move(onKey)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        // onKey runs for every key press, including presses that are later let through or dropped.
        if (onKey_) onKey_();
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter and Backspace map to the codes the VerNum checks take, and Tab and Backtab are
        // left to Qt's focus handling. A printable character typed without Ctrl is passed as its
        // first UTF-16 unit.
        char32_t c = 0;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            c = kKeyEnter;
        else if (key->key() == Qt::Key_Backspace)
            c = kKeyBackspace;
        else if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return false;
        else if (!key->text().isEmpty() && key->text().at(0).isPrint() && !(key->modifiers() & Qt::ControlModifier))
            c = key->text().at(0).unicode();
        if (c == 0) return false;  // navigation and editing keys, Escape and Delete
        const KeyAction action = range_ ? VerNumRange(c) : VerNumNumber(c);
        // Discard consumes the event, so the box never sees the key.
        if (action == KeyAction::Discard) return true;
        // NextControl also consumes the key and moves focus as Tab would, when a next stop exists.
        if (action == KeyAction::NextControl) {
            if (auto* w = qobject_cast<QWidget*>(watched)) {
                if (QWidget* next = nextTabStop(w)) next->setFocus(Qt::TabFocusReason);
            }
            return true;
        }
        return false;
    }

private:
    bool range_;
    std::function<void()> onKey_;
};

}  // namespace

void installKeyFilter(QWidget* box, bool rangeForm, std::function<void()> onKey) {
    // The filter is parented to the box, so it is deleted together with the box.
    box->installEventFilter(new KeyFilter(box, rangeForm, std::move(onKey)));
}

QComboBox* setUpPrintWindow(QDialog* window, const char* name, QGroupBox*& GroupBox1) {
    window->setObjectName(name);
    window->setWindowFlags(window->windowFlags() & ~Qt::WindowContextHelpButtonHint);
    window->setModal(true);
    GroupBox1 = new QGroupBox(window);
    GroupBox1->setObjectName("GroupBox1");
    auto* combo = new QComboBox(GroupBox1);
    combo->setObjectName("ComboBox1");
    ignoreTyping(combo);  // a letter typed must not switch to another game
    (new QVBoxLayout(GroupBox1))->addWidget(combo);
    return combo;
}

PumpEvents throttledPump(PumpEvents inner, std::chrono::milliseconds interval) {
    // A call that comes sooner than interval after the last pump returns at once, and last moves
    // only when a pump runs. Example: at 10 ms, after a pump at T, a call at T+4 ms returns and a
    // call at T+12 ms pumps.
    return [inner = std::move(inner), interval, last = std::chrono::steady_clock::time_point{}]() mutable {
        const auto now = std::chrono::steady_clock::now();
        if (interval.count() > 0 && now - last < interval) return;
        last = now;
        pump(inner);
    };
}

bool runPreview(qv::Services& services, QWidget* parent,
                const std::function<void(PreviewSurface&, const LayoutEnv&)>& layOut, const PreviewShow& show,
                bool showIt) {
    TMainForm form(services, parent);
    TfrmProgress* progress = TfrmProgress::shared();
    // The progress callbacks start (set the maximum, reset to 0, show), report a label with an
    // optional position, and hide. Layout pumps events at most every 10 ms.
    LayoutEnv env{services.settings,
                  LayoutProgress{[progress](int maximum) {
                                     progress->setMaximum(maximum);
                                     progress->setPosition(0);
                                     progress->show();
                                 },
                                 [progress](const std::string& label, std::optional<int> position) {
                                     progress->setLabel(QString::fromStdString(label));
                                     if (position) progress->setPosition(*position);
                                 },
                                 [progress] { progress->hide(); }},
                  throttledPump(services.pumpEvents, std::chrono::milliseconds(10))};
    // A std::exception from the layout hides the progress window, which may still be shown, and
    // the form is destroyed unshown.
    try {
        layOut(form.surface(), env);
    } catch (const std::exception&) {
        progress->hide();
        return false;
    }
    // With showIt false the pages are laid out and the form is destroyed unshown, still reporting
    // success.
    if (!showIt) return true;
    // A given show function takes the place of the modal exec, which returns only when the form is
    // closed.
    if (show)
        show(form);
    else
        form.exec();
    return true;
}

}  // namespace qv::print
