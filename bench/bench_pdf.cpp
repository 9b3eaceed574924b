// The PDF of a whole game: 10000 90-ball cards with their stub, four to an A4 page (2500 pages), as
// create-print makes it (the layout recorded on the preview surface, then savePdf), against the floor
// of the job: a raw QPdfWriter that draws the same cards straight from their print lines, the way a
// careful program written for this one layout would: the same writer settings and fonts, each text
// shaped once and its glyphs reused (a hashed cache, two-digit numbers by their value, as the renderer
// does), the pen set once, the brush changed only when it changes, each cell and box drawn once. Both
// PDFs show the same pages (rasterised, they are identical pixel for pixel).
//
//   bench_pdf [RUNS] [--cards N]
//
// Each side runs in a process of its own (so that each has its own peak memory), side A and side B
// alternated (A first in even runs, B first in odd ones), RUNS times (5 by default). Both start from
// the print lines in memory, with fonts loaded; the game file is made once in the temporary folder.
// Times are processor time of the process (other programs on a busy machine do not count). Prints,
// min and median over the runs:
//   pdf_time_ratio:   layout and savePdf against the raw writer;
//   save_time_ratio:  savePdf alone (what the user waits for in the preview window) against the raw writer;
//   peak_memory_ratio: the peak resident memory of the two processes, with both medians in MB.
//
//   bench_pdf --side app|raw --game FILE --pdf OUT   (one side, as the runs above start it)
#include <ctime>

#include <QCoreApplication>
#include <QFile>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "BenchDoubles.h"
#include "app/Messages.h"
#include "app/RandomSource.h"
#include "app/SettingsStore.h"
#include "app/platform/Allocator.h"
#include "data/CardRecord.h"
#include "data/GameFile.h"
#include "generate/CardGenerator.h"
#include "print/CardPrintLine.h"
#include "print/LayoutEnv.h"
#include "print/Layouts90.h"
#include "print/ui/PageRenderer.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// windows.h first
#include <psapi.h>
#endif

using namespace qv;
using namespace qv::print;

