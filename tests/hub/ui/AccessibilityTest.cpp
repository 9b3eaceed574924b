// Every window as a screen reader and a keyboard user meet it: each window of the program is opened
// on a small game and its controls are walked through the accessibility tree.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Edition.h"
#include "app/Services.h"
#include "app/SettingsStore.h"
#include "app/Startup.h"
#include "app/Texts.h"
#include "app/platform/StatusLabel.h"
#include "app/platform/TfrmProgress.h"
#include "backup/ui/TFileProg.h"
#include "backup/ui/TfrmExp.h"
#include "data/CardRecord.h"
#include "data/GameFile.h"
#include "distribution/ui/TfrmEchange.h"
#include "distribution/ui/TfrmGesBAs.h"
#include "distribution/ui/TfrmGestDist.h"
#include "distribution/ui/TfrmProgramme.h"
#include "distribution/ui/TfrmTakings.h"
#include "distribution/ui/TfrmVDir.h"
#include "draw/DrawFixtures.h"
#include "draw/DrawRequest.h"
#include "draw/ui/HallDisplay.h"
#include "draw/ui/NumberDisplay.h"
#include "draw/ui/TFrmPat.h"
#include "draw/ui/TfrmAAETirage.h"
#include "draw/ui/TfrmEditRes.h"
#include "draw/ui/TfrmHorsJeu.h"
#include "draw/ui/TfrmTirage.h"
#include "generate/ui/TFrmBmc.h"
#include "generate/ui/TfrmCreaMan.h"
#include "generate/ui/TfrmCreaTir.h"
#include "generate/ui/TfrmCreaTirMan.h"
#include "hub/GuidePages.h"
#include "hub/ui/GuideKeys.h"
#include "hub/ui/HelpViewer.h"
#include "hub/ui/TfrmMain.h"
#include "hub/ui/TfrmSchema.h"
#include "print/ui/TFrmPres.h"
#include "print/ui/TMainForm.h"
#include "print/ui/TfrmCreaCar.h"
#include "print/ui/TfrmGstPlc.h"
#include "print/ui/TfrmImpress.h"
#include "print/ui/TfrmReedit.h"
#include "support/Doubles.h"
#include "support/GameBuilder.h"

using namespace qv;
using namespace qv::test;
namespace fs = std::filesystem;

namespace {

// Controls that may break a rule, with the reason. Keep this list short: a control belongs here only
// when no user could act on it or it has nothing to read.
struct Exception {
    const char* window;
    const char* object;
    const char* rule;
};
const Exception kExceptions[] = {
    // The hall display faces the players on a projector: its board only shows the draw and must never
    // take the keyboard from the operator's draw window.
    {"HallDisplay", "HallBoard", "not reachable from the keyboard"},
    {"HallDisplay75", "HallBoard", "not reachable from the keyboard"},
};

bool excepted(const QString& window, const QString& object, const QString& rule) {
    for (const Exception& e : kExceptions)
        if (window == e.window && object == e.object && rule == e.rule) return true;
    return false;
}

QString stripAmp(QString s) {
    s.remove(QRegularExpression("&(?!&)"));
    return s.trimmed();
}

// A readable path to a control: its object name, or its class within the nearest named parent.
QString describe(const QWidget* w) {
    if (!w->objectName().isEmpty()) return w->objectName();
    QString path = w->metaObject()->className();
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (!p->objectName().isEmpty()) return path + " in " + p->objectName();
    return path;
}

// The text of a visible label that names this control for a screen reader (a label whose buddy it
// is, beside it in the same parent).
QString labelledBy(QAccessibleInterface* iface) {
    for (const auto& [other, relation] : iface->relations(QAccessible::Label)) {
        if (auto* label = qobject_cast<QLabel*>(other->object()))
            if (!stripAmp(label->text()).isEmpty()) return label->text();
    }
    return {};
}

bool hasMnemonic(const QString& text) {
    return text.contains(QRegularExpression("&[^&\\s]"));
}

// Walks one window and gathers its offences.
class Audit {
public:
    Audit(QWidget* window, QString name) : window_(window), name_(std::move(name)) {}

    std::vector<QString> run() {
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window_);
        if (!root) return {"no accessible interface"};
        walk(root);
        checkBuddies();
        checkUniqueNames();
        return offences_;
    }

private:
    void report(const QWidget* w, const QString& rule) {
        const QString object = describe(w);
        if (!excepted(name_, object, rule)) offences_.push_back(object + ": " + rule);
    }

