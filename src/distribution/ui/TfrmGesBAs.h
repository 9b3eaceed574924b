#pragma once
// The players base window: lists the bases of the players folder, creates and deletes them, and hands
// the chosen one back to the distribution window.
#include <QDialog>
#include <QString>

#include "app/Services.h"
#include "data/RawFile.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qv {

// Controls (object names): GroupBox1 holding Label1 (text 119, buddy of Edit1) and Edit1 (name of a
// new base); ListBox1 (the bases); Button1 "NOUVELLE BASE", Button2 "Supprimer", Button3 "SELECTIONNER".
class TfrmGesBAs : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGesBAs(Services& services, QWidget* parent = nullptr);
    // Where the window's writes go (tests hand in a failing device); empty means the disk.
    void setFileOpener(FileOpener opener) { opener_ = std::move(opener); }
    ~TfrmGesBAs() override;

    // The window created at start-up, which the distribution window opens; nullptr when none.
    static TfrmGesBAs* shared();
    static void setShared(TfrmGesBAs* window);

    // File name (with ".dat") of the base chosen when the window closed with Accepted; empty otherwise.
    const QString& chosenBase() const { return chosen_; }

    // Empties the name box and lists the bases again.
    void FormActivate();
    void Button1Click();  // create
    void Button2Click();  // delete
    void Button3Click();  // choose

signals:
    void baseChosen(const QString& fileName);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void MajCaption();
    std::string folder() const;

    Services& services_;
    FileOpener opener_;
    QString chosen_;
    QGroupBox* GroupBox1;
    QLabel* Label1;
    QLineEdit* Edit1;
    QListWidget* ListBox1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
};

}  // namespace qv
