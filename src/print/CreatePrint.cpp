/*
 * Issues cards from a game file and draws the model cards of the presentation preview. issueCards
 * runs its checks on the file, the header's capacity and the requested count in turn, collects
 * generated cards in file order, may ask about strips, and only then rewrites each chosen record
 * through applyIssue. drawModel90 and drawModel75 paint a sample card on a PreviewSurface in its
 * own units. They use fixed model card texts and the organiser's lines from IssueTexts.
 */
#include "print/CreatePrint.h"

#include <exception>
#include <filesystem>
#include <optional>

#include "app/Helpers.h"
#include "app/Paths.h"
#include "data/Ansi.h"
#include "data/CardRecord.h"
#include "data/GameFile.h"
#include "data/IoError.h"
#include "print/CardPrintLine.h"
#include "print/DocScope.h"
#include "print/LayoutEnv.h"
#include "print/Strips.h"

namespace qv::print {

namespace {

// The stored characters of a text from position from, at most count of them.
std::string ansiPiece(const std::string& utf8, std::size_t from, std::size_t count = std::string::npos) {
    // Positions are counted in stored characters, not UTF-8 bytes, so a cut never splits a
    // character. A start at or past the end gives an empty text.
    const std::string ansi = toAnsi(utf8);
    if (from >= ansi.size()) return {};
    return fromAnsi(ansi.substr(from, count));
}

}  // namespace

// Overwrites the state, texts, date and stub flag of the record. For a 75-ball card only stubLine1
// is used: its first 17 stored characters go to StubInfo1 and the rest to StubInfo2, so a
// 20-character text splits into 17 and 3.
void applyIssue(CardRecord& record, const IssueTexts& texts, const std::string& issueDate) {
    record.State = std::string(kStateIssued);
    record.CardInfo1 = padInfo(texts.cardLine1);
    record.CardInfo2 = padInfo(texts.cardLine2);
    if (texts.is75) {
        record.StubInfo1 = padStub(ansiPiece(texts.stubLine1, 0, 17));
        record.StubInfo2 = padStub(ansiPiece(texts.stubLine1, 17));
    } else {
        record.StubInfo1 = padStub(texts.stubLine1);
        record.StubInfo2 = padStub(texts.stubLine2);
    }
    // The date is cut to kIssueDateLength stored characters.
    record.DateText = ansiPiece(issueDate, 0, kIssueDateLength);
    // "C" and "N" are what CardPrintLine::hasStub reads back.
    record.StubFlag = texts.withStub ? "C" : "N";
}

// Each check returns its own status as soon as it fails, and nothing is written until every check
// has passed.
IssueOutcome issueCards(const std::string& path, const std::string& countText, const IssueTexts& texts,
                        const std::string& issueDate, const PumpEvents& pumpEvents, const FileOpener& opener,
                        const StripsQuestion& askStrips) {
    IssueOutcome out;
    std::error_code ec;
    // Testing the path first keeps a missing file (NoGameFile) apart from one that exists but
    // cannot be opened (OpenFailed).
    if (path.empty() || !std::filesystem::is_regular_file(pathFromUtf8(path), ec)) {
        out.status = IssueStatus::NoGameFile;
        return out;
    }
    // The optional lets the file be opened inside its own try and still be used after it.
    std::optional<GameFile> file;
    try {
        file.emplace(GameFile::openForUpdate(path, opener));
    } catch (const std::exception& e) {
        out.status = IssueStatus::OpenFailed;
        out.error = e.what();
        return out;
    }
    GameFile& game = *file;
    // Tells a failure while reading apart from one while writing, for the status set in the catch.
    bool writing = false;
    try {
        // An empty file gives a default header, whose capacity text then fails the number check.
        const CardRecord header = game.recordCount() > 0 ? game.read(0) : CardRecord{};
        out.capacity = headerValuesOf(header).capacity;
        const auto capacity = StrToIntOpt(out.capacity);
        if (!capacity) {
            out.status = IssueStatus::BadCapacity;
            return out;
        }
        // The capacity must be strictly above kMinIssueCapacity.
        if (*capacity <= kMinIssueCapacity) {
            out.status = IssueStatus::CapacityTooSmall;
            return out;
        }
        // A blank count and an invalid one get different statuses. The count must be a whole
        // number from 1 up.
        if (Trim(countText).empty()) {
            out.status = IssueStatus::NoCount;
            return out;
        }
        const auto count = StrToIntOpt(countText);
        if (!count || *count < 1) {
            out.status = IssueStatus::BadCount;
            return out;
        }

        std::vector<std::string> available;
        // Position 0 is skipped. Returning false ends the scan at the first position past the
        // capacity. A card is offered only when its record number equals its position, its state
        // is generated and its card number matches.
        game.scan([&](std::int64_t n, const CardRecord& r) {
            if (n == 0) return true;
            if (n > *capacity) return false;
            // A record that carries another card's number is damaged: it is never offered.
            if (r.RecordNo == std::to_string(n) && r.State == kStateGenerated && r.cardNumber() == cardNumberText(n))
                available.push_back(r.cardNumber());
            return true;
        });
        // Too few free cards fails the whole request, and no card is written.
        if (static_cast<long long>(available.size()) < *count) {
            out.status = IssueStatus::NotEnough;
            return out;
        }
        // Keeps the first count cards in file order, which are the lowest positions.
        available.resize(static_cast<std::size_t>(*count));
        // After the single cards come the strips: issued one by one, their cards would no longer go out
        // with their strip, and a strip printed earlier would exist twice on paper.
        if (askStrips) {
            const std::vector<std::string> strips = stripsOf(game, available);
            if (!strips.empty() && !askStrips(strips)) {
                out.status = IssueStatus::StripsDeclined;
                return out;
            }
        }
        out.chosen.reserve(available.size());
        writing = true;
        // Events are pumped before each card. A card whose update returns false is left out of
        // chosen, so chosen can end up shorter than the count.
        for (const std::string& number : available) {
            pump(pumpEvents);
            if (game.updateCard(number, [&](CardRecord& r) { applyIssue(r, texts, issueDate); }))
                out.chosen.push_back(number);
        }
        // Closing inside the try means a failure on close is reported as WriteFailed.
        game.close();
    } catch (const std::exception& e) {
        // After a write failure, chosen still lists the cards already written.
        out.status = writing ? IssueStatus::WriteFailed : IssueStatus::Unreadable;
        out.error = e.what();
    }
    return out;
}

const char* const kModelCard90 =
    "EX000,03,08,00,00,00,10,25,00,00,37,34,33,00,45,44,51,00,53,00,61,00,00,71,78,84,00,00";
const char* const kModelCard75 = "00002,02,06,10,03,12,23,22,16,30,18,31,32,ZZ,45,34,57,60,53,46,54,73,74,68,70,75";

namespace {

// Goes through CardPrintLine::cells, so the leading number piece is dropped.
std::vector<std::string> splitCells(const std::string& cardText) {
    CardPrintLine line;
    line.cardText = cardText;
    return line.cells();
}

void outlinedText(PreviewSurface& s, int x1, int y1, int x2, int y2, const std::string& text) {
    s.rectangle(x1, y1, x2, y2);
    s.textRect(x1, y1, x2, y2, text);
}

void startModel(PreviewSurface& s) {
    s.beginDoc();
    s.setPen(Pen{kBlack, cardPenWidth()});
    s.setBrush(Brush{kWhite, true});
}

}  // namespace

void drawModel90(PreviewSurface& s, const IssueTexts& t) {
    startModel(s);
    DocScope doc(s);
    const auto cells = splitCells(kModelCard90);
    const bool stub = t.withStub;
    // With a stub, the grid moves right to 2400 so the stub frame at 100 to 2200 fits, and its
    // cells narrow from 900 to 790 on a 960 step.
    const int left = stub ? 2400 : 500, step = stub ? 960 : 1100, width = stub ? 790 : 900;
    const int rowTop[3] = {500, 2300, 4100};
    for (int c = 1; c <= 9; ++c) {
        for (int r = 1; r <= 3; ++r) {
            // Cells run down each column first: k = 3(c-1) + r-1, so column 2, row 1 is cell 3.
            // Without a stub that cell spans x 1600 to 2500.
            const std::size_t k = static_cast<std::size_t>(3 * (c - 1) + r - 1);
            // A missing cell counts as "00" and is drawn blank.
            const std::string cell = k < cells.size() ? cells[k] : "00";
            const int x1 = left + step * (c - 1), y1 = rowTop[r - 1], x2 = x1 + width, y2 = y1 + 1000;
            if (cell == "00") {
                // A blank cell uses the grey brush, then the white brush is restored for the cells
                // that follow.
                s.setBrush(Brush{kBlankGrey, false});
                s.rectangle(x1, y1, x2, y2);
                s.setBrush(Brush{kWhite, true});
            } else {
                s.setFont(Font{FontFace::Arial, stub ? 15 : 18, false, kBlack});
                outlinedText(s, x1, y1, x2, y2, cell);
            }
        }
    }
    s.setFont(Font{FontFace::Arial, 8, false, kBlack});
    if (stub) {
        // The stub layout places the card lines right of the stub, "00000" as the number
        // placeholder, and the stub frame with its two lines, three rules and own number
        // placeholder.
        s.textRect(3300, 1700, 11100, 2200, trimRight(t.cardLine1));
        s.textRect(3300, 3500, 11100, 4000, trimRight(t.cardLine2));
        outlinedText(s, 2400, 3500, 3300, 4000, "00000");
        s.rectangle(100, 300, 2200, 5200);
        outlinedText(s, 200, 400, 2100, 800, trimRight(t.stubLine1));
        outlinedText(s, 200, 900, 2100, 1300, trimRight(t.stubLine2));
        for (int y : {2000, 3000, 4000}) s.line(200, y, 2000, y);
        outlinedText(s, 500, 4500, 1800, 5000, "00000");
    } else {
        s.textRect(400, 1500, 10100, 2300, trimRight(t.cardLine1));
        s.textRect(950, 3500, 10100, 4000, trimRight(t.cardLine2));
        outlinedText(s, 450, 3500, 1400, 4000, "00000");
    }
}

void drawModel75(PreviewSurface& s, const IssueTexts& t, bool textArea) {
    startModel(s);
    DocScope doc(s);
    const auto cells = splitCells(kModelCard75);
    s.setFont(Font{FontFace::Arial, 14, true, kBlack});
    const char* const letters[5] = {"B", "I", "N", "G", "O"};
    // Five letter headings, each 1100 wide, span x 300 to 5800.
    for (int c = 0; c < 5; ++c) outlinedText(s, 300 + 1100 * c, 500, 300 + 1100 * (c + 1), 1500, letters[c]);
    for (int c = 1; c <= 5; ++c) {
        for (int r = 1; r <= 5; ++r) {
            const std::size_t k = static_cast<std::size_t>(5 * (c - 1) + r - 1);
            // 900-unit cells from x 6000, also column by column: k = 5(c-1) + r-1, so column 3,
            // row 3 is cell 12 at (7800, 2300).
            const int x1 = 6000 + 900 * (c - 1), y1 = 500 + 900 * (r - 1), x2 = x1 + 900, y2 = y1 + 900;
            const std::string cell = k < cells.size() ? cells[k] : "";
            // "ZZ" becomes an empty outlined cell with a small "FREE" in its top 300 units. A
            // missing cell is drawn as an empty outlined cell.
            if (cell == "ZZ") {
                s.rectangle(x1, y1, x2, y2);
                s.setFont(Font{FontFace::Arial, 6, false, kBlack});
                s.textRect(x1, y1, x2, y1 + 300, "FREE");
            } else {
                s.setFont(Font{FontFace::Arial, 12, false, kBlack});
                outlinedText(s, x1, y1, x2, y2, cell);
            }
        }
    }
    s.setFont(Font{FontFace::Arial, 7, false, kBlack});
    s.textRect(7750, 2500, 8750, 3500, "00002");
    if (textArea) {
        s.rectangle(300, 500, 5800, 3800);
        s.setFont(Font{FontFace::Arial, 7, false, kBlack});
        outlinedText(s, 400, 1700, 1300, 2100, "00002");
        s.textRect(1400, 1700, 5500, 2200, trimRight(t.stubLine1));
        s.textRect(500, 2200, 5500, 2800, trimRight(t.cardLine1));
        s.textRect(500, 2900, 5500, 3500, trimRight(t.cardLine2));
        s.setFont(Font{FontFace::Arial, 8, false, kBlack});
        s.textRect(400, 3650, 2400, 4600, "^  card header");
        s.textRect(4700, 4500, 5800, 5000, "body  >");
    } else {
        s.setFont(Font{FontFace::Arial, 8, false, kBlack});
        s.textRect(400, 1650, 2400, 2000, "^  header area");
        s.textRect(700, 4000, 5800, 4500, "v     Text in the bottom area    v ");
        s.textRect(1200, 4500, 5500, 5300, trimRight(t.stubLine1));
    }
}

}  // namespace qv::print
