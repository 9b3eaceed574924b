// Every visible caption of the printing windows has a wording in each edition.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include "PrintWindowFixture.h"
#include "print/ui/TfrmCreaCar.h"
#include "print/ui/TfrmGstPlc.h"
#include "print/ui/TfrmImpress.h"
#include "print/ui/TfrmReedit.h"

namespace qv::print::test {
namespace {

// Runs after show(), because only visible controls are checked.
class CaptionsTest : public PrintWindowTest {
protected:
    // Names of the visible captioned controls left without text.
    static std::vector<std::string> blanks(QWidget& w) {
        std::vector<std::string> out;
        // An empty window title counts as a blank, reported under the name "window".
        if (w.windowTitle().isEmpty()) out.push_back("window");
        for (QWidget* c : w.findChildren<QWidget*>()) {
            if (!c->isVisible()) continue;
            // Starts as "x" so that widgets that are not buttons, group boxes or labels are never
            // reported. Each cast that matches replaces the text with that control's caption.
            QString text = "x";
            if (auto* b = qobject_cast<QAbstractButton*>(c)) text = b->text();
            if (auto* g = qobject_cast<QGroupBox*>(c)) text = g->title();
            if (auto* l = qobject_cast<QLabel*>(c)) text = l->text();
            // Whitespace-only captions count as blank. The control's objectName is what gets
            // reported.
            if (text.trimmed().isEmpty()) out.push_back(c->objectName().toStdString());
        }
        return out;
    }
};

TEST_F(CaptionsTest, EveryVisibleCaptionIsWorded) {
    const std::vector<std::string> none;
    for (EditionId id : {EditionId::French, EditionId::UK, EditionId::US}) {
        setEdition(editionFor(id));
        // The cards folder is emptied and refilled per edition with a 3-card game, written in its
        // US form for the US edition, so the windows have a game to list.
        std::filesystem::remove_all(cards);
        std::filesystem::create_directories(cards);
        qv::test::writeGame(game("a.dat"), 3, "E", id == EditionId::US);
        TfrmCreaCar crea(services);
        crea.show();
        // Comparing against an empty vector makes a failure print the names of the blank controls.
        EXPECT_EQ(blanks(crea), none) << int(id);
        TfrmReedit reedit(services);
        reedit.show();
        EXPECT_EQ(blanks(reedit), none) << int(id);
        TfrmImpress impress(services);
        impress.show();
        EXPECT_EQ(blanks(impress), none) << int(id);
        TfrmGstPlc strips(services);
        strips.show();
        EXPECT_EQ(blanks(strips), none) << int(id);
    }
}

}  // namespace
}  // namespace qv::print::test
