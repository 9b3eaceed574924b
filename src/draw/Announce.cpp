/*
 * Chooses and plays the sound files that announce a called number and the drum roll. voiceSet
 * lists every file a voice needs, and voicePrefix picks the first location holding all of them;
 * Speak and speakNumber then prefix the voiceFiles of a number with it, so a number is said from
 * one complete voice or not at all. drumRollFile and startDrumRoll take the stored drum roll only
 * as a bare name inside the sounds folder. filesIn and folderFileNames are the only disk access;
 * every other function works on names and an existence check passed in, so tests can supply the
 * files.
 */
#include "draw/Announce.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "app/Paths.h"
#include "app/Sound.h"
#include "data/RawFile.h"

#include "draw/DrawEngine.h"

namespace qv::draw {
namespace {

// The name is what twoDigits makes of n plus ".wav"; every voice file comes from here except
// "et.wav".
std::string wav(int n) {
    return twoDigits(n) + ".wav";
}

}  // namespace

Voice voiceFor(const std::string& langCode) {
    return langCode == "Frc" ? Voice::French : Voice::English;
}

std::vector<std::string> voiceSet(Voice voice) {
    std::vector<std::string> set;
    if (voice == Voice::French) {
        // French needs the numbers 1..16, the tens 20..60 and "et"; every other number is built
        // from these.
        for (int n = 1; n <= 16; ++n) set.push_back(wav(n));
        for (int t = 20; t <= 60; t += 10) set.push_back(wav(t));
        set.push_back("et.wav");
    } else {
        // English needs 1..20 and the tens 30..90: 1..20 and each ten are one file, and every
        // other number is a ten plus a unit.
        for (int n = 1; n <= 20; ++n) set.push_back(wav(n));
        for (int t = 30; t <= 90; t += 10) set.push_back(wav(t));
    }
    return set;
}

std::vector<std::string> voiceFiles(int n, Voice voice) {
    if (n < 1 || n > 90) return {};
    if (voice == Voice::English) {
        // English example: 45 gives the files for 40 and 5; 90 is a single file.
        if (n <= 20 || n % 10 == 0) return {wav(n)};
        return {wav(n / 10 * 10), wav(n % 10)};
    }
    if (n <= 16) return {wav(n)};
    // French 17..19 are ten plus a unit, so 18 plays 10 then 8.
    if (n <= 19) return {wav(10), wav(n - 10)};
    if (n < 70) {
        const int t = n / 10 * 10;
        if (n == t) return {wav(t)};
        // Units of one in 21..61 take "et": 31 plays 30, et, 1.
        if (n % 10 == 1) return {wav(t), "et.wav", wav(1)};
        return {wav(t), wav(n - t)};
    }
    if (n == 70) return {wav(60), wav(10)};
    // Above 69 French counts from sixty: 71 plays 60, et, 11; 75 plays 60 then 15; 77 plays 60,
    // 10, 7.
    if (n == 71) return {wav(60), "et.wav", wav(11)};
    if (n <= 76) return {wav(60), wav(n - 60)};
    if (n <= 79) return {wav(60), wav(10), wav(n - 70)};
    // 80 and up are "four twenties": 80 plays 4, 20; 85 plays 4, 20, 5; 90 plays 4, 20, 10.
    if (n == 80) return {wav(4), wav(20)};
    if (n <= 89) return {wav(4), wav(20), wav(n - 80)};
    return {wav(4), wav(20), wav(10)};
}

FileExists filesIn(const std::string& folder) {
    return [folder](const std::string& name) {
        std::error_code ec;
        // The error_code form means an unreadable path counts as a missing file instead of
        // throwing.
        return std::filesystem::is_regular_file(pathFromUtf8(joinPath(folder, name)), ec);
    };
}

std::vector<std::string> folderFileNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // Any read error ends the listing, so the names gathered up to that point are returned.
    for (std::filesystem::directory_iterator it(pathFromUtf8(folder), ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) names.push_back(pathToUtf8(it->path().filename()));
    return names;
}

std::string soundsFolder(const std::string& programFolder) {
    return joinPath(programFolder, "Sons");
}

std::string shippedVoiceName(Voice voice) {
    return voice == Voice::French ? "Frc" : "Eng";
}

std::string shippedVoiceFolder(const std::string& soundsFolder, Voice voice) {
    return joinPath(soundsFolder, shippedVoiceName(voice));
}

std::optional<std::string> voicePrefix(Voice voice, const FileExists& exists) {
    // With no check given, no folder can be shown to hold the voice.
    if (!exists) return std::nullopt;
    const std::vector<std::string> set = voiceSet(voice);
    // The sounds folder is tried before the shipped voice's sub-folder, so a complete set put
    // there by the organiser wins; a set missing even one file is passed over.
    for (const std::string& prefix : {std::string(), shippedVoiceName(voice) + "/"}) {
        if (std::all_of(set.begin(), set.end(), [&](const std::string& f) { return exists(prefix + f); }))
            return prefix;
    }
    return std::nullopt;
}

std::optional<std::string> voiceFolder(const std::string& soundsFolder, Voice voice, const FileExists& exists) {
    const std::optional<std::string> prefix = voicePrefix(voice, exists);
    if (!prefix) return std::nullopt;
    // An empty prefix means the sounds folder itself, otherwise the shipped voice's sub-folder.
    return prefix->empty() ? soundsFolder : shippedVoiceFolder(soundsFolder, voice);
}

std::optional<std::string> voiceFolder(const std::string& soundsFolder, Voice voice) {
    return voiceFolder(soundsFolder, voice, filesIn(soundsFolder));
}

void speakNumber(Sound& sound, const std::string& soundsFolder, Voice voice, int n, const FileExists& exists) {
    std::vector<std::string> paths;
    for (const std::string& f : Speak(n, voice, exists)) paths.push_back(joinPath(soundsFolder, f));
    // No complete voice, or n outside 1..90, leaves nothing to play and no sound is started.
    if (paths.empty()) return;
    // When playing the sequence fails, all sound is stopped; the failure is not passed on.
    if (!sound.playInTurn(paths)) sound.stop();
}

void speakNumber(Sound& sound, const std::string& soundsFolder, Voice voice, int n) {
    speakNumber(sound, soundsFolder, voice, n, filesIn(soundsFolder));
}

bool startDrumRoll(Sound& sound, const std::string& soundsFolder, bool animationOn, bool drumRollOn,
                   const std::optional<std::string>& stored, const FileExists& exists) {
    const std::optional<std::string> file = drumRollFile(animationOn, drumRollOn, stored, exists);
    // Drum roll or animation off, or no usable file: the loop is not started and the caller gets
    // false.
    if (!file) return false;
    sound.loop(joinPath(soundsFolder, *file));
    return true;
}

std::vector<std::string> Speak(int n, Voice voice, const FileExists& exists) {
    const std::optional<std::string> prefix = voicePrefix(voice, exists);
    if (!prefix) return {};
    std::vector<std::string> files = voiceFiles(n, voice);
    // Each file name gets the prefix, so "60.wav" becomes "Frc/60.wav" when the shipped French
    // voice is used.
    for (std::string& f : files) f.insert(0, *prefix);
    return files;
}

std::optional<std::string> drumRollFile(bool animationOn, bool drumRollOn, const std::optional<std::string>& stored,
                                        const FileExists& exists) {
    if (!animationOn || !drumRollOn) return std::nullopt;
    // A stored value takes precedence over the default, even when the stored file is missing: then
    // nothing plays.
    const std::string file = stored ? *stored : std::string(kDefaultDrumRoll);
    // Only a file of the sounds folder itself: a stored value that reaches elsewhere plays nothing.
    if (file.empty() || file == "." || file == ".." || file.find_first_of("/\\:") != std::string::npos)
        return std::nullopt;
    if (!exists || !exists(file)) return std::nullopt;
    return file;
}

bool isDrumRollName(const std::string& name) {
    // Six characters or fewer is rejected, which keeps out the voice files such as "01.wav"; "par
    // defaut.wav" passes.
    if (name.size() <= 6) return false;
    std::string ext = name.substr(name.size() - 4);
    // The extension is compared in lower case, so ".WAV" is accepted as well.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".wav";
}

SoundChoices soundChoiceList(const std::vector<std::string>& folderNames, const std::optional<std::string>& stored) {
    SoundChoices c;
    for (const std::string& n : folderNames)
        if (isDrumRollName(n)) c.entries.push_back(n);
    // An empty list keeps selected at -1.
    if (c.entries.empty()) return c;
    const std::string wanted = stored ? *stored : std::string(kDefaultDrumRoll);
    const auto it = std::find(c.entries.begin(), c.entries.end(), wanted);
    // A stored or default name that is not in the list selects the first entry.
    c.selected = it == c.entries.end() ? 0 : static_cast<int>(it - c.entries.begin());
    return c;
}

}  // namespace qv::draw
