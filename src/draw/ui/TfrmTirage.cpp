/*
 * The 90-ball draw window fills the DrawWindow hooks with six result lists: near and complete
 * lists for one line, two lines and the full card, two per group. Each list reads its engine list
 * on demand through setSource, and engineList maps a list index to that DrawEngine list. All six
 * lists are refreshed together and are shown or hidden together.
 */
#include "draw/ui/TfrmTirage.h"

#include <QGroupBox>
#include <QHBoxLayout>

#include "app/Texts.h"
#include "app/platform/QtServices.h"
#include "draw/ui/ResultList.h"

namespace qv::draw {

namespace {
// Index i = 2g + k, where k = 0 is the near list and k = 1 the complete one. For example,
// LbDeuxComplete is index 3, in group 1.
const char* const kListNames[6] = {"LbLigneProche",  "LbLigneComplete", "LbDeuxProche",
                                   "LbDeuxComplete", "LbGrilleProche",  "LbGrilleComplete"};
const char* const kGroupNames[3] = {"GbLigne", "GbDeux", "GbGrille"};
}  // namespace

TfrmTirage::TfrmTirage(Services& services, QWidget* parent) : DrawWindow(BallKind::Ninety, services, parent) {
    setObjectName("frmTirage");
    build();
}

void TfrmTirage::buildResults(QHBoxLayout* strip) {
    for (int g = 0; g < 3; ++g) {
        groups_[g] = new QGroupBox(this);
        groups_[g]->setObjectName(kGroupNames[g]);
        auto* layout = new QHBoxLayout(groups_[g]);
        layout->setContentsMargins(4, 2, 4, 4);
        for (int k = 0; k < 2; ++k) {
            // For example, group 2 with k = 1 gives 5, the full-card complete list.
            const int i = 2 * g + k;
            lists_[i] = new ResultList(kListNames[i], groups_[g]);
            lists_[i]->setMinimumWidth(70);
            lists_[i]->setMaximumHeight(150);
            layout->addWidget(lists_[i]);
            connect(lists_[i], &ResultList::cardChosen, this, &TfrmTirage::VoirClick);
        }
        strip->addWidget(groups_[g]);
    }
    for (int i = 0; i < 6; ++i)
        lists_[i]->setSource([this, i] { return engine() ? engineList(i).size() : 0; },
                             [this, i](std::size_t row) {
                                 if (!engine()) return std::string();
                                 const CardList& l = engineList(i);
                                 return row < l.size() ? l[row] : std::string();
                             });
}

// Requires a non-null engine(). Any index past FullCardNear falls through to FullCardComplete.
const CardList& TfrmTirage::engineList(int which) const {
    const DrawEngine& e = *engine();
    switch (which) {
        case LineNear:
            return e.LineNear();
        case LineComplete:
            return e.LineComplete();
        case TwoLinesNear:
            return e.TwoLinesNear();
        case TwoLinesComplete:
            return e.TwoLinesComplete();
        case FullCardNear:
            return e.FullCardNear();
        default:
            return e.FullCardComplete();
    }
}

void TfrmTirage::MajCaptionB() {
    const int groupTexts[3] = {202, 205, 206};
    for (int g = 0; g < 3; ++g) {
        groups_[g]->setTitle(qs(Lgn(groupTexts[g])));
        // The near list takes text 203 and the complete list text 204. The group title is passed
        // as the second argument.
        lists_[2 * g]->setTitle(qs(Lgn(203)), groups_[g]->title());
        lists_[2 * g + 1]->setTitle(qs(Lgn(204)), groups_[g]->title());
    }
    // Behind the hidden complete lists, a hint pointing to the "Show" button.
    lists_[LineComplete]->setHint(qs(Lgn(651)));
    lists_[TwoLinesComplete]->setHint(qs(Lgn(652)));
    // The full-card hint is a fixed arrow rather than a text.
    lists_[FullCardComplete]->setHint("------>>");
}

QString TfrmTirage::drawButtonText() const {
    return qs(Lgn(459)).replace("\r\n", "\n");
}

QString TfrmTirage::showButtonText() const {
    return qs(Lgn(210));
}

void TfrmTirage::refreshResults() {
    // Every list is refreshed, the near and complete ones alike.
    for (ResultList* l : lists_) l->refresh();
}

void TfrmTirage::showResults(bool shown) {
    // All six lists follow the argument together.
    for (ResultList* l : lists_) l->setListShown(shown);
}

}  // namespace qv::draw