    void walk(QAccessibleInterface* iface) {
        auto* w = qobject_cast<QWidget*>(iface->object());
        // A control hidden by its window (not a stack page waiting for its turn) reaches nobody: it is
        // checked in the edition or state that shows it.
        if (w && w != window_ && !hiddenForGood(w)) check(iface, w);
        // Item views, combo boxes, spin boxes and line edits are one control each: their parts (cells,
        // inner editor, clear button) are not walked.
        if (w && (qobject_cast<QAbstractItemView*>(w) || qobject_cast<QComboBox*>(w) ||
                  qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTabBar*>(w) || qobject_cast<QLineEdit*>(w)))
            return;
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface* c = iface->child(i);
            if (!c || c->object() == iface->object()) continue;
            if (auto* cw = qobject_cast<QWidget*>(c->object()); cw && cw->isWindow()) continue;
            walk(c);
        }
    }

    static bool isEditBox(const QWidget* w) {
        if (auto* e = qobject_cast<const QLineEdit*>(w))
            return !e->isReadOnly() && !qobject_cast<QComboBox*>(w->parentWidget()) &&
                   !qobject_cast<QAbstractSpinBox*>(w->parentWidget());
        if (auto* s = qobject_cast<const QAbstractSpinBox*>(w)) return !s->isReadOnly();
        if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) return !p->isReadOnly();
        if (auto* t = qobject_cast<const QTextEdit*>(w)) return !t->isReadOnly();
        if (auto* c = qobject_cast<const QComboBox*>(w)) return c->isEditable();
        return false;
    }

    void check(QAccessibleInterface* iface, QWidget* w) {
        // Item views take their name from accessibleName only (a buddy label does not reach the reader).
        const bool named = !w->accessibleName().trimmed().isEmpty() ||
                           (!qobject_cast<QAbstractItemView*>(w) && !labelledBy(iface).isEmpty());
        const bool edit = isEditBox(w);
        auto* button = qobject_cast<QAbstractButton*>(w);
        const bool chooser = qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w);
        const bool slider = qobject_cast<QAbstractSlider*>(w) && !qobject_cast<QScrollBar*>(w);
        const bool input = edit || button || chooser || slider || qobject_cast<QTabBar*>(w);

        // Keyboard: a control that takes input is reached by Tab (a button may have a mnemonic instead;
        // a radio button, by the arrow keys from the choice of its set that Tab reaches).
        bool throughItsSet = false;
        if (qobject_cast<QRadioButton*>(w))
            for (QRadioButton* r :
                 w->parentWidget()->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly))
                throughItsSet = throughItsSet || (r->focusPolicy() & Qt::TabFocus);
        if (input && w->isEnabled() && !(w->focusPolicy() & Qt::TabFocus) && !(button && hasMnemonic(button->text())) &&
            !throughItsSet)
            report(w, "not reachable from the keyboard");

        if (edit && !named) report(w, "edit box without a label or name");
        if (chooser && !edit && !named) report(w, "list without a label or name");
        if (button) {
            const QString name = stripAmp(iface->text(QAccessible::Name));
            if (name.isEmpty())
                report(w, "button without a name");
            else if (!name.contains(QRegularExpression("[\\p{L}\\p{N}]")))
                report(w, "button named by symbols only (" + name + ")");
        }
        if (slider && !named) report(w, "slider without a label or name");
        if (w->inherits("qv::draw::Flashboard")) checkSquares(iface, w);

        // Roles and states: a control that takes the focus says what it is, and a check box or a
        // radio button says whether it is on.
        // (A control drawn by the program itself gets no role from the toolkit.)
        const bool focusable = w->focusPolicy() & Qt::TabFocus;
        const QAccessible::Role role = iface->role();
        const QMetaObject* base = w->metaObject()->superClass();
        const bool drawnHere = QString(w->metaObject()->className()).startsWith("qv::") && base &&
                               (base == &QWidget::staticMetaObject || base == &QFrame::staticMetaObject);
        if (drawnHere && (focusable || w->focusPolicy() & Qt::ClickFocus) &&
            (role == QAccessible::Client || role == QAccessible::NoRole || role == QAccessible::Pane ||
             role == QAccessible::Grouping))
            report(w, "control without a role of its own");
        if (button && button->isCheckable()) {
            if (!iface->state().checkable) report(w, "toggle that does not say it can be checked");
            if (bool(iface->state().checked) != button->isChecked()) report(w, "toggle whose state is not read");
        }
        if (role == QAccessible::CheckBox && !button && !iface->state().checkable)
            report(w, "check box that does not say it can be checked");

        // A control is told apart from the others by its name (and its role): reading "No" four
        // times does not say which.
        // (A list box is named by its label on Linux: its accessible name is the choice it shows.)
        if ((input && !qobject_cast<QComboBox*>(w)) || (focusable && role == QAccessible::CheckBox)) {
            const QString name = stripAmp(iface->text(QAccessible::Name));
            if (!name.isEmpty()) namesOf_[QString::number(role) + "/" + name].push_back(w);
        }
    }

    // Every square of a flashboard reads its number (or its letter on the 75-ball board), and a
    // called number says so in its name and its state, not by its colour alone.
    void checkSquares(QAccessibleInterface* iface, QWidget* w) {
        QAccessibleTableInterface* table = iface->tableInterface();
        if (!table) return report(w, "board without cells");
        auto* view = qobject_cast<QAbstractItemView*>(w);
        for (int r = 0; r < table->rowCount(); ++r)
            for (int c = 0; c < table->columnCount(); ++c) {
                QAccessibleInterface* cell = table->cellAt(r, c);
                if (!cell || cell->text(QAccessible::Name).trimmed().isEmpty())
                    return report(w, QString("square %1,%2 without a name").arg(r).arg(c));
                const QModelIndex index = view->model()->index(r, c);
                const QString number = index.data().toString();
                if (!number.front().isDigit()) continue;
                const QColor colour = index.data(Qt::BackgroundRole).value<QBrush>().color();
                const bool lit = colour != QColor(Qt::white);
                const QString called = QString::fromStdString(LgnWith(1173, number.toStdString()));
                if (bool(cell->state().checked) != lit)
                    return report(w, "square " + number + ": its state does not say whether it is called");
                if ((cell->text(QAccessible::Name) == called) != lit)
                    return report(w, "square " + number + ": its name does not say whether it is called");
            }
    }

    void checkUniqueNames() {
        for (const auto& [name, widgets] : namesOf_) {
            if (widgets.size() < 2) continue;
            QString which;
            for (const QWidget* w : widgets) which += (which.isEmpty() ? "" : ", ") + describe(w);
            report(widgets.front(), "name \"" + name.section('/', 1) + "\" shared by " + which);
        }
    }

    void checkBuddies() {
        std::map<QWidget*, int> labelsOf;
        for (QLabel* label : window_->findChildren<QLabel*>()) {
            QWidget* buddy = label->buddy();
            if (!buddy) {
                if (label->textFormat() != Qt::RichText && hasMnemonic(label->text()) && !hiddenForGood(label))
                    report(label, "shortcut letter that leads nowhere (no buddy)");
                continue;
            }
            ++labelsOf[buddy];
            if (label->isVisibleTo(window_) && hiddenForGood(buddy))
                report(label, "label of a hidden control (" + describe(buddy) + ")");
            if (buddy->focusPolicy() == Qt::NoFocus)
                report(label, "label of a control that never takes the focus (" + describe(buddy) + ")");
            if (buddy->parentWidget() != label->parentWidget() && buddy->accessibleName().isEmpty())
                report(label, "label not beside its control (" + describe(buddy) + "): screen readers miss it");
        }
        for (const auto& [buddy, count] : labelsOf)
            if (count > 1) report(buddy, QString("named by %1 labels").arg(count));
    }

    // Hidden, and not merely a page of a stack waiting for its turn.
    bool hiddenForGood(const QWidget* w) const {
        for (; w && w != window_; w = w->parentWidget())
            if (w->isHidden() && !qobject_cast<QStackedWidget*>(w->parentWidget())) return true;
        return false;
    }

    QWidget* window_;
    QString name_;
    std::vector<QString> offences_;
    std::map<QString, std::vector<const QWidget*>> namesOf_;  // role/name of the controls
};

