#pragma once
// The print preview window: every printed page passes through it. A printing window creates it,
// records pages on surface(), then shows it modally (or prints at once) and destroys it.
#include <QDialog>
#include <QString>
#include <memory>

#include "app/Services.h"
#include "print/PreviewSurface.h"
#include "print/ui/PrinterAccess.h"

class QAction;
class QMenu;
class QMenuBar;
class QSplitter;

namespace qv::print {

class PageTabs;
class PreviewView;
class ThumbnailView;

class TMainForm : public QDialog {
    Q_OBJECT
public:
    explicit TMainForm(qv::Services& services, QWidget* parent = nullptr);
    ~TMainForm() override;

    PreviewSurface& surface() { return surface_; }
    const PreviewSurface& surface() const { return surface_; }

    // Stands in for the system's printers (tests). The surface takes the printer's paper.
    void setPrinterAccess(std::unique_ptr<PrinterAccess> printer);
    PrinterAccess& printer() { return *printer_; }

    // Sets every caption from the text table (also done when the window is shown).
    void MajCaption();

    // Menu actions.
    void FilePopupClick();  // enables "Print..." when a printer and a page exist
    void ZoomPopupClick();  // ticks the item matching the zoom
    void FilePrintClick();
    void CrerPDF1Click();

    // Filter and title of the PDF save dialog, in the edition's language.
    static QString pdfFilter();
    static QString savePdfTitle();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void PrintPreviewChange();
    void usePrinterPaper();
    void PageNavigatorChange(int index);
    QAction* zoomAction(const char* name, const QString& text, int percent);

    qv::Services& services_;
    PreviewSurface surface_;
    std::unique_ptr<PrinterAccess> printer_;
    QString openFileName_;  // file name of the never shown open dialog: part of the print job title

    QMenuBar* menuBar_ = nullptr;
    QMenu* filePopup_ = nullptr;
    QMenu* zoomPopup_ = nullptr;
    QAction *fileOpen_ = nullptr, *filePrint_ = nullptr, *fileExit_ = nullptr;
    QAction *zoomPageWidth_ = nullptr, *zoomPageHeight_ = nullptr, *zoomWholePage_ = nullptr;
    QAction* crerPdf1_ = nullptr;
    QSplitter* splitter1_ = nullptr;
    ThumbnailView* thumbnailPreview_ = nullptr;
    PreviewView* printPreview_ = nullptr;
    PageTabs* pageNavigator_ = nullptr;
    bool syncingTabs_ = false;
};

}  // namespace qv::print
