/*
 * Runs the print preview window over a PreviewSurface that it owns. The constructor builds the
 * File and Zoom menus and the PDF action, then places the thumbnail view and the page view side by
 * side in a splitter above a row of page tabs. It hooks the surface's onChange and onZoomChange
 * callbacks so that every change to the pages resyncs the tabs and repaints the views. The page
 * tabs and the surface's current page mirror each other, and syncingTabs_ stops the window's own
 * tab updates from being written back to the surface. Printing goes through a PrinterAccess
 * object, which also supplies the paper the surface takes, and closing the window returns printer
 * and surface to portrait A4.
 */
#include "print/ui/TMainForm.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/FileDialogs.h"
#include "app/Messages.h"
#include "app/Texts.h"
#include "print/ui/PageRenderer.h"
#include "print/ui/PreviewWidgets.h"

namespace qv::print {

namespace {

QString text(int n) {
    return QString::fromStdString(qv::Lgn(n));
}

// The wait cursor lasts as long as the object and is restored however the scope is left, early
// returns included.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// The fixed zoom steps. ZoomPopupClick finds each step's action by the object name "Zoom" followed
// by the number, the name that zoomAction gave it.
constexpr int kZoomPercents[] = {25, 50, 100, 150, 200};

}  // namespace

QString TMainForm::pdfFilter() {
    return text(1067);
}

QString TMainForm::savePdfTitle() {
    return text(1066);
}

// The system printers are used by default; setPrinterAccess can replace them later.
TMainForm::TMainForm(qv::Services& services, QWidget* parent)
    : QDialog(parent), services_(services), printer_(std::make_unique<QtPrinterAccess>()) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(900, 700);

    // Menus.
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("MainMenu"));
    filePopup_ = menuBar_->addMenu(QString());
    filePopup_->setObjectName(QStringLiteral("FilePopup"));
    fileOpen_ = filePopup_->addAction(QString());
    fileOpen_->setObjectName(QStringLiteral("FileOpen"));
    fileOpen_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    // File Open stays disabled; FilePopupClick changes only the Print item.
    fileOpen_->setEnabled(false);
    filePrint_ = filePopup_->addAction(QString());
    filePrint_->setObjectName(QStringLiteral("FilePrint"));
    filePrint_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    filePopup_->addSeparator();
    fileExit_ = filePopup_->addAction(QString());
    fileExit_->setObjectName(QStringLiteral("FileExit"));
    fileExit_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    // The Print item's enabled state is worked out again each time the File menu opens.
    connect(filePopup_, &QMenu::aboutToShow, this, &TMainForm::FilePopupClick);
    connect(filePrint_, &QAction::triggered, this, &TMainForm::FilePrintClick);
    connect(fileExit_, &QAction::triggered, this, &TMainForm::reject);

    zoomPopup_ = menuBar_->addMenu(QString());
    zoomPopup_->setObjectName(QStringLiteral("ZoomPopup"));
    zoomAction("Zoom25", QStringLiteral("25%"), 25);
    zoomAction("Zoom50", QStringLiteral("50%"), 50);
    zoomAction("Zoom100", QStringLiteral("100%"), 100);
    zoomAction("Zoom150", QStringLiteral("150%"), 150);
    zoomAction("Zoom200", QStringLiteral("200%"), 200);
    zoomPopup_->addSeparator();
    const auto stateAction = [this](const char* name, ZoomState state) {
        QAction* a = zoomPopup_->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(true);
        // These items set a fit mode on the surface instead of a percentage.
        connect(a, &QAction::triggered, this, [this, state] { surface_.setZoomState(state); });
        return a;
    };
    zoomPageWidth_ = stateAction("ZoomPageWidth", ZoomState::ZoomToWidth);
    zoomPageHeight_ = stateAction("ZoomPageHeight", ZoomState::ZoomToHeight);
    zoomWholePage_ = stateAction("ZoomWholePage", ZoomState::ZoomToFit);
    connect(zoomPopup_, &QMenu::aboutToShow, this, &TMainForm::ZoomPopupClick);

    crerPdf1_ = menuBar_->addAction(QString());
    crerPdf1_->setObjectName(QStringLiteral("CrerPDF1"));
    connect(crerPdf1_, &QAction::triggered, this, &TMainForm::CrerPDF1Click);

    // Dialog settings the window's routines use. The save dialog itself is the FileDialogs
    // service; the open dialog is never shown, only its (empty) file name is used.
    auto* savePdfDialog = new QObject(this);
    savePdfDialog->setObjectName(QStringLiteral("SavePDFDialog"));
    savePdfDialog->setProperty("title", savePdfTitle());
    savePdfDialog->setProperty("filter", pdfFilter());
    savePdfDialog->setProperty("defaultExt", QStringLiteral("pdf"));
    auto* openDialog = new QObject(this);
    openDialog->setObjectName(QStringLiteral("OpenDialog"));
    // The property holds a copy of the name as it is at construction, so later changes to
    // openFileName_ do not reach it.
    openDialog->setProperty("fileName", openFileName_);

    // Thumbnails | splitter | page, then the page tabs.
    thumbnailPreview_ = new ThumbnailView(surface_, this);
    thumbnailPreview_->setObjectName(QStringLiteral("ThumbnailPreview"));
    thumbnailPreview_->setMinimumWidth(110);
    printPreview_ = new PreviewView(surface_, this);
    printPreview_->setObjectName(QStringLiteral("PrintPreview"));
    splitter1_ = new QSplitter(Qt::Horizontal, this);
    splitter1_->setObjectName(QStringLiteral("Splitter1"));
    splitter1_->setChildrenCollapsible(false);
    splitter1_->addWidget(thumbnailPreview_);
    splitter1_->addWidget(printPreview_);
    // Only the page view grows when the window is resized; the thumbnails keep their width, which
    // is never less than 110.
    splitter1_->setStretchFactor(0, 0);
    splitter1_->setStretchFactor(1, 1);
    splitter1_->setSizes({130, 770});

    pageNavigator_ = new PageTabs(this);
    pageNavigator_->setObjectName(QStringLiteral("PageNavigator"));
    pageNavigator_->setFixedHeight(29);
    QFont tabFont(fontFamily(FontFace::Arial));
    tabFont.setPixelSize(19);
    tabFont.setBold(true);
    pageNavigator_->setFont(tabFont);
    connect(pageNavigator_, &PageTabs::currentChanged, this, &TMainForm::PageNavigatorChange);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar_);
    layout->addWidget(splitter1_, 1);
    layout->addWidget(pageNavigator_);

    // The callbacks capture this, which is why the destructor clears them.
    surface_.onChange = [this] { PrintPreviewChange(); };
    surface_.onZoomChange = [this] { printPreview_->refresh(); };
    // The surface takes the paper of the default printer before any page is recorded on it.
    usePrinterPaper();
    MajCaption();
}

