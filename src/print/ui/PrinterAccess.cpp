/*
 * Reaches the system printers through Qt: choose runs the print dialog with a page range and
 * copies the user's choice back, print sends a range of a preview surface's pages to the printer,
 * and paperSize reads the default printer's paper in hundredths of a millimetre. One
 * high-resolution QPrinter is made lazily by choose or print and then kept, so the settings picked
 * in the dialog carry over to the next print.
 */
#include "print/ui/PrinterAccess.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <utility>

#include "print/ui/PageRenderer.h"

namespace qv::print {

QtPrinterAccess::QtPrinterAccess() = default;
QtPrinterAccess::~QtPrinterAccess() = default;

bool QtPrinterAccess::printerInstalled() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool QtPrinterAccess::choose(QWidget* parent, PrintChoice& choice) {
    // With no printer installed the dialog is not shown and choice is left unchanged.
    if (!printerInstalled()) return false;
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer_.get(), parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(choice.minPage, choice.maxPage);
    printer_->setFromTo(choice.fromPage, choice.toPage);
    printer_->setPrintRange(choice.range == PrintChoice::Range::PageRange ? QPrinter::PageRange : QPrinter::AllPages);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Range modes other than all pages or a page range, such as selection or current page, become
    // Other.
    switch (printer_->printRange()) {
        case QPrinter::AllPages:
            choice.range = PrintChoice::Range::AllPages;
            break;
        case QPrinter::PageRange:
            choice.range = PrintChoice::Range::PageRange;
            break;
        default:
            choice.range = PrintChoice::Range::Other;
            break;
    }
    choice.fromPage = printer_->fromPage();
    choice.toPage = printer_->toPage();
    return true;
}

bool QtPrinterAccess::print(const PreviewSurface& surface, int from, int to, const QString& title) {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The range is ours to print: the printer must not filter the pages again.
    printer_->setPrintRange(QPrinter::AllPages);
    // From and to of 0 clear the printer's own range; printRange gets the requested pages instead.
    printer_->setFromTo(0, 0);
    return printRange(*printer_, surface, from, to, title);
}

bool QtPrinterAccess::paperSize(int& width, int& height) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return false;
    const QPageSize page = info.defaultPageSize();
    if (!page.isValid()) return false;
    const QSizeF mm = page.size(QPageSize::Millimeter);
    // Millimetres become hundredths; A4 at 210 × 297 mm gives 21000 × 29700.
    width = qRound(mm.width() * 100);
    height = qRound(mm.height() * 100);
    // The shorter side always goes to width, so paper reported in landscape still comes back as
    // portrait.
    if (width > height) std::swap(width, height);
    return width > 0;
}

void QtPrinterAccess::resetOrientation() {
    // Before the first choose or print there is no printer, and nothing is changed.
    if (printer_) printer_->setPageOrientation(QPageLayout::Portrait);
}

}  // namespace qv::print
