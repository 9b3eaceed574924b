/*
 * Works a game's cards for distribution: lists the cards in one state, gives chosen cards to a
 * holder, asking before taking a card that already has one, and undoes a distribution back to the
 * issued state. throttledPump spaces the event pumping those loops do, and findByPrefix finds a
 * caption by a case-folded prefix.
 */
#include "distribution/Distribution.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "app/Helpers.h"
#include "data/GameFile.h"

namespace qv::distribution {

std::vector<std::string> loadCardList(const std::string& gamePath, const std::string& state, const FileOpener& opener) {
    std::vector<std::string> cards;
    std::error_code ec;
    // A missing game file gives an empty list without opening anything.
    if (!std::filesystem::is_regular_file(pathFromUtf8(gamePath), ec)) return cards;
    GameFile game = GameFile::openForReading(gamePath, opener);
    game.scan([&](std::int64_t n, const CardRecord& r) {
        // Record 0 and cards numbered "00000" are never listed.
        if (n == 0) return true;
        const std::string number = r.cardNumber();
        if (number == "00000" || r.State != state) return true;
        cards.push_back(number);
        return true;
    });
    game.close();
    return cards;
}

namespace {

void giveTo(CardRecord& r, const HolderDetails& holder) {
    r.setHolder(holder);
    r.State = std::string(kStateInPlay);
}

}  // namespace

DistributionResult distributeCards(GameFile& game, const std::vector<std::string>& cards, const HolderDetails& holder,
                                   const TakenQuestion& ask, const PumpEvents& pumpEvents) {
    DistributionResult result;
    const auto write = [&](const std::string& number) {
        if (game.updateCard(number, [&](CardRecord& r) { giveTo(r, holder); })) result.written.push_back(number);
    };
    for (const std::string& number : cards) {
        qv::pump(pumpEvents);
        const auto n = StrToIntOpt(number);
        // Numbers that do not parse or lie outside 1 to recordCount-1 are skipped.
        if (!n || *n < 1 || *n >= game.recordCount()) continue;
        const CardRecord current = game.read(*n);
        // The record at that position must carry that number, or the card is skipped.
        if (current.cardNumber() != cardNumberText(*n)) continue;
        // A card with a surname is held; it is written only after ask answers, and with no ask the
        // answer is No.
        if (current.Surname.empty()) {
            write(number);
            continue;
        }
        switch (ask ? ask(current.Surname) : TakenAnswer::No) {
            case TakenAnswer::Yes:
                write(number);
                break;
            case TakenAnswer::No:
                break;
            case TakenAnswer::Cancel:
                // Cancel returns at once; cards written before stay written and listed.
                result.end = DistributionEnd::Cancelled;
                return result;
            case TakenAnswer::YesToAll:
                // The whole selection, from its first card: those answered "No" too.
                result.written.clear();
                for (const std::string& again : cards) {
                    qv::pump(pumpEvents);
                    const auto m = StrToIntOpt(again);
                    if (!m || *m < 1 || *m >= game.recordCount()) continue;
                    write(again);
                }
                result.end = DistributionEnd::YesToAll;
                return result;
        }
    }
    return result;
}

std::vector<std::string> cancelDistribution(GameFile& game, const std::vector<std::string>& cards,
                                            const PumpEvents& pumpEvents) {
    std::vector<std::string> changed;
    for (const std::string& number : cards) {
        qv::pump(pumpEvents);
        const auto n = StrToIntOpt(number);
        if (!n || *n < 1 || *n >= game.recordCount()) continue;
        // Clears the holder and puts the card back in the issued state.
        if (game.updateCard(number, [](CardRecord& r) {
                r.clearHolder();
                r.State = std::string(kStateIssued);
            }))
            changed.push_back(number);
    }
    return changed;
}

PumpEvents throttledPump(PumpEvents inner, int intervalMs) {
    if (!inner) return {};
    using Clock = std::chrono::steady_clock;
    return [inner = std::move(inner), interval = std::chrono::milliseconds(intervalMs),
            last = Clock::time_point{}]() mutable {
        const auto now = Clock::now();
        if (interval.count() > 0 && now - last < interval) return;
        last = now;
        inner();
    };
}

namespace {

// Lower case of one UTF-8 code point for ASCII and Latin-1 letters; others unchanged.
std::u32string folded(const std::string& utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        char32_t cp = c;
        std::size_t len = 1;
        // The length comes from the lead byte alone; a sequence cut short at the end is read as a
        // single byte.
        if (c >= 0xF0 && i + 3 < utf8.size()) {
            cp = ((c & 0x07u) << 18) | ((utf8[i + 1] & 0x3Fu) << 12) | ((utf8[i + 2] & 0x3Fu) << 6) |
                 (utf8[i + 3] & 0x3Fu);
            len = 4;
        } else if (c >= 0xE0 && i + 2 < utf8.size()) {
            cp = ((c & 0x0Fu) << 12) | ((utf8[i + 1] & 0x3Fu) << 6) | (utf8[i + 2] & 0x3Fu);
            len = 3;
        } else if (c >= 0xC0 && i + 1 < utf8.size()) {
            cp = ((c & 0x1Fu) << 6) | (utf8[i + 1] & 0x3Fu);
            len = 2;
        }
        // ASCII capitals and Latin-1 capitals from 0xC0 to 0xDE, save 0xD7, lie 32 below their
        // lower case: 0xC9 gives 0xE9.
        if ((cp >= U'A' && cp <= U'Z') || (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)) cp += 32;
        if (cp == 0x152) cp = 0x153;  // Œ
        if (cp == 0x160) cp = 0x161;  // Š
        if (cp == 0x17D) cp = 0x17E;  // Ž
        if (cp == 0x178) cp = 0xFF;   // Ÿ
        out.push_back(cp);
        i += len;
    }
    return out;
}

}  // namespace

int findByPrefix(const std::vector<std::string>& captions, const std::string& prefix) {
    if (prefix.empty()) return -1;
    const std::u32string p = folded(prefix);
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const std::u32string c = folded(captions[i]);
        // The first caption in list order that starts with the folded prefix wins; an empty prefix
        // or no match gives -1.
        if (c.compare(0, p.size(), p) == 0 && c.size() >= p.size()) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace qv::distribution
