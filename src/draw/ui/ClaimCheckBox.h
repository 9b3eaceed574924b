#pragma once
// The "Check a card" box of the draw windows: the card number a player calls out, a check button
// and the verdict line.
#include <QGroupBox>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qv::draw {

// Object names: GbClaim, LblClaim (buddy of EdClaim), EdClaim, BtnClaim, LblClaimVerdict.
class ClaimCheckBox : public QGroupBox {
    Q_OBJECT
public:
    explicit ClaimCheckBox(QWidget* parent = nullptr);

    // Captions in the edition's language.
    void retranslate();
    void setVerdict(const QString& text, bool good);
    QString verdict() const;
    // The card number in the box (a card chosen elsewhere is put there).
    QString entry() const;
    void setEntry(const QString& text);
    // Empties the box and its verdict (a new session).
    void clear();
    // Puts the focus in the card number box, its text selected.
    void focusEntry();

signals:
    void checkRequested(const QString& typed);
    // The operator changed the card number: the verdict no longer belongs to it.
    void entryEdited();

private:
    QLabel* label_ = nullptr;
    QLineEdit* entry_ = nullptr;
    QPushButton* check_ = nullptr;
    QLabel* verdict_ = nullptr;
};

}  // namespace qv::draw
