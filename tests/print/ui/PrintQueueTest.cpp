// Prints cards through the system's printing path to a real print queue: the private CUPS daemon
// with a PDF printer that scripts/test starts (QV_PRINT_QUEUE_SERVER, QV_PRINT_QUEUE,
// QV_PRINT_QUEUE_OUT). Only the print dialog is answered by the test; the job goes through
// QPrinter, CUPS, its filters and the cups-pdf backend, and the PDF that comes out is read back.
// The printing runs in a child process of this test program with CUPS_SERVER set to the daemon, so
// that the other window tests of the run keep seeing the machine's own printers (usually none).
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <cmath>
#include <memory>

#include "app/Edition.h"
#include "print/LayoutProbe.h"
#include "print/Layouts90.h"
#include "print/ui/TMainForm.h"
#include "support/Doubles.h"
#include "support/ui/PdfPages.h"

using namespace qv::print;

namespace {

// The system printer, with the print dialog confirmed as offered (all pages).
class ConfirmedSystemPrinter : public PrinterAccess {
public:
    bool printerInstalled() override { return real_.printerInstalled(); }
    bool choose(QWidget*, PrintChoice& choice) override {
        offered = choice;
        return true;
    }
    bool print(const PreviewSurface& surface, int from, int to, const QString& title) override {
        return real_.print(surface, from, to, title);
    }
    void resetOrientation() override { real_.resetOrientation(); }
    bool paperSize(int& width, int& height) override { return real_.paperSize(width, height); }

    PrintChoice offered;

private:
    QtPrinterAccess real_;
};

QSet<QString> pdfsIn(const QString& folder) {
    const auto names = QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    return QSet<QString>(names.begin(), names.end());
}

// A complete PDF: it ends with its end-of-file marker and has stopped growing.
bool complete(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() < 16) return false;
    const qint64 size = f.size();
    f.seek(std::max<qint64>(0, size - 64));
    if (!f.readAll().contains("%%EOF")) return false;
    QThread::msleep(200);
    return QFileInfo(path).size() == size;
}

// The first PDF that appears in the folder and is complete within the time allowed.
QString waitForNewPdf(const QString& folder, const QSet<QString>& before, int seconds) {
    const QDateTime deadline = QDateTime::currentDateTimeUtc().addSecs(seconds);
    while (QDateTime::currentDateTimeUtc() < deadline) {
        for (const QString& name : pdfsIn(folder))
            if (!before.contains(name) && complete(QDir(folder).filePath(name))) return QDir(folder).filePath(name);
        QCoreApplication::processEvents();
        QThread::msleep(100);
    }
    return {};
}

}  // namespace

TEST(PrintQueue, CardsPrintedFromThePreviewReachThePdfQueue) {
    const QString queue = qEnvironmentVariable("QV_PRINT_QUEUE");
    const QString out = qEnvironmentVariable("QV_PRINT_QUEUE_OUT");
    const QString server = qEnvironmentVariable("QV_PRINT_QUEUE_SERVER");
    if (queue.isEmpty() || out.isEmpty() || server.isEmpty()) {
        const QString why = qEnvironmentVariable("QV_PRINT_QUEUE_SKIP");
        GTEST_SKIP() << "No private print queue: "
                     << (why.isEmpty() ? "run through scripts/test, which starts one" : why.toStdString());
    }
    if (qEnvironmentVariable("CUPS_SERVER") != server) {
        // This process may have asked the machine's CUPS already: print from a fresh one.
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CUPS_SERVER"), server);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        const QString name = QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=PrintQueue.") + name});
        ASSERT_TRUE(child.waitForStarted(10000));
        const bool finished = child.waitForFinished(150000);
        if (!finished) child.kill();
        const std::string output = child.readAll().toStdString();
        ASSERT_TRUE(finished) << "printing did not finish within 150 s\n" << output;
        if (output.find("[  SKIPPED ] 1 test") != std::string::npos) GTEST_SKIP() << output;
        EXPECT_EQ(child.exitCode(), 0) << output;
        EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
        return;
    }
    // The daemon is ours: its queue must be the one the program prints to.
    ASSERT_EQ(QPrinterInfo::defaultPrinter().printerName(), queue)
        << "CUPS_SERVER=" << qEnvironmentVariable("CUPS_SERVER").toStdString();

    qv::setEdition(qv::editionFor(qv::EditionId::UK));
    qv::test::RecordingMessages messages;
    qv::test::MemorySettings backend;
    qv::SettingsStore settings{backend, messages};
    qv::test::FakeShell shell;
    qv::test::FixedClock clock;
    qv::test::ScriptedRandom random;
    qv::test::NullSound sound;
    qv::test::ScriptedFileDialogs files;
    qv::Services services{messages, settings, shell, clock, random, sound, files, {}};

    TMainForm form(services);
    auto printer = std::make_unique<ConfirmedSystemPrinter>();
    auto* dialog = printer.get();
    form.setPrinterAccess(std::move(printer));
    // The queue's paper (A4 in the cups-pdf driver) is the surface's.
    EXPECT_EQ(form.surface().paperType(), PaperType::A4);

    std::vector<CardPrintLine> cards;
    for (int n = 1; n <= 7; ++n) cards.push_back(qv::print::test::line90(n, "C"));
    FormCreate(form.surface(), LayoutEnv{settings}, cards);
    const int pages = form.surface().pageCount();
    ASSERT_GE(pages, 2);

    const QSet<QString> before = pdfsIn(out);
    QAction* print = form.findChild<QAction*>(QStringLiteral("FilePrint"));
    ASSERT_NE(print, nullptr);
    print->trigger();
    EXPECT_EQ(dialog->offered.maxPage, pages);
    EXPECT_TRUE(messages.shown.empty()) << messages.last().text;

    const QString pdf = waitForNewPdf(out, before, 90);
    ASSERT_FALSE(pdf.isEmpty()) << "no PDF from queue " << queue.toStdString() << " in " << out.toStdString();
    const auto sizes = qv::test::pdfPageSizes(pdf);
    ASSERT_EQ(static_cast<int>(sizes.size()), pages) << pdf.toStdString();
    for (const QSizeF& size : sizes) {
        EXPECT_NEAR(size.width(), form.surface().paperWidth() / 100.0, 1.0);
        EXPECT_NEAR(size.height(), form.surface().paperHeight() / 100.0, 1.0);
    }
    QFile::remove(pdf);
    qv::setEdition(qv::editionFor(qv::EditionId::US));
}
