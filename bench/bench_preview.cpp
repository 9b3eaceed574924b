// Opens the print preview window on a long document and times what the user waits for:
// opening, going to the last page, zooming, saving the PDF. Prints name=value lines.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/RandomSource.h"
#include "app/Services.h"
#include "app/SettingsStore.h"
#include "app/Sound.h"
#include "app/platform/QtMessages.h"
#include "app/platform/QtServices.h"
#include "print/ui/PageRenderer.h"
#include "print/ui/PreviewWidgets.h"
#include "print/ui/TMainForm.h"

namespace {

// Reads VmHWM, the peak resident memory in kB, from /proc/self/status: substr(6) skips the
// "VmHWM:" label, and stol skips the spaces and stops at " kB". Returns -1 if no such line is
// found.
long peakKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// Four cards a page, each a 3 x 9 grid with numbers, grey blanks and a few text lines: about the
// command count of the real card layouts.
void recordCards(qv::print::PreviewSurface& s, int pages) {
    using namespace qv::print;
    // newPage is called only from the second page on, because beginDoc already opens the first
    // page; endDoc closes the document after the last page.
    s.beginDoc();
    for (int p = 0; p < pages; ++p) {
        if (p) s.newPage();
        for (int card = 0; card < 4; ++card) {
            // Card tops are 7000 apart on each page: 1000, 8000, 15000 and 22000.
            const int top = 1000 + card * 7000;
            s.setPen(Pen{0x000000, 50});
            s.setFont(Font{FontFace::Arial, 26, false, kBlack});
            for (int c = 0; c < 9; ++c)
                for (int r = 0; r < 3; ++r) {
                    const int x = 3000 + c * 1900, y = top + 1000 + r * 1500;
                    // In a row r is fixed and c runs from 0 to 8, so (c + r + card) % 9 takes each
                    // value from 0 to 8 once. Each row therefore has 4 grey blanks and 5 numbers.
                    // For card 0 and row 0, c = 0 to 3 are grey and c = 4 to 8 hold numbers.
                    if ((c + r + card) % 9 < 4) {
                        s.setBrush(Brush{0xC0C0C0, false});
                        s.fillRect(x, y, x + 1900, y + 1500);
                        // The brush goes back to Brush{} before the outline is drawn over the grey
                        // fill.
                        s.setBrush(Brush{});
                        s.rectangle(x, y, x + 1900, y + 1500);
                    } else {
                        s.rectangle(x, y, x + 1900, y + 1500);
                        // The number is c * 10 + r + 1: for example, c = 2 and r = 1 give 22.
                        s.textRect(x, y, x + 1900, y + 1500, std::to_string(c * 10 + r + 1));
                    }
                }
            s.setFont(Font{FontFace::Arial, 10, true, kBlack});
            s.textRect(3000, top, 20000, top + 1000, "Carton " + std::to_string(p * 4 + card + 1));
            s.textRect(3000, top + 5500, 20000, top + 6000, "Soirée du club - salle des fêtes");
        }
    }
    s.endDoc();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int pages = 2500;
    QString pdf = QStringLiteral("/tmp/bench_preview.pdf");
    QString png;  // page 1 as a picture, to look at
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--pages") pages = std::stoi(argv[i + 1]);
        if (std::string(argv[i]) == "--pdf") pdf = QString::fromLocal8Bit(argv[i + 1]);
        if (std::string(argv[i]) == "--png") png = QString::fromLocal8Bit(argv[i + 1]);
    }

    qv::QtMessages messages;
    qv::QtSettingsBackend backend;
    qv::SettingsStore settings(backend, messages);
    qv::QtShell shell;
    qv::QtClock clock;
    auto random = qv::makeSystemRandomSource();
    struct Silent : qv::Sound {
        void loop(const std::string&) override {}
        void stop() override {}
        void playToEnd(const std::string&) override {}
    } sound;
    qv::QtFileDialogs files;
    qv::Services services{messages, settings, shell, clock, *random, sound, files, qv::qtPumpEvents()};

    QElapsedTimer t;
    t.start();
    // Building the form counts in record_ms. The surface is filled before show, so open_ms times
    // only the display of a finished document.
    qv::print::TMainForm form(services);
    recordCards(form.surface(), pages);
    std::printf("record_ms=%lld\n", t.restart());
    form.resize(1000, 800);
    form.show();
    app.processEvents();
    std::printf("open_ms=%lld\n", t.restart());
    // The tab index starts at zero, so pages - 1 is the last page.
    form.findChild<qv::print::PageTabs*>("PageNavigator")->setCurrentIndex(pages - 1);
    app.processEvents();
    std::printf("last_page_ms=%lld\n", t.restart());
    form.surface().setZoom(200);
    app.processEvents();
    std::printf("zoom_ms=%lld\n", t.restart());
    // The PDF is saved straight from the surface, timed from the end of the zoom step.
    const bool ok = qv::print::savePdf(form.surface(), pdf);
    std::printf("pdf_ms=%lld\n", t.restart());
    std::printf("pdf_ok=%d pdf_bytes=%lld\n", ok, static_cast<long long>(QFile(pdf).size()));
    if (!png.isEmpty()) {
        const auto& page = form.surface().page(1);
        // The picture is 1/25 of the page size, matching the 1/25 scale given to renderPage; a
        // width of 21000 would give 840 pixels.
        QImage image(page.width / 25, page.height / 25, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        qv::print::renderPage(painter, page, 1.0 / 25);
        painter.end();
        image.save(png);
    }
    // Read at the very end, so the peak covers recording, display, zoom and the PDF.
    std::printf("peak_rss_kb=%ld\n", peakKb());
    std::printf("pages=%d\n", form.surface().pageCount());
    // The exit code depends only on whether savePdf succeeded.
    return ok ? 0 : 1;
}
