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
#include "data/CardRecord.h"
#include "data/GameCatalogue.h"
#include "data/GameCompanions.h"
#include "data/GameFileCheck.h"
#include "data/RawFile.h"
#include "data/WriteProblem.h"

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

// What goes with the game follows its copy, each file written whole and put on the disk beside the
// copy. The first that could not be copied; "" when all were (or there were none).
std::string copyCompanions(const std::string& gameSource, const std::string& gameCopy) {
    const std::vector<std::string> from = gameCompanionPaths(gameSource);
    const std::vector<std::string> to = gameCompanionPaths(gameCopy);
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) {
        if (!isFile(from[i])) continue;
        try {
            std::ifstream in(pathFromUtf8(from[i]), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (!in.good() && !in.eof()) return to[i];
            writeWholeFile(to[i], bytes);
        } catch (const std::exception&) {
            return to[i];
        }
    }
    return {};
}

// Steps shared by both directions once the destination is known: the same-file refusal, the overwrite
// question, the copy, the whole-game check of the complete copy, what goes with the game and the
// message. The copy is said to be complete only once everything that goes with the game is on the disk
// too: an organiser may pull the key out at that message.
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
            // The organiser is told where the complete copy now is, or what did not follow it.
            if (const std::string left = copyCompanions(source, destination); !left.empty())
                messages.infoBox(Lgn(302), LgnWith(1210, left));
            else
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
    // The real file and why, in the edition's language: never the system's text on a temporary file.
    messages.dialog(
        Lgn(0),
        copyFailedText() + kBreak +
            (outcome.writing ? LgnWith(1213, destination, Lgn(writeProblemOf(destination))) : LgnWith(1214, source)),
        DlgType::Error, BtnOK);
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
            return Lgn(750) +
                   LgnWith(c.records > c.expected ? 1215 : 752, std::to_string(c.expected), std::to_string(c.records));
        case Fault::OutOfPlace:
            return Lgn(750) + LgnWith(753, std::to_string(c.at));
        case Fault::NoHeader:
            // Nothing of a record, or less than one: the file is empty or was cut short.
            if (c.size == 0) return Lgn(750) + Lgn(1211);
            if (c.size < CardRecord::kSize) return Lgn(750) + LgnWith(751, std::to_string(c.size));
            return Lgn(750) + Lgn(767);
        case Fault::Unreadable:
            break;
    }
    return Lgn(750) + Lgn(754);
}

std::string notAGameFault(const std::string& path) {
    const std::string fault = wholeGameFault(path);
    return fault.empty() ? Lgn(750) + Lgn(767) : fault;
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
    // A file that is not a whole game file (no game header, cut short, damaged): what is wrong, and
    // the earlier backup stays.
    const auto notWhole = [&](const std::string& fault) {
        messages.dialog(Lgn(358), (fault.empty() ? notAGameFault(source) : fault) + kBreak + Lgn(756), DlgType::Error,
                        BtnOK);
    };
    if (!isGameFile(source)) {
        notWhole(notAGameFault(source));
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
    return copyInto(messages, source, destination, 361, 854, copy, notWhole);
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
    // A backup that is not a whole game file (empty, cut short, damaged): what is wrong, and the game in
    // place stays.
    const auto notWhole = [&](const std::string& fault) {
        messages.dialog(Lgn(367), (fault.empty() ? notAGameFault(file) : fault) + kBreak + Lgn(755), DlgType::Error,
                        BtnOK);
    };
    if (!isGameFile(file)) {
        notWhole(notAGameFault(file));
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
    return copyInto(messages, file, destination, 370, 855, copy, notWhole);
}

}  // namespace qv::backup
