#pragma once
// The programme of the evening for one game: its parts in order (added, removed, moved, renamed),
// for the part chosen a check box per prize stage of the game's kind and what each stage wins. OK
// saves the programme file beside the game file; a save that fails says so and the window stays.
#include <QDialog>
#include <string>
#include <vector>

#include "app/Services.h"
#include "data/RawFile.h"
#include "distribution/ProgrammeDraft.h"
#include "draw/DrawEngine.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qv::distribution {

class TfrmProgramme : public QDialog {
    Q_OBJECT
public:
    // Reads the programme of the game at gamePath (a file that cannot be read is reported, and the
    // programme starts empty).
    TfrmProgramme(Services& services, const std::string& gamePath, draw::BallKind kind, QWidget* parent = nullptr);
    // How the programme file is written (tests hand a failing file).
    void setFileOpener(FileOpener opener) { opener_ = std::move(opener); }

    const ProgrammeDraft& draft() const { return draft_; }
    // The programme file of the game.
    const std::string& path() const { return path_; }

public slots:
    void accept() override;
    void reject() override;

private:
    void fillList(int current);
    void showPart();
    int current() const;
    void addPart();
    void removePart();
    void movePart(bool up);

    Services& s_;
    std::string path_;
    ProgrammeDraft draft_;
    draw::Programme opened_;  // as it was when the window opened
    FileOpener opener_;
    bool showing_ = false;  // controls filled by the program, not edited

    QListWidget* parts_;
    QPushButton* btnAdd_;
    QPushButton* btnRemove_;
    QPushButton* btnUp_;
    QPushButton* btnDown_;
    QLineEdit* name_;
    QWidget* stagesBox_;
    std::vector<QCheckBox*> ticks_;
    std::vector<QLineEdit*> prizes_;
};

}  // namespace qv::distribution
