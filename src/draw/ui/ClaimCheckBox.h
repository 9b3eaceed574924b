#pragma once
// The "Check a card" box of the draw windows: the card number a player calls out, a check button,
// the verdict line, and the operator's decision on the claim (confirm the prize, or reject it).
#include <QGroupBox>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qv {
class StatusLabel;
}  // namespace qv

namespace qv::draw {

// Object names: GbClaim, LblClaim (buddy of EdClaim), EdClaim, BtnClaim, LblClaimVerdict,
// BtnClaimConfirm, BtnClaimReject.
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
    // Which decisions the claim allows now.
    void setDecisions(bool confirm, bool reject);
    // Without its title: where a tab names it.
    void setTitleShown(bool shown);

signals:
    void checkRequested(const QString& typed);
    // The operator changed the card number: the verdict no longer belongs to it.
    void entryEdited();
    void confirmRequested();
    void rejectRequested();

private:
    bool titleShown_ = true;
    QLabel* label_ = nullptr;
    QLineEdit* entry_ = nullptr;
    QPushButton* check_ = nullptr;
    StatusLabel* verdict_ = nullptr;  // announced when it changes
    QPushButton* confirm_ = nullptr;
    QPushButton* reject_ = nullptr;
};

}  // namespace qv::draw
