#include "backup/Backup.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "app/Edition.h"
#include "app/Helpers.h"
#include "app/Messages.h"
#include "app/Paths.h"
#include "app/Texts.h"
#include "data/GameCatalogue.h"
#include "data/GameFileCheck.h"
#include "data/RawFile.h"
#include "data/SalesLedger.h"

namespace qv::backup {
namespace {

namespace fs = std::filesystem;

const char* const kBreak = "\r\n";

bool isFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(pathFromUtf8(path), ec);
}

bool isFolder(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(pathFromUtf8(path), ec);
}

bool sameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    return fs::equivalent(pathFromUtf8(a), pathFromUtf8(b), ec) && !ec;
}

// Steps shared by both directions once the destination is known: the same-file refusal, the overwrite
// question, the copy, the whole-game check of the complete copy and the failure message.
Result copyInto(Messages& messages, const std::string& source, const std::string& destination, int overwriteText,
                int doneText, const CopyRunner& copy, const std::function<void(const std::string&)>& refused) {
    std::error_code ec;
    if (fs::exists(pathFromUtf8(destination), ec)) {
        if (sameFile(source, destination)) {
            messages.infoBox(Lgn(302), sameFileText());
            return Result::Refused;
        }
        if (messages.dialog(Lgn(0), Lgn(overwriteText), DlgType::Custom, BtnYes | BtnNo, BtnNo) != ResYes)
            return Result::Declined;
    }
    std::string fault;
    const auto accept = [&fault](const std::string& copyPath) {
        fault = wholeGameFault(copyPath);
        return fault.empty();
    };
    const CopyOutcome outcome = copy(source, destination, accept);
    switch (outcome.status) {
        case CopyStatus::Copied:
            // The organiser is told where the complete copy now is.
            messages.infoBox(Lgn(302), LgnWith(doneText, destination));
            return Result::Copied;
        case CopyStatus::Cancelled:
            return Result::Cancelled;
        case CopyStatus::Refused:
            refused(fault);
            return Result::Refused;
        case CopyStatus::Failed:
            break;
    }
    messages.dialog(Lgn(0), copyFailedText() + kBreak + outcome.error, DlgType::Error, BtnOK);
    return Result::Failed;
}

}  // namespace

std::string wholeGameFault(const std::string& path) {
    using Fault = GameFileCheck::Fault;
    const GameFileCheck c = checkGameFile(path);
    switch (c.fault) {
        case Fault::None:
            return {};
        case Fault::PartRecord:
            return Lgn(750) + LgnWith(751, std::to_string(c.size));
        case Fault::WrongCount:
            return Lgn(750) + LgnWith(752, std::to_string(c.expected), std::to_string(c.records));
        case Fault::OutOfPlace:
            return Lgn(750) + LgnWith(753, std::to_string(c.at));
        case Fault::NoHeader:  // met by the kind check first, unless the file changed in between
            return Lgn(750) + Lgn(767);
        case Fault::Unreadable:
            break;
    }
    return Lgn(750) + Lgn(754);
}

bool isGameFile(const std::string& path) {
    const std::string kind = RechercheCapTirTypExport(path);
    return kind == "A" || kind == "M";
}

std::string copyFailedText() {
    return Lgn(678);
}

std::string sameFileText() {
    return Lgn(679);
}

namespace {

// A file that goes with its game, when the game has one: written whole beside the copy. False when
// it could not be.
bool copyCompanion(const std::string& from, const std::string& to) {
    if (!isFile(from)) return true;
    try {
        std::ifstream in(pathFromUtf8(from), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) return false;
        writeWholeFile(to, bytes);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// After the game's copy: the files that go with it (its programme of the evening, its sales ledger),
// and what to say about one that stayed behind.
Result withProgramme(Messages& messages, Result copied, const std::string& source, const std::string& copy) {
    if (copied != Result::Copied) return copied;
    if (!copyCompanion(gameProgrammePath(source), gameProgrammePath(copy))) messages.infoBox(Lgn(302), Lgn(984));
    if (!copyCompanion(gameSalesPath(source), gameSalesPath(copy))) messages.infoBox(Lgn(302), Lgn(1108));
    return copied;
}

}  // namespace

Result backupGame(Messages& messages, const std::string& cardsFolder, const std::string& gameName,
                  const std::string& backupFolder, const CopyRunner& copy) {
    const std::string name = Trim(gameName);
    const std::string source = joinPath(cardsFolder, name);
    if (Trim(backupFolder).empty()) {
        messages.infoBox(Lgn(302), Lgn(356));
        return Result::Refused;
    }
    if (name.empty() || !isFile(source)) {
        messages.infoBox(Lgn(302), Lgn(313) + kBreak + Lgn(312));
        return Result::Refused;
    }
    const auto notAGame = [&] { messages.dialog(Lgn(358), Lgn(357) + kBreak + Lgn(312), DlgType::Error, BtnOK); };
    // A game file that is not whole: its fault, and the earlier backup stays.
    const auto notWhole = [&](const std::string& fault) {
        if (fault.empty()) return notAGame();
        messages.dialog(Lgn(358), fault + kBreak + Lgn(756), DlgType::Error, BtnOK);
    };
    if (!isGameFile(source)) {
        notAGame();
        return Result::Refused;
    }
    if (const std::string fault = wholeGameFault(source); !fault.empty()) {
        notWhole(fault);
        return Result::Refused;
    }
    if (!isFolder(backupFolder)) {
        messages.infoBox(Lgn(302), Lgn(359) + kBreak + Lgn(360));
        return Result::Refused;
    }
    const std::string destination = joinPath(backupFolder, name);
    return withProgramme(messages, copyInto(messages, source, destination, 361, 854, copy, notWhole), source,
                         destination);
}

Result restoreGame(Messages& messages, const std::string& cardsFolder, const std::string& path,
                   const CopyRunner& copy) {
    const std::string file = Trim(path);
    if (file.empty()) {
        messages.infoBox(Lgn(302), Lgn(364));
        return Result::Refused;
    }
    if (!isFile(file)) {
        messages.infoBox(Lgn(302), Lgn(365) + kBreak + Lgn(312));
        return Result::Refused;
    }
    const auto notAGame = [&] { messages.dialog(Lgn(367), Lgn(366) + kBreak + Lgn(312), DlgType::Error, BtnOK); };
    // A backup that is not whole (cut short, damaged): its fault, and the game in place stays.
    const auto notWhole = [&](const std::string& fault) {
        if (fault.empty()) return notAGame();
        messages.dialog(Lgn(367), fault + kBreak + Lgn(755), DlgType::Error, BtnOK);
    };
    if (!isGameFile(file)) {
        notAGame();
        return Result::Refused;
    }
    if (const std::string fault = wholeGameFault(file); !fault.empty()) {
        notWhole(fault);
        return Result::Refused;
    }
    if (!isFolder(cardsFolder)) {
        messages.infoBox(Lgn(302), Lgn(368) + kBreak + Lgn(369));
        return Result::Refused;
    }
    const std::string destination = joinPath(cardsFolder, pathToUtf8(pathFromUtf8(file).filename()));
    return withProgramme(messages, copyInto(messages, file, destination, 370, 855, copy, notWhole), file, destination);
}

}  // namespace qv::backup
