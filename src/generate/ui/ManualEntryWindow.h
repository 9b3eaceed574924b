#pragma once
#include <QDialog>
#include <initializer_list>
#include <string>

#include "app/Services.h"
#include "data/RawFile.h"
#include "generate/ManualEntry.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qv {

class ManualGrid;

// What the 90-ball and 75-ball manual entry windows share: the entry grid with its cell check and
// its Enter handling, the card list, adding, loading, correcting and blocking cards through the
// core, and the text lines kept in the settings. Each window lays out its own controls with the
// helpers below, in its own Tab order, and says in its own words what happened.
class ManualEntryWindow : public QDialog {
    Q_OBJECT
public:
    // The game file name (in the cards folder) the window works on; set before showing it.
    void setGameFile(const std::string& fileName);
    ManualGrid& grid() { return *grid_; }
    // Where the window's writes go (tests hand in a failing device); empty means the disk.
    void setFileOpener(FileOpener opener) { opener_ = std::move(opener); }

protected:
    ManualEntryWindow(Services& services, manual::Balls balls, QWidget* parent);

    // What a window says for each outcome of the shared actions.
    struct Words {
        std::string notNumber;          // a cell holding no number (error dialog, title text 0)
        std::string rangeTitle;         // caption of a number outside its column
        std::string duplicate;          // the question before adding a card the game already holds
        std::string errorTitle, error;  // a write that failed
        std::string missing;            // the game file is gone (caption text 302)
        std::string noNumber;           // a list line without a card number (plain message)
        std::string wrongRecord;        // the record at the card's place holds another card
        std::string modified;           // a card corrected (caption text 302)
        std::string noSelectionTitle, noSelectionToCorrect;
        std::string noSelectionBlockTitle, noSelectionToBlock;
    };
    virtual Words words() const = 0;
    // The lines shown for a number outside column.
    virtual std::string rangeText(int column) const = 0;
    // The lines shown for a refused card (caption text 302).
    virtual std::string refusalText(manual::CardVerdict verdict) const = 0;
    // Window shown: the window's own texts, set before the grid is emptied.
    virtual void showTexts() {}
    // Window shown, after the grid is emptied: the text line controls from the settings.
    virtual void restoreTextLines() = 0;
    // What the text line controls hold, for the card to add.
    virtual manual::TextLines typedLines() const = 0;
    // A key released in, or the focus leaving, one of the boxes given to watchTyping.
    virtual void linesTyped() = 0;

    // Building blocks, each called where the control takes its place in the Tab order.
    QLabel* makeGameLabel(QWidget* parent);
    void makeGrid(QWidget* parent, QGridLayout* layout, int firstRow, int firstColumn);
    QListWidget* makeCardList(QWidget* parent);
    // A push button that Enter does not press unless it holds the focus.
    static QPushButton* makeButton(QWidget* parent, const char* name, const QString& text = {});
    // Connects the shared actions, once every control exists. Enter from the last cell reaches the
    // add button, and Enter there adds the card.
    void connectActions(QPushButton* example, QPushButton* add, QPushButton* correct, QPushButton* block);
    void watchTyping(std::initializer_list<QLineEdit*> boxes);

    manual::TextLineSettings& textLines() { return lines_; }
    QListWidget* cardList() const { return list_; }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void cellLeft(int column, int row);
    bool cardRefused(manual::CardUse use);
    void addCard();
    void loadSelected();
    void correctSelected();
    void blockSelected();
    void loadList(const std::string& keepCard = {});
    std::string path() const;
    std::string selectedCard() const;
    void writeFailed();

    Services& s_;
    manual::Balls balls_;
    manual::TextLineSettings lines_;
    FileOpener opener_;
    std::string fileName_;
    std::string dateTime_;
    ManualGrid* grid_ = nullptr;
    QLabel* lblGame_ = nullptr;
    QListWidget* list_ = nullptr;
};

}  // namespace qv