// The scratch account: data folders, a small 90-ball game and a small 75-ball game, the first one
// remembered as the chosen game.
class Accessibility : public ::testing::TestWithParam<EditionId>, public qv::test::ServiceDoubles {
public:
    void SetUp() override {
        shell.dataFolder = dir.path();
        shell.programDir = dir.file("prog");
        fs::create_directories(shell.programDir + "/Sons");
        ASSERT_FALSE(ensureDataFolders(dir.path()).has_value());
        writeFolderSettings(settings, dataFoldersUnder(dir.path()));
        setEdition(editionFor(GetParam()));
        backend.values["AnimCpt"] = "N";
        backend.values["UAnimCpt"] = "N";
        backend.values["ClicLB"] = "0";
        cards = dataFoldersUnder(dir.path()).cards;
        game90 = cards + "/Loto.dat";
        writeGame(game90, 6, "J");
        writeGame(cards + "/Quine.dat", 6, "J", true);
        std::ofstream(dir.file("help.htm")) << "<html><body><h1>Help</h1><p>Text</p></body></html>";
    }
    void TearDown() override { setEdition(editionFor(EditionId::US)); }

    draw::DrawRequest request(bool is75) const {
        draw::DrawRequest r;
        r.kind = is75 ? draw::BallKind::SeventyFive : draw::BallKind::Ninety;
        r.gamePath = is75 ? cards + "/Quine.dat" : game90;
        r.cards = {is75 ? card75(1, numbers75(0)) : card90(1, {1, 12, 23, 34, 45})};
        if (is75) {
            r.patternA = draw::Pattern{"Corners", patternText({1, 5, 21, 25})};
            r.patternB = draw::Pattern{"Cross", patternText({3, 11, 13, 15, 23})};
        }
        return r;
    }