namespace {

using qv::bench::MapSettings;

using Clock = std::chrono::steady_clock;

double ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Processor time of the process, in ms: other programs on a busy machine do not count.
double cpuMs() {
#ifdef _WIN32
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
    const auto ticks = [](const FILETIME& f) {
        return (static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime;
    };
    return static_cast<double>(ticks(kernel) + ticks(user)) / 1e4;
#else
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
#endif
}

long peakKb() {
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS pmc{};
    if (GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof pmc))
        return static_cast<long>(pmc.PeakWorkingSetSize / 1024);
    return -1;
#else
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
#endif
}

class QuietMessages : public Messages {
public:
    void infoBox(const std::string&, const std::string&) override {}
    int dialog(const std::string&, const std::string&, DlgType, unsigned, unsigned) override { return ResOK; }
    void plain(const std::string&) override {}
};

void makeGame(const std::string& path, long long cards) {
    auto random = makeSystemRandomSource();
    random->reseed();
    CardsMade made;
    made.reserve(static_cast<std::size_t>(cards) + 1);
    CardGenerator gen(*random, made);
    NewGameFile file(path);
    file.append(automaticHeader(gen.LignLo(cardNumberText(0)), std::to_string(cards), "12/12/2026", false));
    for (long long n = 1; n <= cards; ++n) {
        CardRecord r = newRecord(n);
        r.CardText = gen.LignLo(cardNumberText(n));
        r.State = "E";
        r.StubFlag = "C";
        r.CardInfo1 = padInfo("Grand loto du comité des fêtes");
        r.CardInfo2 = padInfo("Samedi 12 décembre, salle polyvalente");
        r.StubInfo1 = padStub("Nom :");
        r.StubInfo2 = padStub("Tél :");
        r.DateText = "12/12/2026 20:00:00";
        file.append(r);
    }
    file.commit();
}

std::vector<CardPrintLine> readLines(const std::string& game) {
    std::vector<CardPrintLine> lines;
    GameFile file = GameFile::openForReading(game);
    const long long count = file.recordCount();
    lines.reserve(static_cast<std::size_t>(count));
    for (long long n = 1; n < count; ++n)
        if (auto line = readCardPrintLine(file, n)) lines.push_back(std::move(*line));
    file.close();
    return lines;
}

// Loads the font database and the faces both sides draw with, outside the timings.
void warmFonts() {
    for (const bool bold : {false, true}) {
        QFont font(fontFamily(FontFace::Arial));
        font.setPixelSize(800);
        font.setBold(bold);
        QTextLayout layout(QStringLiteral("0123456789"), font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        (void)layout.glyphRuns();
    }
}

// ---- The floor: the A4 card with stub drawn straight on the writer. ----

struct Box {
    int x1, y1, x2, y2;
    QRectF rect(int dy) const { return QRectF(QPointF(x1, y1 + dy), QPointF(x2, y2 + dy)); }
};
constexpr int kSlotStep = 7020;
constexpr Box kFrame = {1100, 650, 20500, 7300};
constexpr std::array<int, 3> kRowTop = {950, 3280, 5610}, kRowBottom = {2300, 4630, 6960};
constexpr Box kStubFrame = {1200, 750, 5150, 7200}, kStubLine1 = {1400, 1000, 5000, 1700},
              kStubLine2 = {1400, 1900, 5000, 2600}, kStubNumber = {2500, 6200, 4000, 6800},
              kCardLine1 = {7500, 2200, 20000, 3400}, kCardLine2 = {7500, 4900, 20000, 5400},
              kNumber = {5600, 4900, 7000, 5400};
constexpr std::array<int, 3> kStubWritingLines = {3500, 4500, 5500};

struct Shaped {
    QList<QGlyphRun> runs;
    qreal width = 0, height = 0;
};

class RawWriter {
public:
    explicit RawWriter(const CardStyle& style) : style_(style) {
        for (const int size : {24, 10, 11}) {
            QFont font(fontFamily(FontFace::Arial));
            font.setPixelSize(static_cast<int>(std::lround(size * 2540.0 / 72.0)));
            font.setBold(style.bold);
            font.setStyleStrategy(QFont::PreferOutline);
            font.setHintingPreference(QFont::PreferNoHinting);
            fonts_.push_back(font);
        }
        caches_.resize(fonts_.size());
    }

    bool write(const std::vector<CardPrintLine>& lines, const QString& path) {
        QPdfWriter writer(path);
        writer.setResolution(1200);
        writer.setCreator(QStringLiteral("Quilvane"));
        writer.setPageLayout(
            QPageLayout(QPageSize(QSizeF(210, 297), QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                        QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter, QMarginsF()));
        QPainter painter;
        if (!painter.begin(&writer)) return false;
        const double scale = writer.logicalDpiX() / 2540.0;
        painter.scale(scale, scale);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        QPen pen(QColor((style_.outline >> 16) & 0xFF, (style_.outline >> 8) & 0xFF, style_.outline & 0xFF));
        pen.setWidthF(cardPenWidth());
        pen.setJoinStyle(Qt::MiterJoin);
        pen.setCapStyle(Qt::SquareCap);
        painter.setPen(pen);
        // The glyphs take the pen's colour: a pen of another colour is held for the texts.
        QPen textPen(Qt::black);
        const bool ownTextPen = style_.outline != kBlack;
        const QBrush white(Qt::white), grey(QColor(0xC0, 0xC0, 0xC0));
        painter.setBrush(white);
        bool isWhite = true;
        const auto brush = [&](bool wantWhite) {
            if (wantWhite != isWhite) painter.setBrush(wantWhite ? white : grey), isWhite = wantWhite;
        };
        const auto text = [&](std::size_t font, const QRectF& r, const std::string& t) {
            if (t.empty()) return;
            const Shaped& s = shaped(font, t);
            if (ownTextPen) painter.setPen(textPen);
            const QPointF at(r.left() + (r.width() - s.width) / 2, r.top() + (r.height() - s.height) / 2);
            for (const QGlyphRun& run : s.runs) painter.drawGlyphRun(at, run);
            if (ownTextPen) painter.setPen(pen);
        };
        const std::size_t n = lines.size();
        for (std::size_t k = 0; k < n; ++k) {
            if (k && k % 4 == 0 && !writer.newPage()) return false;
            const CardPrintLine& line = lines[k];
            const int o = static_cast<int>(k % 4) * kSlotStep;
            brush(true);
            painter.drawRect(kFrame.rect(o));
            painter.drawRect(kStubFrame.rect(o));
            for (int y : kStubWritingLines) painter.drawLine(QPointF(1400, y + o), QPointF(5000, y + o));
            for (const Box& b : {kStubNumber, kStubLine1, kStubLine2}) painter.drawRect(b.rect(o));
            const auto cells = line.cells();
            for (std::size_t c = 0; c < 9; ++c) {
                const int left = 5500 + 1650 * static_cast<int>(c);
                for (std::size_t r = 0; r < 3; ++r) {
                    const QRectF cell(QPointF(left, kRowTop[r] + o), QPointF(left + 1400, kRowBottom[r] + o));
                    const std::string& v = cells[3 * c + r];
                    brush(v != "00");
                    painter.drawRect(cell);
                    if (v != "00") text(0, cell, v);
                }
            }
            const std::string number = line.number();
            text(1, kCardLine1.rect(o), trimRight(line.cardLine1));
            text(1, kCardLine2.rect(o), trimRight(line.cardLine2));
            text(2, kNumber.rect(o), number);
            text(2, kStubNumber.rect(o), number);
            text(2, kStubLine1.rect(o), trimRight(line.stubLine1));
            text(2, kStubLine2.rect(o), trimRight(line.stubLine2));
        }
        return painter.end();
    }

private:
    // Each text shaped once per font; the two-digit numbers found by their value.
    const Shaped& shaped(std::size_t font, const std::string& utf8) {
        Cache& cache = caches_[font];
        const bool pair = utf8.size() == 2 && utf8[0] >= '0' && utf8[0] <= '9' && utf8[1] >= '0' && utf8[1] <= '9';
        const std::size_t value = pair ? static_cast<std::size_t>((utf8[0] - '0') * 10 + (utf8[1] - '0')) : 0;
        if (pair && cache.pairs[value]) return *cache.pairs[value];
        auto it = cache.texts.find(utf8);
        if (it == cache.texts.end()) it = cache.texts.emplace(utf8, shape(font, utf8)).first;
        if (pair) cache.pairs[value] = &it->second;
        return it->second;
    }

    Shaped shape(std::size_t font, const std::string& utf8) const {
        QTextLayout layout(QString::fromStdString(utf8), fonts_[font]);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine l = layout.createLine();
        Shaped s;
        l.setLineWidth(1e9);
        l.setPosition(QPointF(0, 0));
        s.width = l.naturalTextWidth();
        s.height = l.ascent() + l.descent();
        layout.endLayout();
        s.runs = layout.glyphRuns();
        return s;
    }

    CardStyle style_;
    std::vector<QFont> fonts_;
    struct Cache {
        std::unordered_map<std::string, Shaped> texts;
        std::array<const Shaped*, 100> pairs{};
    };
    std::vector<Cache> caches_;
};

int runSide(const std::string& side, const std::string& game, const QString& pdf, int argc, char** argv) {
    // Both sides with the allocator as the program sets it, so that the ratio is the program's own.
    qv::tuneAllocator();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const std::vector<CardPrintLine> lines = readLines(game);
    warmFonts();
    MapSettings backend;
    QuietMessages messages;
    SettingsStore settings(backend, messages);
    const double cpuStart = cpuMs();
    double cpuLaid = cpuStart;
    const auto start = Clock::now();
    auto laid = start;
    bool ok = false;
    if (side == "app") {
        PreviewSurface surface;
        FormCreate(surface, LayoutEnv{settings}, lines);
        laid = Clock::now();
        cpuLaid = cpuMs();
        ok = savePdf(surface, pdf);
    } else {
        RawWriter raw(readCardStyle(settings));
        ok = raw.write(lines, pdf);
    }
    const auto done = Clock::now();
    const double cpuDone = cpuMs();
    std::printf("total_ms=%.1f save_ms=%.1f peak_kb=%ld wall_ms=%.1f bytes=%lld\n", cpuDone - cpuStart,
                cpuDone - cpuLaid, peakKb(), ms(start, done), static_cast<long long>(QFile(pdf).size()));
    if (!ok || QFile(pdf).size() == 0) std::fprintf(stderr, "no PDF written to %s\n", pdf.toLocal8Bit().constData());
    return ok && QFile(pdf).size() > 0 ? 0 : 1;
}

struct Sample {
    double total = 0, save = 0;
    long peak = 0;
};

bool runChild(const QString& self, const char* side, const QString& game, const QString& pdf, Sample& out) {
    QProcess p;
    p.start(self, {QStringLiteral("--side"), QString::fromLatin1(side), QStringLiteral("--game"), game,
                   QStringLiteral("--pdf"), pdf});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "side %s failed: %s\n", side, p.readAllStandardError().constData());
        return false;
    }
    const QByteArray text = p.readAllStandardOutput();
    return std::sscanf(text.constData(), "total_ms=%lf save_ms=%lf peak_kb=%ld", &out.total, &out.save, &out.peak) == 3;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

void printRatio(const char* name, const std::vector<double>& a, const std::vector<double>& b, const char* unit,
                double scale) {
    std::vector<double> r;
    for (std::size_t i = 0; i < a.size(); ++i) r.push_back(a[i] / b[i]);
    std::printf("%s: min=%.2f median=%.2f over %zu runs (app median %.1f %s, raw median %.1f %s)\n", name,
                *std::min_element(r.begin(), r.end()), median(r), r.size(), median(a) * scale, unit, median(b) * scale,
                unit);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--side") {
        std::string game, pdf;
        for (int i = 3; i + 1 < argc; i += 2) {
            if (std::string(argv[i]) == "--game") game = argv[i + 1];
            if (std::string(argv[i]) == "--pdf") pdf = argv[i + 1];
        }
        return runSide(argv[2], game, QString::fromStdString(pdf), argc, argv);
    }
    int runs = 5;
    long long cards = 10000;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--cards" && i + 1 < argc)
            cards = std::atoll(argv[++i]);
        else
            runs = std::max(1, std::atoi(argv[i]));
    }
    QCoreApplication app(argc, argv);
    const auto dir = std::filesystem::temp_directory_path();
    const std::string game = (dir / ("qv-bench-pdf-" + std::to_string(cards) + ".dat")).string();
    if (!std::filesystem::exists(game)) makeGame(game, cards);
    const QString self = QCoreApplication::applicationFilePath();
    const QString appPdf = QString::fromStdString((dir / "qv-bench-pdf-app.pdf").string());
    const QString rawPdf = QString::fromStdString((dir / "qv-bench-pdf-raw.pdf").string());
    std::vector<double> appTotal, appSave, appPeak, rawTotal, rawPeak;
    for (int run = 0; run < runs; ++run) {
        Sample a, b;
        for (int side = 0; side < 2; ++side) {
            const bool appSide = (side == 0) == (run % 2 == 0);
            if (!runChild(self, appSide ? "app" : "raw", QString::fromStdString(game), appSide ? appPdf : rawPdf,
                          appSide ? a : b))
                return 1;
        }
        appTotal.push_back(a.total);
        appSave.push_back(a.save);
        appPeak.push_back(static_cast<double>(a.peak));
        rawTotal.push_back(b.total);
        rawPeak.push_back(static_cast<double>(b.peak));
    }
    std::printf("cards=%lld pages=%lld pdf_bytes app=%lld raw=%lld\n", cards, (cards + 3) / 4,
                static_cast<long long>(QFile(appPdf).size()), static_cast<long long>(QFile(rawPdf).size()));
    printRatio("pdf_time_ratio", appTotal, rawTotal, "ms", 1.0);
    printRatio("save_time_ratio", appSave, rawTotal, "ms", 1.0);
    printRatio("peak_memory_ratio", appPeak, rawPeak, "MB", 1.0 / 1024);
    return 0;
}
