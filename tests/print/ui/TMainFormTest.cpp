/*
 * Tests TMainForm, the print preview window. It owns a PreviewSurface whose recorded pages are
 * shown through the PageNavigator tabs, the ThumbnailPreview list and the PrintPreview view, which
 * stay on the same page whichever one moves. Printing goes through the PrinterAccess given to
 * setPrinterAccess, which also copies the printer's paper onto the surface. FakePrinter stands in
 * for it: it keeps what the print dialog was offered, answers from its own fields and records each
 * job instead of printing. The fixture records pages with record() and drives the window by
 * triggering its actions, found by objectName.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>

#include "app/Edition.h"
#include "app/Texts.h"
#include "print/ui/PreviewWidgets.h"
#include "print/ui/TMainForm.h"
#include "support/Doubles.h"
#include "support/ui/PdfPages.h"

using namespace qv::print;

namespace {

// Records print jobs in place of a printer and answers the print dialog from its fields.
class FakePrinter : public PrinterAccess {
public:
    // One print call: the inclusive page range and the job title.
    struct Job {
        int from, to;
        QString title;
    };
    // What printerInstalled reports. Setting it false must disable printing but not PDF creation.
    bool installed = true;
    // When false, choose returns false, as a cancelled print dialog would.
    bool confirm = true;
    // Only range, fromPage and toPage are copied into the dialog's choice. The page limits stay as
    // the form offered them.
    PrintChoice answer;
    // The choice as the form passed it, saved before the answer is applied.
    PrintChoice offered;
    std::vector<Job> jobs;
    // Counts resetOrientation calls; closing the window must make exactly one.
    int resets = 0;

    bool printerInstalled() override { return installed; }
    bool choose(QWidget*, PrintChoice& choice) override {
        offered = choice;
        if (!confirm) return false;
        choice.range = answer.range;
        choice.fromPage = answer.fromPage;
        choice.toPage = answer.toPage;
        return true;
    }
    bool print(const PreviewSurface&, int from, int to, const QString& title) override {
        jobs.push_back({from, to, title});
        return true;
    }
    void resetOrientation() override { ++resets; }
    int paperWidth = 0, paperHeight = 0;  // 0: no printer paper to report
    // Returns false with no paper set, which leaves the surface's sheet unchanged.
    bool paperSize(int& width, int& height) override {
        if (paperWidth == 0) return false;
        width = paperWidth;
        height = paperHeight;
        return true;
    }
};

struct PreviewFixture : ::testing::Test, public qv::test::ServiceDoubles {
    qv::Services services{messages, settings, shell, clock, random, sound, files, {}};
    // Points at the FakePrinter owned by form. makeForm sets it again for every new form.
    FakePrinter* printer = nullptr;
    std::unique_ptr<TMainForm> form;

    void SetUp() override {
        qv::setEdition(qv::editionFor(qv::EditionId::US));
        makeForm();
    }
    void TearDown() override { qv::setEdition(qv::editionFor(qv::EditionId::US)); }

    // Builds a new form and gives it a new FakePrinter. It is called again after changing the
    // edition, so the new form is built with that edition's captions.
    void makeForm() {
        form = std::make_unique<TMainForm>(services);
        auto p = std::make_unique<FakePrinter>();
        printer = p.get();
        form->setPrinterAccess(std::move(p));
    }

    // pages pages, each with a framed page number.
    void record(int pages, int cmdsPerPage = 1) {
        PreviewSurface& s = form->surface();
        s.beginDoc();
        for (int n = 1; n <= pages; ++n) {
            if (n > 1) s.newPage();
            // Pages are numbered from 1, and newPage is called only before pages 2 onward. With
            // cmdsPerPage above one, the boxes move 10 units down each.
            for (int i = 0; i < cmdsPerPage; ++i) s.textRect(1000, 1000 + i * 10, 9000, 3000, std::to_string(n));
        }
        s.endDoc();
    }

    template <class T>
    T* child(const char* name) {
        // Searches all descendants by objectName. A missing control fails the current test but
        // still returns null.
        T* w = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

}  // namespace

TEST_F(PreviewFixture, ControlsCarryTheirNames) {
    for (const char* name : {"ThumbnailPreview", "Splitter1", "PrintPreview", "PageNavigator"})
        EXPECT_NE(form->findChild<QWidget*>(name), nullptr) << name;
    // The save dialog is checked as a plain QObject through its title and defaultExt properties.
    auto* save = form->findChild<QObject*>("SavePDFDialog");
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->property("title").toString(), "Save as PDF");
    EXPECT_EQ(save->property("defaultExt").toString(), "pdf");
    EXPECT_EQ(child<PageTabs>("PageNavigator")->height(), 29);
    EXPECT_TRUE(child<PageTabs>("PageNavigator")->font().bold());
    EXPECT_EQ(child<PageTabs>("PageNavigator")->font().pixelSize(), 19);
    // The thumbnail width and position are read only after a resize and show, when the window has
    // laid out its controls.
    form->resize(900, 700);
    form->show();
    auto* thumbs = child<ThumbnailView>("ThumbnailPreview");
    EXPECT_EQ(thumbs->width(), 130);
    EXPECT_EQ(thumbs->x(), 0);
    EXPECT_EQ(thumbs->minimumWidth(), 110);
    form->hide();
}

TEST_F(PreviewFixture, CaptionsInEveryEdition) {
    struct Case {
        qv::EditionId id;
        const char* caption;
        std::vector<const char*> menu;  // FilePopup..CrerPDF1
    };
    const Case cases[] = {
        {qv::EditionId::French,
         "Loto - Impressions",
         {"Fichier", "Ouvrir...", "Imprimer...", "Quitter ...", "Zoom", "Largeur Page", "Hauteur Page", "Page Entière",
          "Créer PDF"}},
        {qv::EditionId::US,
         "Bingo - Cards preview",
         {"File", "Open...", "Print...", "Close ...", "Zoom", "Width Page", "Height Page", "Full Page", "Create PDF"}},
    };
    for (const auto& c : cases) {
        qv::setEdition(qv::editionFor(c.id));
        makeForm();
        form->MajCaption();
        EXPECT_EQ(form->windowTitle().toStdString(), c.caption);
        EXPECT_EQ(child<QMenu>("FilePopup")->title().toStdString(), c.menu[0]);
        const char* actions[] = {"FileOpen",       "FilePrint",     "FileExit", "ZoomPageWidth",
                                 "ZoomPageHeight", "ZoomWholePage", "CrerPDF1"};
        // Maps each action to its word in c.menu. Entries 0 and 4 are the FilePopup and ZoomPopup
        // titles.
        const int menuIndex[] = {1, 2, 3, 5, 6, 7, 8};
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(child<QAction>(actions[i])->text().toStdString(), c.menu[menuIndex[i]]) << actions[i];
        EXPECT_EQ(child<QMenu>("ZoomPopup")->title().toStdString(), c.menu[4]);
    }
    // The UK caption takes the UK edition's words.
    qv::setEdition(qv::editionFor(qv::EditionId::UK));
    // MajCaption is not called here, so the caption is already set when the form is built.
    makeForm();
    EXPECT_EQ(form->windowTitle().toStdString(), qv::Lgn(155));
    EXPECT_TRUE(form->windowTitle().endsWith(" preview"));
}

TEST_F(PreviewFixture, SevenPagesGiveSevenTabsAndTabThreeShowsPageThree) {
    record(7);
    form->show();
    auto* tabs = child<PageTabs>("PageNavigator");
    ASSERT_EQ(tabs->count(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(tabs->tabText(i), QString::number(i + 1));
    EXPECT_EQ(tabs->currentIndex(), 0);

    // Tab indexes start at 0 and surface pages at 1, so tab 2 is page 3. The thumbnail row follows
    // the tab and is selected.
    tabs->setCurrentIndex(2);
    EXPECT_EQ(form->surface().currentPage(), 3);
    auto* thumbs = child<ThumbnailView>("ThumbnailPreview");
    EXPECT_EQ(thumbs->currentIndex().row(), 2);
    EXPECT_TRUE(thumbs->selectionModel()->isSelected(thumbs->currentIndex()));

    // Choosing a thumbnail moves the tabs too.
    thumbs->setCurrentIndex(thumbs->model()->index(5, 0));
    EXPECT_EQ(form->surface().currentPage(), 6);
    EXPECT_EQ(tabs->currentIndex(), 5);

    // A shorter new recording drops the extra tabs.
    record(2);
    EXPECT_EQ(tabs->count(), 2);
    EXPECT_EQ(thumbs->model()->rowCount(), 2);
    EXPECT_EQ(tabs->currentIndex(), 0);
    form->hide();
}

TEST_F(PreviewFixture, ZoomMenuTicksTheMatchingItemOnly) {
    record(1);
    auto* zoomMenu = child<QMenu>("ZoomPopup");
    struct Case {
        int percent;  // 0: use the state
        ZoomState state;
        const char* ticked;  // nullptr: nothing ticked
    };
    // 110 % matches no fixed item, so nothing is ticked. A fitting state ticks its own item
    // whatever the zoom is.
    const Case cases[] = {
        {25, ZoomState::ZoomOther, "Zoom25"},         {100, ZoomState::ZoomOther, "Zoom100"},
        {200, ZoomState::ZoomOther, "Zoom200"},       {110, ZoomState::ZoomOther, nullptr},
        {0, ZoomState::ZoomToWidth, "ZoomPageWidth"}, {0, ZoomState::ZoomToHeight, "ZoomPageHeight"},
        {0, ZoomState::ZoomToFit, "ZoomWholePage"},
    };
    for (const auto& c : cases) {
        if (c.percent)
            form->surface().setZoom(c.percent);
        else
            form->surface().setZoomState(c.state);
        // Ticks are read after aboutToShow, the signal a menu sends before it opens.
        emit zoomMenu->aboutToShow();
        for (QAction* a : zoomMenu->actions()) {
            if (a->isSeparator()) continue;
            const bool expected = c.ticked && a->objectName() == c.ticked;
            EXPECT_EQ(a->isChecked(), expected) << a->objectName().toStdString() << " at " << c.percent;
        }
    }
    // A fixed-percent item sets that zoom and the ZoomOther state.
    child<QAction>("Zoom150")->trigger();
    EXPECT_EQ(form->surface().zoom(), 150);
    EXPECT_EQ(form->surface().zoomState(), ZoomState::ZoomOther);
    child<QAction>("ZoomPageHeight")->trigger();
    EXPECT_EQ(form->surface().zoomState(), ZoomState::ZoomToHeight);
}

TEST_F(PreviewFixture, PrintRangeSendsOneJobTitledWithTheCaption) {
    record(7);
    form->MajCaption();
    printer->answer.range = PrintChoice::Range::PageRange;
    printer->answer.fromPage = 2;
    printer->answer.toPage = 4;
    child<QAction>("FilePrint")->trigger();
    // The dialog is always offered the whole document, pages 1 to 7 with all pages chosen,
    // whatever the previous answer was.
    EXPECT_EQ(printer->offered.minPage, 1);
    EXPECT_EQ(printer->offered.maxPage, 7);
    EXPECT_EQ(printer->offered.fromPage, 1);
    EXPECT_EQ(printer->offered.toPage, 7);
    EXPECT_EQ(printer->offered.range, PrintChoice::Range::AllPages);
    ASSERT_EQ(printer->jobs.size(), 1u);
    EXPECT_EQ(printer->jobs[0].from, 2);
    EXPECT_EQ(printer->jobs[0].to, 4);
    // The job title is the US caption "Bingo - Cards preview" with " - " appended.
    EXPECT_EQ(printer->jobs[0].title, "Bingo - Cards preview - ");
    EXPECT_FALSE(QApplication::overrideCursor());

    printer->answer.range = PrintChoice::Range::AllPages;
    form->FilePrintClick();
    ASSERT_EQ(printer->jobs.size(), 2u);
    EXPECT_EQ(printer->jobs[1].from, 1);
    EXPECT_EQ(printer->jobs[1].to, 7);

    printer->answer.range = PrintChoice::Range::PageRange;  // past the end: only what exists
    printer->answer.fromPage = 6;
    printer->answer.toPage = 12;
    form->FilePrintClick();
    ASSERT_EQ(printer->jobs.size(), 3u);
    EXPECT_EQ(printer->jobs[2].from, 6);
    EXPECT_EQ(printer->jobs[2].to, 7);
    // A range that starts past page 7 sends no job and shows no message.
    printer->answer.fromPage = 9;
    form->FilePrintClick();
    EXPECT_EQ(printer->jobs.size(), 3u);
    EXPECT_TRUE(messages.shown.empty());

    printer->answer.range = PrintChoice::Range::Other;  // a selection: nothing
    form->FilePrintClick();
    printer->confirm = false;  // cancelled
    form->FilePrintClick();
    EXPECT_EQ(printer->jobs.size(), 3u);
}

TEST_F(PreviewFixture, PrintIsDisabledWithoutPrinterOrPages) {
    auto* fileMenu = child<QMenu>("FilePopup");
    auto* print = child<QAction>("FilePrint");
    // FileOpen is disabled even with pages recorded.
    EXPECT_FALSE(child<QAction>("FileOpen")->isEnabled());
    // Print's enabled state is checked after each aboutToShow of the File menu, with no pages,
    // with three pages, and with no printer.
    emit fileMenu->aboutToShow();
    EXPECT_FALSE(print->isEnabled());  // no page yet
    record(3);
    emit fileMenu->aboutToShow();
    EXPECT_TRUE(print->isEnabled());
    printer->installed = false;
    emit fileMenu->aboutToShow();
    EXPECT_FALSE(print->isEnabled());
    form->FilePrintClick();  // the shortcut cannot get round it
    EXPECT_TRUE(printer->jobs.empty());
}

TEST_F(PreviewFixture, CreatePdfWritesEveryPageAtItsSize) {
    // A Letter landscape sheet makes every PDF page 279.4 × 215.9 mm.
    form->surface().setPaperType(PaperType::Letter);
    form->surface().setOrientation(Orientation::Landscape);
    record(7);
    QTemporaryDir dir;
    files.answers = {dir.filePath("cards").toStdString()};  // the default extension is added
    child<QAction>("CrerPDF1")->trigger();
    const auto sizes = qv::test::pdfPageSizes(dir.filePath("cards.pdf"));
    ASSERT_EQ(sizes.size(), 7u);
    for (const auto& s : sizes) {
        EXPECT_NEAR(s.width(), 279.4, 0.5);
        EXPECT_NEAR(s.height(), 215.9, 0.5);
    }
    // The organiser is told the file is complete, under the name it got.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().kind, qv::test::RecordingMessages::Kind::InfoBox);
    // Message 856 carries the saved path with native separators and the ".pdf" extension added.
    EXPECT_EQ(messages.last().text,
              qv::LgnWith(856, QDir::toNativeSeparators(dir.filePath("cards.pdf")).toStdString()));
    // No printer is needed for a PDF.
    printer->installed = false;
    files.answers = {dir.filePath("again.pdf").toStdString()};
    form->CrerPDF1Click();
    EXPECT_EQ(qv::test::pdfPageSizes(dir.filePath("again.pdf")).size(), 7u);
}

// The save dialog says what is saved, in the edition's language, and offers PDF files first.
TEST_F(PreviewFixture, SaveDialogSpeaksTheEditionsLanguage) {
    record(1);
    const std::pair<qv::EditionId, qv::test::ScriptedFileDialogs::Asked> cases[] = {
        {qv::EditionId::French, {"Enregistrer au format PDF", "Fichiers PDF (*.pdf);;Tous les fichiers (*)"}},
        {qv::EditionId::UK, {"Save as PDF", "PDF files (*.pdf);;All files (*)"}},
    };
    for (const auto& [id, want] : cases) {
        qv::setEdition(qv::editionFor(id));
        // An empty answer cancels the save dialog. Only the title and filter that were asked are
        // compared.
        files.answers = {""};
        form->CrerPDF1Click();
        ASSERT_FALSE(files.asked.empty());
        EXPECT_EQ(files.asked.back().title, want.title);
        EXPECT_EQ(files.asked.back().filter, want.filter);
    }
}

// After "Create PDF" from the menu bar and OK, the keyboard is back on the page, where Escape closes
// the window.
TEST_F(PreviewFixture, AfterCreatePdfTheFocusIsBackOnThePage) {
    record(1);
    form->show();
    QApplication::setActiveWindow(form.get());
    QTemporaryDir dir;
    files.answers = {dir.filePath("cards.pdf").toStdString()};
    auto* bar = child<QMenuBar>("MainMenu");
    bar->setFocus(Qt::MenuBarFocusReason);  // where the menu bar's keys leave it
    child<QAction>("CrerPDF1")->trigger();
    // Lets the focus move back once the save is done, before it is checked.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>("PrintPreview"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(PreviewFixture, CreatePdfCancelledOrFailing) {
    record(2);
    QTemporaryDir dir;
    // Cancelling writes no file and shows no message.
    files.answers = {""};
    form->CrerPDF1Click();
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_TRUE(messages.shown.empty());

    // A name typed without its extension must not replace an existing PDF unasked.
    {
        QFile existing(dir.filePath("old.pdf"));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("keep");
    }
    files.answers = {dir.filePath("old").toStdString()};
    // No answers the overwrite question, so old.pdf keeps its 4 bytes. Yes then replaces it with a
    // 2-page PDF.
    messages.queueAnswer(qv::ResNo);
    form->CrerPDF1Click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().type, qv::DlgType::Confirmation);
    EXPECT_EQ(messages.last().defaultButton, unsigned(qv::BtnNo));  // Enter keeps the file
    EXPECT_EQ(QFileInfo(dir.filePath("old.pdf")).size(), 4);
    files.answers = {dir.filePath("old").toStdString()};
    messages.queueAnswer(qv::ResYes);
    form->CrerPDF1Click();
    EXPECT_EQ(qv::test::pdfPageSizes(dir.filePath("old.pdf")).size(), 2u);
    messages.clear();

    // A folder that does not exist gives one Error message naming the file.
    files.answers = {dir.filePath("missing/folder/x.pdf").toStdString()};
    form->CrerPDF1Click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().type, qv::DlgType::Error);
    EXPECT_NE(messages.last().text.find("x.pdf"), std::string::npos);
    EXPECT_TRUE(form->surface().pageCount() == 2);  // the window stays usable
}

TEST_F(PreviewFixture, TheSurfaceTakesThePrintersPaper) {
    // The paper the printer reports, in hundredths of a millimetre (0 for none), then the expected
    // paper type and surface size.
    struct Case {
        int width, height;
        PaperType type;
        int readWidth, readHeight;
    };
    // 21590 × 27940 reads as Letter and 21000 × 29700 as A4. Any other size becomes Custom at the
    // printer's dimensions. With no paper reported, the landscape A4 set before stays 29700 ×
    // 21000.
    const Case cases[] = {
        {0, 0, PaperType::A4, 29700, 21000},  // no printer: left as it was
        {21590, 27940, PaperType::Letter, 21590, 27940},
        {21000, 29700, PaperType::A4, 21000, 29700},
        {29700, 42000, PaperType::Custom, 29700, 42000},
    };
    for (const auto& c : cases) {
        makeForm();
        // Set before setPrinterAccess, so the check shows that taking the printer's paper goes
        // back to Portrait, while no paper leaves Landscape.
        form->surface().setOrientation(Orientation::Landscape);
        auto p = std::make_unique<FakePrinter>();
        p->paperWidth = c.width;
        p->paperHeight = c.height;
        form->setPrinterAccess(std::move(p));
        EXPECT_EQ(form->surface().orientation(), c.width ? Orientation::Portrait : Orientation::Landscape);
        EXPECT_EQ(form->surface().paperType(), c.type) << c.width;
        EXPECT_EQ(form->surface().paperWidth(), c.readWidth) << c.width;
        EXPECT_EQ(form->surface().paperHeight(), c.readHeight) << c.width;
    }
}

TEST_F(PreviewFixture, ClosingGoesBackToPortraitA4) {
    form->surface().setPaperType(PaperType::Letter);
    form->surface().setOrientation(Orientation::Landscape);
    record(2);
    form->show();
    // Closing hides the window, puts the surface back to portrait A4 at 21000 × 29700 and calls
    // resetOrientation once.
    child<QAction>("FileExit")->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->surface().orientation(), Orientation::Portrait);
    EXPECT_EQ(form->surface().paperWidth(), 21000);
    EXPECT_EQ(form->surface().paperHeight(), 29700);
    EXPECT_EQ(printer->resets, 1);
    // The recorded pages keep their own sheet.
    EXPECT_EQ(form->surface().page(1).width, 27940);
}

TEST_F(PreviewFixture, LongDocumentRendersOnlyWhatIsShown) {
    // 2500 pages of 60 commands each. The thumbnail list must render only the thumbnails on
    // screen: fewer than 20 at first, and after jumping to the last page fewer than twice that
    // count plus two.
    record(2500, 60);
    form->resize(900, 700);
    form->show();
    QApplication::processEvents();
    auto* thumbs = child<ThumbnailView>("ThumbnailPreview");
    const int firstScreen = thumbs->thumbnails()->rendered;
    EXPECT_GT(firstScreen, 0);
    EXPECT_LT(firstScreen, 20);
    EXPECT_EQ(child<PageTabs>("PageNavigator")->count(), 2500);

    child<PageTabs>("PageNavigator")->setCurrentIndex(2499);
    QApplication::processEvents();
    EXPECT_EQ(form->surface().currentPage(), 2500);
    EXPECT_LT(thumbs->thumbnails()->rendered, 2 * firstScreen + 2);
    form->hide();
}

TEST_F(PreviewFixture, FittingZoomsFollowTheWindowSize) {
    record(2);
    form->resize(900, 700);
    form->show();
    child<QAction>("ZoomWholePage")->trigger();
    const int whole = form->surface().zoom();
    auto* view = child<PreviewView>("PrintPreview");
    // Whole-page zoom is the view's fitted zoom, so the 29700-unit height times the scale fits in
    // the viewport.
    EXPECT_EQ(whole, view->fittedZoom());
    // The whole sheet shows: its height fits the viewport.
    EXPECT_LE(29700 * view->scale(), view->viewport()->height());
    child<QAction>("ZoomPageWidth")->trigger();
    const int byWidth = form->surface().zoom();
    EXPECT_GT(byWidth, whole);  // a portrait sheet in a wide window
    form->resize(1200, 700);
    // Widening the window raises the zoom again while the state stays ZoomToWidth.
    EXPECT_GT(form->surface().zoom(), byWidth);
    EXPECT_EQ(form->surface().zoomState(), ZoomState::ZoomToWidth);
    form->hide();
}

TEST_F(PreviewFixture, PageTabsScrollToTheCurrentPageAndTakeClicks) {
    record(300);
    form->resize(600, 500);
    form->show();
    auto* tabs = child<PageTabs>("PageNavigator");
    const int visibleWidth = tabs->width() - 2 * tabs->height();  // arrows at the right
    tabs->setCurrentIndex(299);
    EXPECT_EQ(form->surface().currentPage(), 300);
    const QRect last = tabs->tabRect(299);
    // Selecting page 300 scrolls the tabs so its tab lies wholly left of the arrow buttons.
    EXPECT_GE(last.left(), 0);
    EXPECT_LE(last.right(), visibleWidth);

    // A click on the tab left of it opens page 299.
    const QPointF at = tabs->tabRect(298).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, tabs->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The press is sent straight to the tabs at the centre of tab 298's rectangle, which opens
    // page 299.
    QApplication::sendEvent(tabs, &press);
    EXPECT_EQ(form->surface().currentPage(), 299);
    // A point just past the visible tab area hits no tab.
    EXPECT_EQ(tabs->tabAt(QPoint(visibleWidth + 5, 10)), -1);  // on the arrows
    form->hide();
}