    TempDir dir;
    std::string cards, game90;
    Services services{messages, settings, shell, clock, random, sound, files, [] {}};
};

// How to open each window, and which widget to walk once it is shown: the window itself unless said,
// after bringing up the part under test (a panel shown on demand, a second window).
struct WindowCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>(Accessibility&, Services&)> open;
    std::function<QWidget*(QWidget&)> walked = nullptr;
};

template <class W>
std::unique_ptr<QWidget> plain(Accessibility&, Services& s) {
    return std::make_unique<W>(s);
}

}  // namespace

namespace {

// Every window of the program, with the state to walk.
std::vector<WindowCase> allWindows() {
    auto drawWindow = [](bool is75) {
        return [is75](Accessibility& f, Services& s) -> std::unique_ptr<QWidget> {
            std::unique_ptr<draw::DrawWindow> w;
            if (is75)
                w = std::make_unique<draw::TfrmAAETirage>(s);
            else
                w = std::make_unique<draw::TfrmTirage>(s);
            w->startSession(f.request(is75));
            return w;
        };
    };
    // A control shown on demand: clicked, and the window walked with what it brought up.
    auto clicking = [](const char* name) {
        return [name](QWidget& w) -> QWidget* {
            auto* b = w.findChild<QAbstractButton*>(name);
            if (!b) return nullptr;
            b->click();
            return &w;
        };
    };
    // A number called: the board shows a called square beside the others.
    auto oneNumber = [](QWidget& w) -> QWidget* {
        auto& d = static_cast<draw::DrawWindow&>(w);
        d.DrawNumber();
        while (d.processing()) QApplication::processEvents();
        return &d;
    };
    auto hall = [](QWidget& w) -> QWidget* {
        auto& d = static_cast<draw::DrawWindow&>(w);
        d.toggleHallDisplay();
        return d.hallDisplay();
    };
    const std::vector<WindowCase> windows = {
        {"frmMain",
         [](Accessibility& f, Services& s) -> std::unique_ptr<QWidget> {
             return std::make_unique<TfrmMain>(s, editionFor(f.GetParam()));
         }},
        {"frmCreaTir", plain<TfrmCreaTir>},
        {"frmCreaTirMan", plain<TfrmCreaTirMan>},
        {"frmCreaMan", plain<TfrmCreaMan>},
        {"FrmBmc", plain<TFrmBmc>},
        {"frmCreaCar", plain<print::TfrmCreaCar>},
        {"frmReedit", plain<print::TfrmReedit>},
        {"FrmPres", plain<print::TFrmPres>},
        {"frmImpress", plain<print::TfrmImpress>},
        {"frmGstPlc", plain<print::TfrmGstPlc>},
        {"frmGstPlc handed out", plain<print::TfrmGstPlc>, clicking("RadioButton2")},
        {"MainForm", plain<print::TMainForm>},
        {"frmGestDist", plain<TfrmGestDist>},
        {"frmVDir", plain<TfrmVDir>},
        {"frmTakings", plain<TfrmTakings>},
        {"frmEchange", plain<distribution::TfrmEchange>},
        {"frmEchange 75 balls",
         [](Accessibility& f, Services& s) -> std::unique_ptr<QWidget> {
             f.backend.values["ClicLB"] = "1";  // the 75-ball game: its pattern choices show
             return std::make_unique<distribution::TfrmEchange>(s);
         }},
        {"frmProgramme",
         [](Accessibility& f, Services& s) -> std::unique_ptr<QWidget> {
             return std::make_unique<distribution::TfrmProgramme>(s, f.game90, draw::BallKind::Ninety);
         },
         clicking("btnAdd")},
        {"frmProgramme 75 balls",
         [](Accessibility& f, Services& s) -> std::unique_ptr<QWidget> {
             return std::make_unique<distribution::TfrmProgramme>(s, f.cards + "/Quine.dat",
                                                                  draw::BallKind::SeventyFive);
         },
         clicking("btnAdd")},
        {"frmGesBAs", plain<TfrmGesBAs>},
        {"frmTirage", drawWindow(false)},
        {"frmTirage one number called", drawWindow(false), oneNumber},
        {"frmTirage sound choice", drawWindow(false), clicking("BtnSonChoix")},
        {"frmAAETirage", drawWindow(true)},
        {"frmAAETirage one number called", drawWindow(true), oneNumber},
        {"HallDisplay", drawWindow(false), hall},
        {"HallDisplay75", drawWindow(true), hall},
        {"FrmPat", plain<draw::TFrmPat>},
        {"frmEditRes", plain<draw::TfrmEditRes>},
        {"frmHorsJeu", plain<draw::TfrmHorsJeu>},
        {"frmExp", plain<backup::TfrmExp>},
        {"FileProg",
         [](Accessibility&, Services&) -> std::unique_ptr<QWidget> { return std::make_unique<backup::TFileProg>(); }},
        {"frmProgress",
         [](Accessibility&, Services&) -> std::unique_ptr<QWidget> { return std::make_unique<TfrmProgress>(); }},
        {"frmSchema", plain<TfrmSchema>},
        {"HelpViewer",
         [](Accessibility& f, Services&) -> std::unique_ptr<QWidget> {
             return std::make_unique<HelpViewer>(QString::fromStdString(f.dir.file("help.htm")));
         }},
        {"HelpViewer find bar",
         [](Accessibility& f, Services&) -> std::unique_ptr<QWidget> {
             return std::make_unique<HelpViewer>(QString::fromStdString(f.dir.file("help.htm")));
         },
         [](QWidget& w) -> QWidget* {
             static_cast<HelpViewer&>(w).showFindBar();
             return &w;
         }},
    };
    return windows;
}

}  // namespace

