#pragma once
// Game preparation: the cards in play and out of play of the chosen game, moved for the coming draw
// or for good, the two winning patterns of a 75-ball game, the programme of the evening, the redraw
// rule, and the start of the draw.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/Services.h"
#include "app/platform/WindowTools.h"
#include "distribution/Preparation.h"
#include "draw/DrawRequest.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;

namespace qv::draw {
class CardNumberModel;
class CardSelection;
class TFrmPat;
}  // namespace qv::draw

namespace qv::distribution {

class TfrmEchange : public BusyDialog {
    Q_OBJECT
public:
    // Opens the draw window of the request's kind modally and returns when it closes.
    using DrawLauncher = std::function<void(const draw::DrawRequest&)>;

    explicit TfrmEchange(Services& services, QWidget* parent = nullptr, DrawLauncher launcher = {});
    void setDrawLauncher(DrawLauncher launcher) { launcher_ = std::move(launcher); }
    // How game files are opened for permanent moves (tests hand a failing file).
    void setFileOpener(FileOpener opener) { opener_ = std::move(opener); }

    // The path of the chosen game ("" when none).
    std::string gamePath() const { return path_; }
    const PreparationLists& lists() const { return lists_; }

public slots:
    // Fills the two pattern choices again from the store, keeping the chosen patterns that are still
    // offered.
    void fillPatternChoices();

private:
    void FormShow() override;
    void ComboBox1Change();
    void loadLists();
    void showLists();
    void presentation();
    void MajCaption(int inPlaySelected, int outSelected);
    void moveCards(MoveDirection direction);
    void startDraw();
    void PatternsClick();
    void ProgrammeClick();
    bool gameFileExists() const;
    std::optional<std::int32_t> chosenPattern(const QComboBox* combo) const;

    Services& s_;
    DrawLauncher launcher_;
    FileOpener opener_;
    PreparationLists lists_;
    std::string path_;
    bool is75_ = false;

    QComboBox* games_;
    QLabel* lblType_;
    QGroupBox* grpIn_;
    QGroupBox* grpOut_;
    QGroupBox* grpInCount_;
    QGroupBox* grpOutCount_;
    QLabel* inCount_;
    QLabel* outCount_;
    QListView* inView_;
    QListView* outView_;
    draw::CardNumberModel* inModel_;
    draw::CardNumberModel* outModel_;
    draw::CardSelection* inSel_;
    draw::CardSelection* outSel_;
    QLineEdit* edits_[6];
    QLabel* rangeLabels_[4];
    QLabel* seriesLabels_[2];
    QLabel* seriesProblems_[2];
    QPushButton* btnOut_;
    QPushButton* btnIn_;
    QGroupBox* grpMode_;
    QRadioButton* rbThisDraw_;
    QRadioButton* rbPermanent_;
    QPushButton* btnStart75_;
    QPushButton* btnStart90_;
    QPushButton* btnHelp_;
    QPushButton* btnInfos_;
    QPushButton* btnPatterns_;
    QPushButton* btnProgramme_;
    QCheckBox* redraw_;
    QGroupBox* grpPatterns_;
    QComboBox* patternA_;
    QComboBox* patternB_;
};

}  // namespace qv::distribution