// Clearing the callbacks keeps the surface from calling into this window while its members are
// being destroyed.
TMainForm::~TMainForm() {
    surface_.onChange = nullptr;
    surface_.onZoomChange = nullptr;
}

void TMainForm::setPrinterAccess(std::unique_ptr<PrinterAccess> printer) {
    // A null printer is ignored and the current one is kept; otherwise the new printer's paper is
    // applied at once.
    if (!printer) return;
    printer_ = std::move(printer);
    usePrinterPaper();
}

void TMainForm::usePrinterPaper() {
    // The layouts read the paper back to pick their layout: it is the current printer's, portrait.
    // Without a printer the surface keeps portrait A4.
    int width = 0, height = 0;
    if (!printer_->paperSize(width, height)) return;
    surface_.setOrientation(Orientation::Portrait);
    // Sizes are in 0.01 mm: 21000×29700 is A4 (210×297 mm) and 21590×27940 is Letter (215.9×279.4
    // mm). Only an exact match counts; any other pair, such as 25700×36400, is stored as a custom
    // size.
    if (width == 21000 && height == 29700) {
        surface_.setPaperType(PaperType::A4);
    } else if (width == 21590 && height == 27940) {
        surface_.setPaperType(PaperType::Letter);
    } else {
        surface_.setPaperType(PaperType::Custom);
        surface_.setPaperSize(width, height);
    }
}

// The checkable percent item is named so that ZoomPopupClick can find it later, and triggering it
// sets the surface's zoom to that percentage.
QAction* TMainForm::zoomAction(const char* name, const QString& caption, int percent) {
    QAction* a = zoomPopup_->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setCheckable(true);
    connect(a, &QAction::triggered, this, [this, percent] { surface_.setZoom(percent); });
    return a;
}

void TMainForm::MajCaption() {
    setWindowTitle(text(155));
    filePopup_->setTitle(text(156));
    fileOpen_->setText(text(157));
    filePrint_->setText(text(158));
    fileExit_->setText(text(159));
    zoomPopup_->setTitle(text(160));
    zoomPageWidth_->setText(text(161));
    zoomPageHeight_->setText(text(162));
    zoomWholePage_->setText(text(163));
    crerPdf1_->setText(text(164));
    thumbnailPreview_->setAccessibleName(text(686));
}

// Captions and tabs are refreshed before the window appears, so pages recorded before it is shown
// get their tabs.
void TMainForm::showEvent(QShowEvent* event) {
    MajCaption();
    PrintPreviewChange();
    QDialog::showEvent(event);
}

void TMainForm::PrintPreviewChange() {
    // While the surface is still recording, the window acts as if there were no pages, so no tabs
    // are shown.
    const int pages = surface_.recording() ? 0 : surface_.pageCount();
    // The tab changes below emit currentChanged; the flag makes PageNavigatorChange ignore them so
    // they are not written back to the surface.
    syncingTabs_ = true;
    while (pageNavigator_->count() < pages) pageNavigator_->addTab();
    while (pageNavigator_->count() > pages) pageNavigator_->removeLast();
    // E.g. three pages with five tabs: two tabs are removed from the end, and current page 2
    // selects tab index 1. A current page outside 1..count leaves the tab selection as the tab bar
    // left it.
    if (surface_.currentPage() >= 1 && surface_.currentPage() <= pageNavigator_->count())
        pageNavigator_->setCurrentIndex(surface_.currentPage() - 1);
    syncingTabs_ = false;
    thumbnailPreview_->refresh();
    printPreview_->refresh();
    update();
}

