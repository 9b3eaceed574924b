#pragma once
// The printer as the preview window sees it, so that tests can stand in for it.
#include <QString>
#include <memory>

#include "print/PreviewSurface.h"

class QWidget;
class QPrinter;

namespace qv::print {

// What the print dialog starts from and what the user chose.
struct PrintChoice {
    enum class Range { AllPages, PageRange, Other };
    int minPage = 1, maxPage = 1;
    int fromPage = 1, toPage = 1;
    Range range = Range::AllPages;
};

class PrinterAccess {
public:
    virtual ~PrinterAccess() = default;
    // True when at least one printer is installed.
    virtual bool printerInstalled() = 0;
    // Runs the print dialog; false when the user cancels.
    virtual bool choose(QWidget* parent, PrintChoice& choice) = 0;
    // Sends pages from..to as one job with that title; false when the printer fails.
    virtual bool print(const PreviewSurface& surface, int from, int to, const QString& title) = 0;
    // Puts the printer back to portrait.
    virtual void resetOrientation() = 0;
    // The paper of the current printer, portrait, in 0.01 mm; false when there is no printer.
    virtual bool paperSize(int& width, int& height) {
        (void)width, (void)height;
        return false;
    }
};

// The system's printers through QPrinter, QPrinterInfo and QPrintDialog (object name "PrintDialog",
// page numbers allowed; without a printer the dialog is not shown).
class QtPrinterAccess final : public PrinterAccess {
public:
    QtPrinterAccess();
    ~QtPrinterAccess() override;
    bool printerInstalled() override;
    bool choose(QWidget* parent, PrintChoice& choice) override;
    bool print(const PreviewSurface& surface, int from, int to, const QString& title) override;
    void resetOrientation() override;
    bool paperSize(int& width, int& height) override;

private:
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace qv::print
