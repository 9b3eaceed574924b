#pragma once
// The pattern editor: 75-ball winning patterns drawn on a 5 x 5 grid, named and kept in the
// pattern store. Its texts are fixed English texts in every edition.
#include <QDialog>
#include <QFrame>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "app/Services.h"
#include "data/RawFile.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace qv::draw {

// One square of the grid: tag 10c + r (column c, row r from 1). Double-click, Space or Enter turn
// it from white to black and back; the arrow keys move between squares.
class PatternSquare : public QFrame {
    Q_OBJECT
public:
    PatternSquare(int tag, QWidget* parent);
    int tag() const { return tag_; }
    bool black() const { return black_; }
    void setBlack(bool black);
    void toggle() { setBlack(!black_); }

signals:
    void moveFocus(int tag, int dColumn, int dRow);
    void focused(int tag);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int tag_;
    bool black_ = false;
};

class TFrmPat : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPat(Services& services, QWidget* parent = nullptr);

    // The square of tag 10c + r.
    PatternSquare* square(int tag) const;
    // The pattern text of the squares as they are.
    std::string SortChaine() const;
    // Where the window's writes go (tests hand in a failing device); empty means the disk.
    void setFileOpener(FileOpener opener) { opener_ = std::move(opener); }

signals:
    // The store was changed (or a change was tried): the pattern choices of game preparation are
    // filled again.
    void patternsChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void MajLWBP(std::optional<std::int32_t> keep = std::nullopt);
    void MajCases(const std::string& cells);
    void ClicOnLWB();
    void AddClick();
    void ReplaceClick();
    void RemoveClick();
    void BWClick();
    void clearEntry();
    std::optional<std::int32_t> selectedRecNo() const;
    std::string selectedName() const;
    // A live pattern of the store bears this name (spaces around it aside).
    bool isStoredName(const std::string& name) const;
    void storeMissing();
    std::string folder() const;
    std::string store() const;

    Services& s_;
    FileOpener opener_;
    std::array<PatternSquare*, 25> squares_{};  // cell order: column by column, top to bottom
    QTableWidget* list_ = nullptr;
    QLineEdit* name_ = nullptr;
};

}  // namespace qv::draw