TEST_P(Accessibility, EveryWindowIsNamedAndReachableFromTheKeyboard) {
    for (const WindowCase& c : allWindows()) {
        SCOPED_TRACE(c.name);
        messages.clear();
        backend.values["ClicLB"] = "0";
        std::unique_ptr<QWidget> window = c.open(*this, services);
        window->show();
        QApplication::processEvents();
        QWidget* walked = c.walked ? c.walked(*window) : window.get();
        ASSERT_NE(walked, nullptr);
        QApplication::processEvents();
        const std::vector<QString> offences = Audit(walked, c.name).run();
        QString all;
        for (const QString& o : offences) all += "\n  " + QString(c.name) + " / " + o;
        EXPECT_TRUE(offences.empty()) << all.toStdString();
        window->hide();
    }
}

// The main window opens on its game list (never on a button that deletes a game); each menu has an
// Alt letter of its own, and F10 goes to the menu bar.
TEST_P(Accessibility, MainWindowStartsOnTheGamesAndItsMenusHaveKeys) {
    TfrmMain hub(services, editionFor(GetParam()));
    hub.show();
    QApplication::setActiveWindow(&hub);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), hub.findChild<QWidget*>("ListBox1"));
    QString letters;
    for (QAction* a : hub.menuBar()->actions()) {
        const qsizetype amp = a->text().indexOf('&');
        ASSERT_GE(amp, 0) << a->text().toStdString();
        const QChar letter = a->text().at(amp + 1).toLower();
        EXPECT_FALSE(letters.contains(letter)) << a->text().toStdString();
        letters += letter;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    EXPECT_EQ(hub.menuBar()->activeAction(), hub.menuBar()->actions().first());
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    hub.hide();
}

// Tab goes through the backup window as it is read: top to bottom, left to right on a line.
TEST_P(Accessibility, BackupWindowTabFollowsTheScreen) {
    backup::TfrmExp window(services);
    window.show();
    QApplication::processEvents();
    std::vector<QWidget*> chain;
    for (QWidget* w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain())
        if (w->isVisibleTo(&window) && (w->focusPolicy() & Qt::TabFocus)) chain.push_back(w);
    ASSERT_GE(chain.size(), 5u);
    for (std::size_t i = 1; i < chain.size(); ++i) {
        const QRect a(chain[i - 1]->mapTo(&window, QPoint()), chain[i - 1]->size());
        const QRect b(chain[i]->mapTo(&window, QPoint()), chain[i]->size());
        const bool sameLine = b.top() < a.bottom() && a.top() < b.bottom();
        EXPECT_TRUE(sameLine ? b.left() > a.left() : b.top() >= a.bottom())
            << describe(chain[i - 1]).toStdString() << " then " << describe(chain[i]).toStdString();
    }
    window.hide();
}

// F1 in every window opens that window's own page of the guide (a window's name that the guide's
// table does not know would open another window's page, or the contents).
TEST_P(Accessibility, F1OpensEachWindowsOwnPage) {
    for (const WindowCase& c : allWindows()) {
        if (c.walked) continue;
        SCOPED_TRACE(c.name);
        const std::string name = QString(c.name).section(' ', 0, 0).toStdString();
        const std::string own = guidePageFor({name}, edition().french());
        if (own.empty()) continue;  // a window of a window: its owner's page (the progress windows)
        std::unique_ptr<QWidget> window = c.open(*this, services);
        EXPECT_EQ(GuideKeys::pageFor(window.get()).toStdString(), own);
    }
}

