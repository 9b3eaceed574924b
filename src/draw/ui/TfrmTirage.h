#pragma once
// The 90-ball draw session window: the flashboard of 90 numbers and six result lists (line, two
// lines, full card; each near and complete).
#include "draw/ui/DrawWindow.h"

class QGroupBox;

namespace qv::draw {

class ResultList;

// Result lists (object names of the list views): LbLigneProche, LbLigneComplete, LbDeuxProche,
// LbDeuxComplete, LbGrilleProche, LbGrilleComplete in the groups GbLigne, GbDeux, GbGrille; each with
// its indicator pictures <name>Cross / <name>Check; the hint panels <name>Hint behind the complete
// lists.
class TfrmTirage : public DrawWindow {
    Q_OBJECT
public:
    explicit TfrmTirage(Services& services, QWidget* parent = nullptr);

    enum List { LineNear, LineComplete, TwoLinesNear, TwoLinesComplete, FullCardNear, FullCardComplete };
    ResultList* resultList(List which) const { return lists_[which]; }

protected:
    void buildResults(QHBoxLayout* strip) override;
    void MajCaptionB() override;
    QString drawButtonText() const override;
    QString showButtonText() const override;
    void refreshResults() override;
    void showResults(bool shown) override;
    int displayPointSize() const override { return 200; }

private:
    const CardList& engineList(int which) const;

    ResultList* lists_[6] = {};
    QGroupBox* groups_[3] = {};
};

}  // namespace qv::draw
