/*
 * Implements the service doubles. Messages are appended to `shown` with their kind, and settings
 * live in a map. Shell calls act on the real file system and log their paths. Random numbers come
 * from a script or from a seeded generator.
 */
#include "support/Doubles.h"

#include <filesystem>

namespace qv::test {

void RecordingMessages::infoBox(const std::string& title, const std::string& text) {
    shown.push_back({Kind::InfoBox, title, text, DlgType::Information, BtnOK, ResOK});
}

int RecordingMessages::dialog(const std::string& title, const std::string& text, DlgType type, unsigned buttons,
                              unsigned defaultButton) {
    // A queued answer is used even if its button is not offered; otherwise OK, Yes, No and Cancel
    // are tried in that order, so Yes|No|Cancel with an empty queue gives ResYes.
    int answer;
    if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    } else if (buttons & BtnOK) {
        answer = ResOK;
    } else if (buttons & BtnYes) {
        answer = ResYes;
    } else if (buttons & BtnNo) {
        answer = ResNo;
    } else {
        answer = ResCancel;
    }
    shown.push_back({Kind::Dialog, title, text, type, buttons, answer, defaultButton});
    return answer;
}

void RecordingMessages::plain(const std::string& text) {
    shown.push_back({Kind::Plain, "", text, DlgType::Custom, BtnOK, ResOK});
}

bool RecordingMessages::sawText(const std::string& piece) const {
    for (const auto& s : shown)
        if (s.text.find(piece) != std::string::npos || s.title.find(piece) != std::string::npos) return true;
    return false;
}

bool MemorySettings::read(const std::string& name, std::string& value) {
    if (failReads) return false;
    auto it = values.find(name);
    // A missing name still counts as a successful read and gives an empty value.
    value = it == values.end() ? std::string() : it->second;
    return true;
}

bool MemorySettings::write(const std::string& name, const std::string& value) {
    if (failWrites) return false;
    values[name] = value;
    return true;
}

bool FakeShell::moveToTrash(const std::string& path) {
    if (!hasTrash) return false;
    std::error_code ec;
    // The path is logged only when the file was really removed; a missing file returns false and
    // logs nothing.
    if (!std::filesystem::remove(path, ec) || ec) return false;
    trashed.push_back(path);
    return true;
}

bool FakeShell::deleteFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::remove(path, ec) || ec) return false;
    deleted.push_back(path);
    return true;
}

bool FakeShell::openDocument(const std::string& path) {
    opened.push_back(path);
    return openSucceeds && std::filesystem::exists(path);
}

int ScriptedRandom::uniform(int low, int high) {
    ++calls;
    // An empty or reversed range returns low without using the script, though the call is still
    // counted.
    if (high <= low) return low;
    if (!script.empty()) {
        int v = script.front();
        script.pop_front();
        // Script values are clamped into [low, high): with uniform(0, 5), 9 gives 4 and -2 gives
        // 0.
        return v < low ? low : (v >= high ? high - 1 : v);
    }
    // This is a 64-bit linear congruential step; the state's upper 31 bits, taken modulo the span,
    // give the offset from low.
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    const auto span = static_cast<std::uint64_t>(high - low);
    return low + static_cast<int>((state_ >> 33) % span);
}

}  // namespace qv::test