namespace {

// What a user and the program can see of a window: each control's state, the stored choices and the
// messages shown.
std::vector<std::string> observe(QWidget& window, const Accessibility& f) {
    std::vector<std::string> out;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        QString line =
            describe(w) + (w->isEnabled() ? " on" : " off") + (w->isVisibleTo(&window) ? " shown" : " hidden");
        if (auto* e = qobject_cast<QLineEdit*>(w)) line += " [" + e->text() + "]";
        if (auto* l = qobject_cast<QLabel*>(w)) line += " [" + l->text() + "]";
        if (auto* b = qobject_cast<QAbstractButton*>(w)) line += QString(" [%1 %2]").arg(b->text()).arg(b->isChecked());
        if (auto* c = qobject_cast<QComboBox*>(w))
            line += QString(" [%1 of %2]").arg(c->currentIndex()).arg(c->count());
        if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model())
            line += QString(" [%1 rows]").arg(v->model()->rowCount(v->rootIndex()));
        out.push_back(line.toStdString());
    }
    for (const auto& [key, value] : f.backend.values) out.push_back("setting " + key + "=" + value);
    for (const auto& m : f.messages.shown) out.push_back("message " + m.text);
    return out;
}

}  // namespace

// A check box or radio button acts on the change of its state however it is made: toggled through the
// accessibility interface (as a screen reader does) it leaves the window, the stored choices and the
// messages as a click does.
TEST_P(Accessibility, ChecksAndRadiosActAlikeWhenToggledOrClicked) {
    const std::map<std::string, std::string> stored = backend.values;
    std::set<std::string> compared;
    for (const WindowCase& c : allWindows()) {
        if (c.walked) continue;  // the windows themselves; the parts shown on demand hold no toggles
        auto open = [&] {
            backend.values = stored;
            messages.clear();
            std::unique_ptr<QWidget> window = c.open(*this, services);
            window->show();
            QApplication::processEvents();
            return window;
        };
        std::vector<QString> toggles;
        {
            std::unique_ptr<QWidget> window = open();
            for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
                const bool toggle = b->isCheckable() && !qobject_cast<QPushButton*>(b);
                if (toggle && b->isEnabled() && b->isVisibleTo(window.get()) && !b->objectName().isEmpty() &&
                    !(b->autoExclusive() && b->isChecked()))
                    toggles.push_back(b->objectName());
            }
            window->hide();
        }
        for (const QString& name : toggles) {
            SCOPED_TRACE(std::string(c.name) + " / " + name.toStdString());
            compared.insert(std::string(c.name) + " / " + name.toStdString());
            std::unique_ptr<QWidget> byReader = open();
            auto* button = byReader->findChild<QAbstractButton*>(name);
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
            ASSERT_NE(iface, nullptr);
            QAccessibleActionInterface* actions = iface->actionInterface();
            ASSERT_NE(actions, nullptr);
            ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
            actions->doAction(QAccessibleActionInterface::toggleAction());
            QApplication::processEvents();
            const std::vector<std::string> toggled = observe(*byReader, *this);
            byReader->hide();
            byReader.reset();

            std::unique_ptr<QWidget> byMouse = open();
            byMouse->findChild<QAbstractButton*>(name)->click();
            QApplication::processEvents();
            EXPECT_EQ(toggled, observe(*byMouse, *this));
            byMouse->hide();
        }
    }
    // The audit reaches the choices that once acted on clicks only.
    for (const char* choice : {"frmGestDist / RadioButton2", "frmVDir / RadioButton3", "frmVDir / RadioButton8",
                               "FrmPres / RadioButton6", "frmReedit / RadioButton2"})
        EXPECT_TRUE(compared.count(choice)) << choice;
}

// The number boxes keep only the keys of a number, yet Escape still closes their window and Delete
// still edits them.
TEST_P(Accessibility, NumberBoxesLeaveEscapeAndDeleteAlone) {
    struct Box {
        std::function<std::unique_ptr<QDialog>(Services&)> open;
        const char* name;
        bool digitsOnly;  // the range boxes take any key: a series that cannot be read is refused when used
    };
    const Box boxes[] = {
        {[](Services& s) { return std::make_unique<print::TfrmCreaCar>(s); }, "Edit1", true},
        {[](Services& s) { return std::make_unique<print::TfrmReedit>(s); }, "Edit1", false},
        {[](Services& s) { return std::make_unique<print::TfrmReedit>(s); }, "Edit11", false},
    };
    for (const Box& b : boxes) {
        std::unique_ptr<QDialog> window = b.open(services);
        SCOPED_TRACE(window->objectName().toStdString() + " " + b.name);
        window->show();
        QApplication::processEvents();
        auto* box = window->findChild<QLineEdit*>(b.name);
        ASSERT_NE(box, nullptr);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End);  // the first key sets the box to number entry
        box->setText("12");
        box->setCursorPosition(0);
        QTest::keyClick(box, Qt::Key_Delete);
        EXPECT_EQ(box->text(), "2");
        if (b.digitsOnly) {
            QTest::keyClick(box, Qt::Key_X);  // still refused
            EXPECT_EQ(box->text(), "2");
        }
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->result(), QDialog::Rejected);
    }
}

