// Every text of the draw window fits its room at the window's first size (1095 x 694) and at
// 1280 x 720, in the three editions, for 90 and 75 balls, with every box shown: the players' screens
// on, a claim's verdict, winners in the log. Measured as the hall display's texts are; a picture of
// each case goes to QV_FIT_PICTURES when that folder is given, to be looked at.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "app/Texts.h"
#include "draw/DrawFixtures.h"
#include "draw/ui/DrawWindowFixture.h"
#include "draw/ui/FollowerFixture.h"
#include "draw/ui/TfrmAAETirage.h"
#include "draw/ui/TfrmTirage.h"

namespace qv::test {
namespace {

// What does not fit in a window: a label whose text is wider (or, wrapped, taller) than the label,
// a control smaller than the least size it needs to show its text, a group title wider than its
// group, a list that scrolls sideways or shows less than two lines.
std::vector<std::string> cutTexts(QWidget& window) {
    std::vector<std::string> cut;
    const auto note = [&cut](const QWidget* w, const QString& what) {
        cut.push_back(w->objectName().toStdString() + " " + what.toStdString() + " (" + std::to_string(w->width()) +
                      "x" + std::to_string(w->height()) + ")");
    };
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // (A spin box's own editor is the spin box's business.)
        if (!w->isVisibleTo(&window) || w->isWindow() || w->objectName().startsWith("qt_")) continue;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->text().isEmpty()) continue;
            // The text shown, in the room inside the label's frame and margins.
            const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
            const QFontMetrics m(l->font());
            QString shown = l->text();  // a buddy's mnemonic "&" is not shown
            if (l->buddy()) shown.replace("&&", QString(QChar(1))).remove('&').replace(QChar(1), '&');
            const bool fits = l->wordWrap() ? l->heightForWidth(l->width()) <= l->height()
                                            : m.horizontalAdvance(shown) <= room.width() && m.height() <= room.height();
            if (!fits) note(l, "\"" + l->text() + "\"");
        } else if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                   qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QLineEdit*>(w)) {
            const QSize least = w->minimumSizeHint();
            if (w->width() < least.width() || w->height() < least.height()) {
                const auto* b = qobject_cast<QAbstractButton*>(w);
                note(w, "\"" + (b ? b->text() : QString()) + "\" needs " + QString::number(least.width()) + "x" +
                            QString::number(least.height()));
            }
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            if (!g->title().isEmpty() && QFontMetrics(g->font()).horizontalAdvance(g->title()) + 12 > g->width())
                note(g, "\"" + g->title() + "\"");
        } else if (auto* v = qobject_cast<QListView*>(w)) {
            if (v->horizontalScrollBar()->isVisible()) note(v, "scrolls sideways");
            if (v->viewport()->height() < 2 * QFontMetrics(v->font()).lineSpacing())
                note(v, "shows less than two lines");
        }
    }
    return cut;
}

class DrawWindowFitTest : public DrawWindowTest {};

TEST_F(DrawWindowFitTest, EveryTextFitsAtTheFirstSizeAndAt1280x720WithEveryBoxShown) {
    const QString pictures = qEnvironmentVariable("QV_FIT_PICTURES");
    for (EditionId edition : {EditionId::French, EditionId::UK, EditionId::US}) {
        setEdition(editionFor(edition));
        for (bool is75 : {false, true}) {
            const std::string which = std::string(is75 ? "75-" : "90-") + (edition == EditionId::French ? "fr"
                                                                           : edition == EditionId::UK   ? "uk"
                                                                                                        : "us");
            SCOPED_TRACE(which);
            std::unique_ptr<draw::DrawWindow> w;
            draw::DrawRequest r;
            draw::Programme programme;
            if (is75) {
                w = std::make_unique<draw::TfrmAAETirage>(services);
                r = request({card75(1, numbers75(0)), card75(2, numbers75(10))}, true);
                r.patternA = draw::Pattern{"Postage stamp top left", patternText({1, 2, 6, 7})};
                r.patternB = draw::Pattern{"Four corners", patternText({1, 5, 21, 25})};
                programme.parts.push_back({"Timbre", {{draw::PrizeStage::PatternA, "un panier garni"}}});
                programme.parts.push_back({"Coins et carton plein",
                                           {{draw::PrizeStage::PatternB, "une bouteille de champagne"},
                                            {draw::PrizeStage::CoverAll, "un vélo électrique"}}});
            } else {
                w = std::make_unique<draw::TfrmTirage>(services);
                r = request({card90(1, {1, 12, 23, 34, 45}), card90(2, {2, 13, 24, 35, 46})});
                programme.parts.push_back({"Jambon",
                                           {{draw::PrizeStage::Line, "un jambon de pays"},
                                            {draw::PrizeStage::TwoLines, "un panier garni"},
                                            {draw::PrizeStage::FullCard, "un vélo électrique"}}});
                programme.parts.push_back({"Bouteille", {{draw::PrizeStage::FullCard, "une bouteille"}}});
            }
            r.programme = programme;
            changeRecord(r.gamePath, 1, [](CardRecord& c) {
                c.Surname = "Dupont-Lajoie";
                c.FirstName = "Marie-Christine";
            });
            w->setInterfaceSource([] { return std::vector<draw::NetworkInterfaceInfo>{{"lo", "127.0.0.1", true}}; });
            backend.values["PhonesPort"] = std::to_string(freePort());
            ASSERT_TRUE(w->startSession(r));
            w->show();
            QApplication::processEvents();
            if (!w->followerServer()) child<QCheckBox>(*w, "CbPhones")->click();
            ASSERT_NE(w->followerServer(), nullptr);
            // Card 1 wins the first stage; card 2 claims falsely; card 1 is checked, a stage short.
            for (int n : is75 ? std::vector<int>{1, 2, 16, 17, 5, 61, 65} : std::vector<int>{1, 12, 23, 34, 45, 6, 17})
                w->PickNumber(n);
            waitIdle(*w);
            w->CheckClaim("2");
            w->RejectClaim();
            w->CheckClaim("1");
            auto* tabs = child<QTabWidget>(*w, "TabClaim");
            for (const QSize size : {QSize(1095, 694), QSize(1280, 720)}) {
                SCOPED_TRACE(size.width());
                w->resize(size);
                QApplication::processEvents();
                EXPECT_EQ(w->size(), size);
                for (int tab = 0; tab < tabs->count(); ++tab) {
                    tabs->setCurrentIndex(tab);
                    QApplication::processEvents();
                    EXPECT_EQ(cutTexts(*w), std::vector<std::string>{}) << "tab " << tab;
                    if (!pictures.isEmpty())
                        w->grab().save(pictures + "/" + QString::fromStdString(which) + "-" +
                                       QString::number(size.width()) + "-" + QString::number(tab) + ".png");
                }
            }
            w->setPreviewRunner([](print::TMainForm&) {});
            w.reset();
            // The next game: the journal of this one is left behind.
            std::filesystem::remove_all(resultsFolder());
            std::filesystem::create_directories(resultsFolder());
        }
    }
}

}  // namespace
}  // namespace qv::test
