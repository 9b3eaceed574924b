/*
 * The 75-ball draw window fills the hooks of its DrawWindow base: a pattern button under the
 * flashboard, five result lists in three groups, their captions and the button texts. Each list
 * reads the current DrawEngine on demand through the size and item callbacks given to setSource,
 * and with no engine every list is empty. sessionBegun hides the pattern slots the session does
 * not play and fills "All cards". After that, refreshResults and showResults act only on the four
 * lists that change while balls are drawn.
 */
#include "draw/ui/TfrmAAETirage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "app/Messages.h"
#include "app/Texts.h"
#include "app/platform/QtServices.h"
#include "draw/CardDrawing.h"
#include "draw/ui/ResultList.h"
#include "print/ui/CardPreview.h"

namespace qv::draw {

namespace {
// Indexed by the List enum, in its order: AllCards, PatternA, PatternB, PriorCoverall, CoverAll.
const char* const kListNames[5] = {"LbAllCards", "LbPatternA", "LbPatternB", "LbPriorCoverall", "LbCoverAll"};
const char* const kGroupNames[3] = {"GbCards", "GbPatterns", "GbFullBingo"};
// Group of each list, by List index. For example, CoverAll (4) maps to kGroupOf[4] = 2, the
// GbFullBingo group, and both pattern lists map to group 1.
constexpr int kGroupOf[5] = {0, 1, 1, 2, 2};
}  // namespace

TfrmAAETirage::TfrmAAETirage(Services& services, QWidget* parent)
    : DrawWindow(BallKind::SeventyFive, services, parent) {
    setObjectName("frmAAETirage");
    // Called from this constructor, after the derived object exists, so any virtual call made
    // while building reaches this class's overrides.
    build();
}

void TfrmAAETirage::addBoardButtons(QHBoxLayout* row) {
    btnShowPattern_ = new QPushButton("Show winning pattern", this);
    btnShowPattern_->setObjectName("BtnShowPattern");
    // Not auto-default, so it does not become the dialog's default button when it takes the focus.
    btnShowPattern_->setAutoDefault(false);
    connect(btnShowPattern_, &QPushButton::clicked, this, &TfrmAAETirage::VoirClickPP);
    row->addWidget(btnShowPattern_, 1);
}

void TfrmAAETirage::buildResults(QHBoxLayout* strip) {
    // Kept per group so that the second loop can put each list into its own group's layout.
    QHBoxLayout* layouts[3] = {};
    for (int g = 0; g < 3; ++g) {
        groups_[g] = new QGroupBox(this);
        groups_[g]->setObjectName(kGroupNames[g]);
        layouts[g] = new QHBoxLayout(groups_[g]);
        layouts[g]->setContentsMargins(4, 2, 4, 4);
        strip->addWidget(groups_[g]);
    }
    for (int i = 0; i < 5; ++i) {
        lists_[i] = new ResultList(kListNames[i], groups_[kGroupOf[i]]);
        lists_[i]->setMinimumWidth(70);
        lists_[i]->setMaximumHeight(150);
        layouts[kGroupOf[i]]->addWidget(lists_[i]);
        connect(lists_[i], &ResultList::cardChosen, this, &TfrmAAETirage::VoirClick);
        // The index i is captured by value, so each list keeps asking for its own slot in listSize
        // and listItem.
        lists_[i]->setSource([this, i] { return listSize(i); },
                             [this, i](std::size_t row) { return listItem(i, row); });
    }
}

// Any index other than the first four, including CoverAll, falls through to FullCardComplete.
std::size_t TfrmAAETirage::listSize(int which) const {
    const DrawEngine* e = engine();
    if (!e) return 0;
    switch (which) {
        case AllCards:
            return e->AllCards().size();
        case PatternA:
            return e->PatternAWinners().size();
        case PatternB:
            return e->PatternBWinners().size();
        case PriorCoverall:
            return e->FullCardNear().size();
        default:
            return e->FullCardComplete().size();
    }
}

std::string TfrmAAETirage::listItem(int which, std::size_t row) const {
    const DrawEngine* e = engine();
    // The row is checked against the current size, so a row past the end, or no engine, gives an
    // empty string instead of indexing out of range.
    if (!e || row >= listSize(which)) return {};
    switch (which) {
        case AllCards:
            return e->AllCards()[row];
        case PatternA:
            return e->PatternAWinners()[row];
        case PatternB:
            return e->PatternBWinners()[row];
        case PriorCoverall:
            return e->FullCardNear()[row];
        default:
            return e->FullCardComplete()[row];
    }
}

// Only the two pattern slots can be unplayed, and each is played when the engine holds that
// pattern. Every other list counts as played, even with no engine.
bool TfrmAAETirage::played(int which) const {
    const DrawEngine* e = engine();
    if (which == PatternA) return e && e->PatternA().has_value();
    if (which == PatternB) return e && e->PatternB().has_value();
    return true;
}

void TfrmAAETirage::MajCaptionB() {
    groups_[0]->setTitle(">> Cards");
    groups_[1]->setTitle("> Patterns");
    groups_[2]->setTitle("> Full bingo");
    lists_[AllCards]->setTitle("All cards");
    lists_[PriorCoverall]->setTitle("prior Coverall");
    lists_[CoverAll]->setTitle("CoverAll");
    const DrawEngine* e = engine();
    // A pattern list is titled with its pattern's name. It is left untitled when there is no
    // engine or the session has no such pattern.
    lists_[PatternA]->setTitle(e && e->PatternA() ? qs(e->PatternA()->name) : QString());
    lists_[PatternB]->setTitle(e && e->PatternB() ? qs(e->PatternB()->name) : QString());
}

QString TfrmAAETirage::drawButtonText() const {
    // The CR LF pairs in the text become newlines, so the button shows its line breaks.
    return qs(Lgn(226)).replace("\r\n", "\n");
}

QString TfrmAAETirage::showButtonText() const {
    return "Show";
}

void TfrmAAETirage::sessionBegun() {
    // A pattern slot that is not played is hidden for the whole session.
    lists_[PatternA]->setVisible(played(PatternA));
    lists_[PatternB]->setVisible(played(PatternB));
    // The patterns group is hidden only when neither slot is played.
    groups_[1]->setVisible(played(PatternA) || played(PatternB));
    // "All cards" is refreshed only here. refreshResults leaves it out.
    lists_[AllCards]->refresh();
    MajCaptionB();
}

// "All cards" does not change during a session: it is filled when the session starts.
void TfrmAAETirage::refreshResults() {
    for (int i : {PatternA, PatternB, PriorCoverall, CoverAll}) lists_[i]->refresh();
}

void TfrmAAETirage::showResults(bool shown) {
    // "All cards" stays shown whatever the argument says. Only the four winner lists follow it.
    lists_[AllCards]->setListShown(true);
    for (int i : {PatternA, PatternB, PriorCoverall, CoverAll}) lists_[i]->setListShown(shown);
}

void TfrmAAETirage::VoirClickPP() {
    const DrawEngine* e = engine();
    // With no engine, or when drawPatterns returns false, a message is shown and the preview is
    // left as it was.
    if (!e || !drawPatterns(preview_->surface(), e->PatternA(), e->PatternB())) {
        services_.messages.plain("No pattern in selection");
        return;
    }
    releaseClaim();  // the preview no longer shows the claim box's card
    preview_->refresh();
}

}  // namespace qv::draw