// A letter typed while a game list has the focus must not switch to another game (a name typed next
// would go into that game's cards); the arrow keys still move through the games.
TEST_P(Accessibility, GameListsIgnoreTypedLetters) {
    const std::vector<WindowCase> windows = {
        {"frmImpress", plain<print::TfrmImpress>},
        {"frmGstPlc", plain<print::TfrmGstPlc>},
        {"frmExp", plain<backup::TfrmExp>},
        {"frmGestDist", plain<TfrmGestDist>},
        {"frmVDir", plain<TfrmVDir>},
        {"frmEditRes", plain<draw::TfrmEditRes>},
    };
    for (const WindowCase& c : windows) {
        SCOPED_TRACE(c.name);
        backend.values["ClicLB"] = "0";
        std::unique_ptr<QWidget> window = c.open(*this, services);
        window->show();
        auto* games = window->findChild<QComboBox*>("ComboBox1");
        ASSERT_NE(games, nullptr);
        games->setCurrentIndex(0);
        ASSERT_EQ(games->currentText(), "Loto.dat");
        QTest::keyClick(games, Qt::Key_Q);  // Quine.dat begins with it
        EXPECT_EQ(games->currentText(), "Loto.dat");
        QTest::keyClick(games->view(), Qt::Key_Q);
        EXPECT_NE(games->view()->currentIndex().row(), 1);  // nor in its open list
        QTest::keyClick(games, Qt::Key_Down);
        EXPECT_EQ(games->currentText(), "Quine.dat");
        window->hide();
    }
}

// Enter on a push button that has the focus clicks it, in a dialog or a plain window, whether or not
// the button is its window's default; a key held down clicks once, and Enter elsewhere clicks nothing.
TEST(EnterOnButtons, ClicksTheFocusedButtonOnce) {
    QDialog dialog;
    QWidget plainWindow;
    for (QWidget* window : {static_cast<QWidget*>(&dialog), &plainWindow}) {
        SCOPED_TRACE(window->metaObject()->className());
        auto* layout = new QVBoxLayout(window);
        auto* box = new QLineEdit(window);
        auto* button = new QPushButton("&Go", window);
        button->setAutoDefault(false);
        layout->addWidget(box);
        layout->addWidget(button);
        int clicks = 0;
        QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
        window->show();
        QApplication::setActiveWindow(window);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(clicks, 0);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(clicks, 2);
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
        QApplication::sendEvent(button, &held);
        EXPECT_EQ(clicks, 2);
        window->hide();
    }
}

// A screen reader follows the draw: each number is announced once, when it is shown (the status that
// shows the last number announces it after the animation; the big display reads no step of the
// animation), and the focus stays on the draw button all the while.
TEST_P(Accessibility, TheDrawAnnouncesEachNumberOnceAndKeepsTheFocus) {
    for (bool is75 : {false, true}) {
        SCOPED_TRACE(is75 ? "75 balls" : "90 balls");
        backend.values["AnimCpt"] = "O";
        backend.values["UAnimCpt"] = "O";
        std::unique_ptr<draw::DrawWindow> w;
        if (is75)
            w = std::make_unique<draw::TfrmAAETirage>(services);
        else
            w = std::make_unique<draw::TfrmTirage>(services);
        ASSERT_TRUE(w->startSession(request(is75)));
        w->show();
        QApplication::setActiveWindow(w.get());
        QApplication::processEvents();
        auto* drawButton = w->findChild<QPushButton*>("BtnTirer");
        auto* display = w->findChild<draw::NumberDisplay*>("LblNum");
        auto* status = w->findChild<StatusLabel*>("LblDernier");
        ASSERT_TRUE(drawButton && display && status);
        QAccessibleInterface* statusReader = QAccessible::queryAccessibleInterface(status);
        EXPECT_EQ(statusReader->role(), QAccessible::StatusBar);
        QAccessibleInterface* displayReader = QAccessible::queryAccessibleInterface(display);
        drawButton->setFocus();
        ASSERT_TRUE(drawButton->hasFocus());
        int focusMoves = 0;
        const QMetaObject::Connection watch =
            QObject::connect(qApp, &QApplication::focusChanged, [&focusMoves] { ++focusMoves; });
        for (int call = 1; call <= 2; ++call) {
            SCOPED_TRACE(call);
            std::vector<QString> announced, shownThen;
            std::set<QString> readDuringAnimation;
            const QMetaObject::Connection a =
                QObject::connect(status, &StatusLabel::announced, [&](const QString& text) {
                    announced.push_back(text);
                    shownThen.push_back(display->text());
                });
            const QMetaObject::Connection b = QObject::connect(display, &draw::NumberDisplay::textShown, [&] {
                if (display->running()) readDuringAnimation.insert(displayReader->text(QAccessible::Name));
            });
            QTest::keyClick(drawButton, Qt::Key_Space);
            while (w->processing()) QApplication::processEvents();
            QObject::disconnect(a);
            QObject::disconnect(b);
            const QString target = display->text();
            ASSERT_TRUE(target.endsWith(QString::number(w->callOrder().back()).rightJustified(2, '0')));
            EXPECT_EQ(announced, std::vector<QString>{status->text()});
            EXPECT_EQ(shownThen, std::vector<QString>{target});  // after the animation, not before
            EXPECT_EQ(statusReader->text(QAccessible::Name), status->text());
            EXPECT_EQ(readDuringAnimation, std::set<QString>{QString()});  // no step of it is read
            EXPECT_EQ(displayReader->text(QAccessible::Name), target);
            EXPECT_TRUE(drawButton->hasFocus());
        }
        EXPECT_EQ(focusMoves, 0);
        QObject::disconnect(watch);
        w->hide();
    }
}

