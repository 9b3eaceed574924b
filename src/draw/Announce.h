#pragma once
// Spoken numbers and drum rolls: which sound files to play, decided without touching the disk (the
// caller says which files exist).
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qv {
class Sound;
}

namespace qv::draw {

enum class Voice { French, English };

// The voice of a language code: "Frc" French, anything else English.
Voice voiceFor(const std::string& langCode);

// Every file the voice needs ("01.wav" ... and "et.wav" for French).
std::vector<std::string> voiceSet(Voice voice);

// The files that say n (1..90), in playing order; empty outside 1..90.
std::vector<std::string> voiceFiles(int n, Voice voice);

// Tells whether a file of the sounds folder exists.
using FileExists = std::function<bool(const std::string& name)>;

// The existence check over a folder on disk (the sounds folder "Sons" beside the program).
FileExists filesIn(const std::string& folder);
// The names of the files of a folder in directory order; empty when it cannot be read.
std::vector<std::string> folderFileNames(const std::string& folder);

// The sounds folder: "Sons" in the program's folder.
std::string soundsFolder(const std::string& programFolder);

// The sub-folder of the sounds folder that holds the voice shipped with the program for a language:
// "Frc" or "Eng" (the edition's language codes).
std::string shippedVoiceName(Voice voice);
std::string shippedVoiceFolder(const std::string& soundsFolder, Voice voice);

// Where the voice is read from, as a prefix of its file names relative to the sounds folder: "" when
// the sounds folder itself holds the voice's whole set (the organiser's own recordings win),
// "Frc/" or "Eng/" when the shipped voice of the language is complete; nothing when neither is.
// exists answers for names relative to the sounds folder.
std::optional<std::string> voicePrefix(Voice voice, const FileExists& exists);

// The same as a folder: the sounds folder itself or the shipped voice's folder.
std::optional<std::string> voiceFolder(const std::string& soundsFolder, Voice voice, const FileExists& exists);
std::optional<std::string> voiceFolder(const std::string& soundsFolder, Voice voice);

// What Speak(n) plays: the files for n, relative to the sounds folder ("60.wav", or "Frc/60.wav"
// from the shipped voice), when some folder holds the voice's whole set; nothing otherwise (no
// partial announcement).
std::vector<std::string> Speak(int n, Voice voice, const FileExists& exists);

inline constexpr const char* kDefaultDrumRoll = "par defaut.wav";

// Speak(n) as the draw windows run it at the completion step: the files that say n, from the voice
// folder, played in turn (the call returns when the number has been said). Silent when no folder
// holds the voice's whole set; a failure while playing stops all sound and is not reported.
void speakNumber(Sound& sound, const std::string& soundsFolder, Voice voice, int n, const FileExists& exists);
void speakNumber(Sound& sound, const std::string& soundsFolder, Voice voice, int n);

// The drum roll to loop: the stored choice when one is stored, else "par defaut.wav"; nothing when
// that file is absent, or is not a plain name of the sounds folder, or the drum roll or the
// animation is off.
std::optional<std::string> drumRollFile(bool animationOn, bool drumRollOn, const std::optional<std::string>& stored,
                                        const FileExists& exists);

// Starts the drum roll of the display step: loops drumRollFile(...) from the sounds folder; nothing
// when it names no file. False when nothing was started.
bool startDrumRoll(Sound& sound, const std::string& soundsFolder, bool animationOn, bool drumRollOn,
                   const std::optional<std::string>& stored, const FileExists& exists);

// True for a file the sound choice list offers: a ".wav" file whose name with extension is longer
// than six characters (which leaves out the voice files).
bool isDrumRollName(const std::string& name);

struct SoundChoices {
    std::vector<std::string> entries;  // in directory order
    int selected = -1;                 // -1 when the list is empty
};

// The sound choice list from the names of the sounds folder in directory order: the stored choice is
// selected, or "par defaut.wav" when nothing is stored, or the first entry when none matches.
SoundChoices soundChoiceList(const std::vector<std::string>& folderNames, const std::optional<std::string>& stored);

}  // namespace qv::draw