void TMainForm::PageNavigatorChange(int index) {
    // Tabs count from 0 and pages from 1; index -1 (no tab) changes nothing.
    if (syncingTabs_ || index < 0) return;
    surface_.setCurrentPage(index + 1);
}

void TMainForm::FilePopupClick() {
    // Printing needs both an installed printer and at least one page.
    filePrint_->setEnabled(printer_->printerInstalled() && surface_.pageCount() > 0);
}

void TMainForm::ZoomPopupClick() {
    // Clears every tick first, the percent items included, so at most one item stays ticked.
    for (QAction* a : zoomPopup_->actions()) a->setChecked(false);
    switch (surface_.zoomState()) {
        case ZoomState::ZoomToWidth:
            zoomPageWidth_->setChecked(true);
            return;
        case ZoomState::ZoomToHeight:
            zoomPageHeight_->setChecked(true);
            return;
        case ZoomState::ZoomToFit:
            zoomWholePage_->setChecked(true);
            return;
        case ZoomState::ZoomOther:
            break;
    }
    // Reached only for ZoomOther; a step is ticked only when the zoom equals it exactly, so 150
    // ticks Zoom150 and 120 ticks nothing.
    for (int percent : kZoomPercents)
        if (surface_.zoom() == percent) findChild<QAction*>(QStringLiteral("Zoom%1").arg(percent))->setChecked(true);
}

void TMainForm::FilePrintClick() {
    // The shortcut reaches here even when the menu was never opened.
    FilePopupClick();
    if (!filePrint_->isEnabled()) return;
    // The dialog starts on the whole document; e.g. seven pages give min 1, max 7, from 1 and to
    // 7.
    PrintChoice choice;
    choice.minPage = 1;
    choice.maxPage = surface_.pageCount();
    choice.fromPage = 1;
    choice.toPage = surface_.pageCount();
    choice.range = PrintChoice::Range::AllPages;
    if (!printer_->choose(this, choice)) return;

    WaitCursor wait;
    const QString title = windowTitle() + QStringLiteral(" - ") + openFileName_;
    bool ok = true;
    switch (choice.range) {
        case PrintChoice::Range::AllPages:
            ok = printer_->print(surface_, 1, surface_.pageCount(), title);
            break;
        case PrintChoice::Range::PageRange: {
            // A range outside the document prints what lies inside it, if anything.
            const int from = std::max(choice.fromPage, 1), to = std::min(choice.toPage, surface_.pageCount());
            // E.g. with five pages, a request for 3 to 9 prints 3 to 5; a request for 8 to 9 gives
            // from 8 above to 5, so nothing is printed and no error is shown.
            if (from <= to) ok = printer_->print(surface_, from, to, title);
            break;
        }
        // Any other range prints nothing and shows no error.
        case PrintChoice::Range::Other:
            break;
    }
    if (!ok) services_.messages.dialog("", "Printing failed.", DlgType::Error, BtnOK);
}

void TMainForm::CrerPDF1Click() {
    // With no pages there is nothing to save, so the dialog is not opened; an empty name from the
    // save dialog means it was cancelled.
    if (surface_.pageCount() == 0) return;
    std::string chosen = services_.files.saveFile(savePdfTitle().toStdString(), "", pdfFilter().toStdString());
    if (chosen.empty()) return;
    QString path = QString::fromStdString(chosen);
    // E.g. "report" becomes "report.pdf", while "report.txt" is kept as typed.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".pdf");
        // The save dialog asked about the name as typed, not about the one with the extension.
        if (QFileInfo::exists(path) &&
            services_.messages.dialog("", path.toStdString() + " already exists.\r\nDo you want to replace it?",
                                      DlgType::Confirmation, BtnYes | BtnNo, BtnNo) != ResYes)
            return;
    }
    bool ok = false;
    {
        // The block ends the wait cursor before any message is shown.
        WaitCursor wait;
        ok = savePdf(surface_, path);
    }
    if (!ok) {
        services_.messages.dialog("", "Cannot create file \"" + path.toStdString() + "\".", DlgType::Error, BtnOK);
        return;
    }
    services_.messages.infoBox(Lgn(302), LgnWith(856, QDir::toNativeSeparators(path).toStdString()));
    // Back on the page once the menu bar is done with its key: never left on the menu bar, where
    // Escape no longer closes the window.
    QTimer::singleShot(0, this, [this] {
        menuBar_->setActiveAction(nullptr);
        printPreview_->setFocus(Qt::OtherFocusReason);
    });
}

// Accept, reject, Escape and File Exit all end the window through done, so the reset below runs on
// every close.
void TMainForm::done(int result) {
    // The next window starts from portrait A4.
    printer_->resetOrientation();
    surface_.setOrientation(Orientation::Portrait);
    surface_.setPaperType(PaperType::A4);
    // The size is set as well as the type, so the surface holds the A4 dimensions in 0.01 mm.
    surface_.setPaperSize(21000, 29700);
    QDialog::done(result);
}

}  // namespace qv::print