// Each edition shows its own controls and captions.
std::string editionName(const ::testing::TestParamInfo<EditionId>& info) {
    switch (info.param) {
        case EditionId::French:
            return "French";
        case EditionId::UK:
            return "UK";
        case EditionId::US:
            break;
    }
    return "US";
}
INSTANTIATE_TEST_SUITE_P(Editions, Accessibility, ::testing::Values(EditionId::French, EditionId::UK, EditionId::US),
                         editionName);

// The audit itself, on a small window with one fault of each kind beside controls done right.
TEST(AccessibilityAudit, ReportsEachFaultByObjectName) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto add = [&](auto* w, const char* name) {
        w->setObjectName(name);
        layout->addWidget(w);
        return w;
    };
    auto label = [&](const char* text, QWidget* buddy, const char* name) {
        auto* l = add(new QLabel(text, &window), name);
        l->setBuddy(buddy);
        return l;
    };
    label("&Name:", add(new QLineEdit(&window), "Labelled"), "LabelOk");
    add(new QLineEdit(&window), "Bare");
    auto* twice = add(new QLineEdit(&window), "Twice");
    label("First:", twice, "Label1");
    label("Second:", twice, "Label2");
    auto* inner = add(new QWidget(&window), "Inner");
    auto* apart = new QLineEdit(inner);
    apart->setObjectName("Apart");
    (new QVBoxLayout(inner))->addWidget(apart);
    label("Apart:", apart, "LabelApart");
    auto* hidden = add(new QLineEdit(&window), "Hidden");
    hidden->hide();
    label("Ghost:", hidden, "LabelGhost");
    label("Still:", add(new QLabel("text", &window), "Still"), "LabelStill");
    add(new QLabel("&Orphan:", &window), "LabelOrphan");

    add(new QPushButton("&Run", &window), "Run")->setFocusPolicy(Qt::NoFocus);  // the mnemonic reaches it
    add(new QPushButton("Go", &window), "Go")->setFocusPolicy(Qt::NoFocus);
    add(new QPushButton(&window), "Icon")->setIcon(window.style()->standardIcon(QStyle::SP_TrashIcon));
    add(new QPushButton(&window), "Named")->setAccessibleName("Delete");
    add(new QPushButton("--", &window), "Minus");
    add(new QPushButton(&window), "NeverShown")->hide();
    add(new QComboBox(&window), "Combo")->addItem("current text is no name");
    label("&Choice:", add(new QComboBox(&window), "ComboOk"), "LabelCombo");
    label("&Cards:", add(new QListView(&window), "ListLabelled"), "LabelList");  // a label does not name a view
    add(new QListView(&window), "ListNamed")->setAccessibleName("Cards");
    for (const char* name : {"NoA", "NoB"}) {  // two questions, each read as a plain "No"
        auto* question = add(new QWidget(&window), "");
        auto* no = new QRadioButton("No", question);
        no->setObjectName(name);
        (new QVBoxLayout(question))->addWidget(no);
    }
    window.show();
    QApplication::processEvents();

    std::vector<QString> got = Audit(&window, "Fixture").run();
    std::sort(got.begin(), got.end());
    const std::vector<QString> expected = {
        "Apart: edit box without a label or name",
        "Bare: edit box without a label or name",
        "Combo: list without a label or name",
        "Go: not reachable from the keyboard",
        "Icon: button without a name",
        "LabelApart: label not beside its control (Apart): screen readers miss it",
        "LabelGhost: label of a hidden control (Hidden)",
        "LabelOrphan: shortcut letter that leads nowhere (no buddy)",
        "LabelStill: label of a control that never takes the focus (Still)",
        "ListLabelled: list without a label or name",
        "Minus: button named by symbols only (--)",
        "NoA: name \"No\" shared by NoA, NoB",
        "Twice: named by 2 labels",
    };
    EXPECT_EQ(got, expected);
}
