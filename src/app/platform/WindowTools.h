#pragma once
// What the windows share: interface texts as Qt strings, the game list of a combo box, and a dialog
// that fills itself when shown and refuses to close while a long run is busy.
#include <QDialog>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QApplication;
class QCloseEvent;
class QComboBox;
class QLabel;
class QLineEdit;
class QShowEvent;

#include "app/Pump.h"

namespace qv {

class Clock;

// Interface text n (Lgn) as a Qt string.
QString lgnText(int n);

// Fills a combo box with games, keeping it free of signals meanwhile; the first line is current.
void fillGames(QComboBox* combo, const std::vector<std::string>& games);
// The same, then makes row current (-1: none), still without signals.
void fillGames(QComboBox* combo, const std::vector<std::string>& games, int row);

// In every window of app, Enter on a push button that has the focus clicks it, as Space does (once
// for a key held down). Installed once, at start.
void letEnterClickFocusedButtons(QApplication& app);

// Says a problem under the boxes it is about: the label shows text, and is hidden while there is none
// (an empty line is read out as nothing by screen readers, and takes room).
void showProblem(QLabel* label, const QString& text);

// Makes a combo box ignore typed letters (no jump to a game by its first letter); the arrow keys still
// move through it.
void ignoreTyping(QComboBox* combo);

// A length that limits typing only. QLineEdit's own maximum also cuts the text already in the box and
// any text put in it; here a longer text that the program puts in the box stays whole (it is cut, if
// at all, where it is stored), and typing never makes the text longer than the limit or than the text
// the program gave it.
void setTypingLimit(QLineEdit* edit, int limit);
// The limit set by setTypingLimit; the box's maximum length when none was set.
int typingLimit(const QLineEdit* edit);
// Puts text whole into a box whose length limits typing only.
void setWholeText(QLineEdit* edit, const QString& text);

// A dialog that runs FormShow when it is shown (the first time only, or each time the program opens
// it), and ignores the close box and Escape while busy.
class BusyDialog : public QDialog {
    Q_OBJECT
public:
    enum class Fill { FirstShow, EachOpening };
    explicit BusyDialog(Fill fill, QWidget* parent = nullptr) : QDialog(parent), fill_(fill) {}
    bool busy() const { return busy_; }

public slots:
    void reject() override;

protected:
    void setBusy(bool busy) { busy_ = busy; }
    // Runs a long piece of work busy, with the window's controls disabled meanwhile; work is handed an
    // event pump that runs at most every 10 ms of clock.
    void runBusy(Clock& clock, const PumpEvents& pumpEvents, const std::function<void(const PumpEvents&)>& work);
    virtual void FormShow() = 0;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Fill fill_;
    bool busy_ = false;
    bool shown_ = false;
};

}  // namespace qv
