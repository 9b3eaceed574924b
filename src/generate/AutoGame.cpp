/*
 * Builds a new automatic game file after checking the typed name and maximum. One AutoGameRun
 * holds the set of cards made, the generator that fills it and the cut creation date, so the cards
 * and strips of a run share one duplicate check. For a US edition it writes header and 75-ball
 * cards. Otherwise it writes header and 90-ball cards, then appends the strips, which number their
 * cards after the records already written. Nothing takes the game's name until commit().
 */
#include "generate/AutoGame.h"

#include <filesystem>

#include "app/Clock.h"
#include "app/Helpers.h"
#include "app/RandomSource.h"
#include "app/Startup.h"
#include "data/GameFile.h"

namespace qv {
namespace {

// CreationFeedback members may be left empty, so each callback is called only when set.
void report(const std::function<void(int)>& f, int value) {
    if (f) f(value);
}

// Card dates are stored with at most 20 characters; the cut never splits a UTF-8 sequence.
std::string cardDate(const std::string& date) {
    // Continuation bytes are skipped, so a multi-byte character counts once; the cut falls at the
    // lead byte of the 21st character. For example, a 25-character ASCII date keeps its first 20
    // bytes.
    std::size_t chars = 0;
    for (std::size_t i = 0; i < date.size(); ++i) {
        if ((static_cast<unsigned char>(date[i]) & 0xC0) == 0x80) continue;  // continuation byte
        if (++chars > 20) return date.substr(0, i);
    }
    return date;
}

}  // namespace

std::string creationCardsFolder(const std::string& localAppData) {
    if (localAppData.empty()) return {};  // the shell could not tell: no folder, not a relative one
    return dataFoldersUnder(localAppData).cards;
}

NewGameCheck checkNewAutomaticGame(const std::string& cardsFolder, const std::string& typedName, int maximum,
                                   std::string& fileName) {
    // The checks run in a fixed order, and fileName is written only on Ok. The error_code
    // overloads keep filesystem failures from throwing: an unreadable folder reads as missing, and
    // an unreadable candidate reads as free.
    const std::string name = Trim(typedName);
    if (name.empty()) return NewGameCheck::EmptyName;
    std::error_code ec;
    if (cardsFolder.empty() || !std::filesystem::is_directory(pathFromUtf8(cardsFolder), ec))
        return NewGameCheck::NoCardsFolder;
    const std::string candidate = TraiteNomFic(name) + ".dat";
    if (std::filesystem::exists(pathFromUtf8(joinPath(cardsFolder, candidate)), ec)) return NewGameCheck::NameTaken;
    if (maximum < 1000) return NewGameCheck::BadMaximum;
    fileName = candidate;
    return NewGameCheck::Ok;
}

// made_ is declared before generator_, so it is constructed first and the generator's reference to
// it is valid.
AutoGameRun::AutoGameRun(RandomSource& random, const std::string& creationDate, const Edition& edition,
                         const CreationFeedback& feedback)
    : generator_(random, made_), date_(cardDate(creationDate)), edition_(edition), feedback_(feedback) {}

// Record 0 also takes its text from LignLo, so the header's card counts as made. In a French
// edition the header's capacity adds six cards per strip: with m = 1000 it is 200 * 6 + 1000 =
// 2200.
CardRecord AutoGameRun::GenerePersonneAlea(int i, int m) {
    const std::string text = generator_.LignLo(std::to_string(i));
    if (i == 0) {
        const int capacity = edition_.french() ? kStripCount * 6 + m : m;
        return automaticHeader(text, std::to_string(capacity), date_, false);
    }
    CardRecord r = newRecord(i);
    r.CardText = text;
    r.State = kStateGenerated;
    r.StubFlag = "S";
    r.DateText = date_;
    return r;
}

CardRecord AutoGameRun::GenerePersonneAleaBB(int i, int m) {
    const std::string text = generator_.LignLoBB(std::to_string(i));
    if (i == 0) return automaticHeader(text, std::to_string(m), date_, true);
    CardRecord r = newRecord(i);
    r.CardText = text;
    r.State = kStateGenerated;
    r.StubFlag = "S";
    r.DateText = date_;
    return r;
}

void AutoGameRun::CreaCarte(int m, NewGameFile& out) {
    // This reserves room for m cards, the header and the 1200 strip cards, so the set does not
    // rehash during the run.
    made_.reserve(made_.size() + static_cast<std::size_t>(m) + 1 + 6 * kStripCount);
    for (int i = 0; i <= m; ++i) {
        // The header gets no progress report; card i reports i, so the gauge ends at m.
        if (i > 0) report(feedback_.setProgress, i);
        pump(feedback_.pumpEvents);
        out.append(GenerePersonneAlea(i, m));
    }
}

void AutoGameRun::WriteToBase(NewGameFile& out) {
    // The gauge is reset to count strips, 1 to 200, instead of cards.
    report(feedback_.setMaximum, kStripCount);
    for (int s = 1; s <= kStripCount; ++s) {
        // The six cards of a strip take the record numbers that follow the last record already
        // written.
        const std::int64_t n = out.recordCount();
        const auto strip = generator_.CreaPlch();
        report(feedback_.setProgress, s);
        pump(feedback_.pumpEvents);
        // The strip number is kept as three digits, "001" to "200".
        const std::string stripNo = AddLeadingZeros(std::to_string(s), 3);
        for (int i = 0; i < 6; ++i) {
            CardRecord r = newRecord(n + i);
            r.CardText = cardNumberText(n + i) + "," + strip[i];
            r.State = kStateGenerated;
            r.StubFlag = "S";
            r.StripNo = stripNo;
            out.append(r);
        }
    }
}

void AutoGameRun::CreaCarteBB(int m, NewGameFile& out) {
    made_.reserve(made_.size() + static_cast<std::size_t>(m) + 1);
    for (int i = 0; i <= m; ++i) {
        pump(feedback_.pumpEvents);
        if (i > 0) report(feedback_.setProgress, i);
        out.append(GenerePersonneAleaBB(i, m));
    }
}

void createAutomaticGame(const std::string& cardsFolder, const std::string& fileName, int maximum,
                         const Edition& edition, RandomSource& random, Clock& clock, const CreationFeedback& feedback,
                         const FileOpener& opener) {
    // The source is seeded once here, so all cards and strips of the run come from one random
    // sequence.
    random.reseed();
    NewGameFile out(joinPath(cardsFolder, fileName), opener);
    AutoGameRun run(random, clock.shortDate(), edition, feedback);
    report(feedback.setMaximum, maximum);
    if (edition.us()) {
        run.CreaCarteBB(maximum, out);
    } else {
        run.CreaCarte(maximum, out);
        pump(feedback.pumpEvents);
        run.WriteToBase(out);
    }
    out.commit();
}

}  // namespace qv
