#pragma once
// The 75-ball draw session window: the B I N G O flashboard, every card in play, the winners of up
// to two patterns and of the full card.
#include "draw/ui/DrawWindow.h"

class QGroupBox;
class QPushButton;

namespace qv::draw {

class ResultList;

// Result lists (object names of the list views): LbAllCards ("All cards", group GbCards),
// LbPatternA and LbPatternB (titled with the patterns' names, group GbPatterns), LbPriorCoverall and
// LbCoverAll (group GbFullBingo); indicator pictures <name>Cross / <name>Check. BtnShowPattern
// ("Show winning pattern") under the flashboard.
class TfrmAAETirage : public DrawWindow {
    Q_OBJECT
public:
    explicit TfrmAAETirage(Services& services, QWidget* parent = nullptr);

    enum List { AllCards, PatternA, PatternB, PriorCoverall, CoverAll };
    ResultList* resultList(List which) const { return lists_[which]; }

    // "Show winning pattern": the session's patterns on the card preview.
    void VoirClickPP();

protected:
    void buildResults(QHBoxLayout* strip) override;
    void addBoardButtons(QHBoxLayout* row) override;
    void MajCaptionB() override;
    QString drawButtonText() const override;
    QString showButtonText() const override;
    void refreshResults() override;
    void showResults(bool shown) override;
    void sessionBegun() override;
    int displayPointSize() const override { return 140; }

private:
    std::size_t listSize(int which) const;
    std::string listItem(int which, std::size_t row) const;
    bool played(int which) const;

    ResultList* lists_[5] = {};
    QGroupBox* groups_[3] = {};
    QPushButton* btnShowPattern_ = nullptr;
};

}  // namespace qv::draw
