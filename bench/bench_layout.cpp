// Lays out the first N cards of a game with one card layout and saves the pages as PDF.
//
//   bench_layout --game FILE --layout 90|90strips|75bb|75gg --cards N --pdf OUT
//
// When FILE does not exist, a game of N issued cards (90-ball for the 90 layouts, 75-ball for the
// others, every card with its texts and, for 90-ball, a stub) is created there first. The last two
// lines printed are elapsed_ms=<layout and save, in ms> and pages=<page count>.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BenchDoubles.h"
#include "app/Messages.h"
#include "app/RandomSource.h"
#include "app/SettingsStore.h"
#include "data/CardRecord.h"
#include "data/GameFile.h"
#include "data/IoError.h"
#include "generate/CardGenerator.h"
#include "print/CardPrintLine.h"
#include "print/Layouts75.h"
#include "print/Layouts90.h"
#include "print/ui/PageRenderer.h"

using namespace qv;
using namespace qv::print;

namespace {

using qv::bench::MapSettings;

// Sends every message box, dialog and plain message to stderr, and dialog always answers ResOK, so
// the settings store never waits on a user.
class QuietMessages : public Messages {
public:
    void infoBox(const std::string&, const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
    int dialog(const std::string&, const std::string& text, DlgType, unsigned, unsigned) override {
        std::fprintf(stderr, "%s\n", text.c_str());
        return ResOK;
    }
    void plain(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
};

int usage() {
    std::fprintf(stderr, "usage: bench_layout --game FILE --layout 90|90strips|75bb|75gg --cards N --pdf OUT\n");
    return 2;
}

// Writes the header and then cards 1..N through one NewGameFile and commits once at the end. The
// text lambda calls the generator cards + 1 times (the header's card 0 plus each card), the same
// count reserved for made.
void makeGame(const std::string& path, long long cards, bool is75) {
    auto random = makeSystemRandomSource();
    random->reseed();
    CardsMade made;
    made.reserve(static_cast<std::size_t>(cards) + 1);
    CardGenerator gen(*random, made);
    NewGameFile file(path);
    const auto text = [&](long long n) {
        return is75 ? gen.LignLoBB(cardNumberText(n)) : gen.LignLo(cardNumberText(n));
    };
    file.append(automaticHeader(text(0), std::to_string(cards), "12/12/2026", is75));
    for (long long n = 1; n <= cards; ++n) {
        CardRecord r = newRecord(n);
        r.CardText = text(n);
        r.State = "E";
        // Only 90-ball cards get the stub flag "C", matching the usage note that 90-ball cards
        // carry a stub.
        r.StubFlag = is75 ? "N" : "C";
        r.CardInfo1 = padInfo(is75 ? "Bingo Night - Community Hall" : "Grand loto du comité des fêtes");
        r.CardInfo2 = padInfo(is75 ? "Saturday December 12, 7 pm" : "Samedi 12 décembre, salle polyvalente");
        // The 75-ball stub phrase is split across the two stub fields, ending here and continuing
        // on the next line.
        r.StubInfo1 = padStub(is75 ? "Early bird specia" : "Nom :");
        r.StubInfo2 = padStub(is75 ? "l - $5 a card" : "Tél :");
        r.DateText = "12/12/2026 20:00:00";
        file.append(r);
    }
    file.commit();
}

}  // namespace

int main(int argc, char** argv) {
    std::string game, layout, pdf;
    long long cards = -1;
    // Options are read in pairs, so a trailing option without a value is skipped here. It is then
    // rejected at the argc check: for example, argc 8 means seven arguments, an odd count, so
    // usage is printed.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string opt = argv[i], val = argv[i + 1];
        if (opt == "--game")
            game = val;
        else if (opt == "--layout")
            layout = val;
        else if (opt == "--cards")
            cards = std::atoll(val.c_str());
        else if (opt == "--pdf")
            pdf = val;
        else
            return usage();
    }
    if (argc % 2 == 0 || game.empty() || pdf.empty() || cards < 0 ||
        (layout != "90" && layout != "90strips" && layout != "75bb" && layout != "75gg"))
        return usage();
    // A prefix test: true for "75bb" and "75gg", false for both 90 layouts.
    const bool is75 = layout.rfind("75", 0) == 0;

    try {
        // An existing file is used as it stands, whatever kind of game it holds; N then only caps
        // how many of its cards are laid out.
        if (!std::filesystem::exists(game)) {
            std::fprintf(stderr, "creating %s with %lld cards\n", game.c_str(), cards);
            makeGame(game, cards, is75);
        }

        // The clock starts after any game creation, so elapsed_ms covers reading, layout and
        // saving only.
        const auto start = std::chrono::steady_clock::now();
        std::vector<CardPrintLine> lines;
        lines.reserve(static_cast<std::size_t>(cards));
        {
            GameFile file = GameFile::openForReading(game);
            const long long count = file.recordCount();
            // Record 0 is the header, so cards run from 1 to count - 1. For example, count 101
            // with N 500 lays out 100 cards. Cards for which readCardPrintLine gives nothing are
            // skipped, so lines can be shorter than N.
            for (long long n = 1; n <= cards && n < count; ++n)
                if (auto line = readCardPrintLine(file, n)) lines.push_back(std::move(*line));
            file.close();
        }

        MapSettings backend;
        QuietMessages messages;
        SettingsStore settings(backend, messages);
        const LayoutEnv env{settings};
        PreviewSurface surface;
        // The check above admits only four layouts, so the final else is "75gg".
        if (layout == "90")
            FormCreate(surface, env, lines);
        else if (layout == "90strips")
            FormCreateAA(surface, env, lines);
        else if (layout == "75bb")
            FormCreateBB(surface, env, lines);
        else
            FormCreateGG(surface, env, lines);
        const auto laid = std::chrono::steady_clock::now();

        if (!savePdf(surface, QString::fromStdString(pdf))) {
            std::fprintf(stderr, "cannot write %s\n", pdf.c_str());
            return 1;
        }
        const auto done = std::chrono::steady_clock::now();
        const auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
        std::size_t commands = 0;
        // Sums the drawing commands over all pages as a size measure printed beside the timings.
        for (const auto& p : surface.pages()) commands += p.cmds.size();
        std::printf("cards=%zu commands=%zu layout_ms=%.0f pdf_ms=%.0f\n", lines.size(), commands, ms(start, laid),
                    ms(laid, done));
        std::printf("elapsed_ms=%.0f\n", ms(start, done));
        std::printf("pages=%d\n", surface.pageCount());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
