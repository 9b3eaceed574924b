/*
 * Tests how drawn numbers are announced. It checks which sound files Speak and voiceFiles choose
 * for each number in each voice, and how voicePrefix and voiceFolder choose between a complete set
 * in the sounds folder itself and a shipped sub-folder. It also checks which drum-roll file is
 * chosen, and how speakNumber and startDrumRoll drive a sound double. File presence is always
 * given as a FileExists predicate, so most cases need no disk. SoundsFolderOnDisk writes real
 * files into a temporary folder and reads them back through filesIn and folderFileNames. A voice
 * speaks only when every file of its set is found; otherwise Speak returns no files.
 */
#include "draw/Announce.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/Paths.h"
#include "support/Doubles.h"
#include "support/GameBuilder.h"

namespace qv::draw {
namespace {

using Files = std::vector<std::string>;

// Every file in the sounds folder itself but one; nothing in its sub-folders.
FileExists allBut(std::string missing) {
    // The '/' check makes every name inside a sub-folder absent, so a lookup can only succeed on
    // the top-level set, with no prefix.
    return [missing](const std::string& f) { return f != missing && f.find('/') == std::string::npos; };
}

// French numbers are built from parts: 17 is 10 then 07, 21 puts et.wav between 20 and 01, and 70
// to 79 are 60 plus 10 to 19 (71 adds et.wav). From 80 they start with 04 and 20, and 81 has no
// et.wav. In English, 17 and 20 are single files, and 21 and 75 are a tens file plus a units file.
// Numbers outside 1 to 90 give no files.
TEST(Announce, FilesForEachNumber) {
    const struct {
        int n;
        Voice voice;
        Files files;
    } cases[] = {
        {5, Voice::French, {"05.wav"}},
        {16, Voice::French, {"16.wav"}},
        {17, Voice::French, {"10.wav", "07.wav"}},
        {20, Voice::French, {"20.wav"}},
        {21, Voice::French, {"20.wav", "et.wav", "01.wav"}},
        {35, Voice::French, {"30.wav", "05.wav"}},
        {61, Voice::French, {"60.wav", "et.wav", "01.wav"}},
        {69, Voice::French, {"60.wav", "09.wav"}},
        {70, Voice::French, {"60.wav", "10.wav"}},
        {71, Voice::French, {"60.wav", "et.wav", "11.wav"}},
        {76, Voice::French, {"60.wav", "16.wav"}},
        {77, Voice::French, {"60.wav", "10.wav", "07.wav"}},
        {80, Voice::French, {"04.wav", "20.wav"}},
        {81, Voice::French, {"04.wav", "20.wav", "01.wav"}},
        {90, Voice::French, {"04.wav", "20.wav", "10.wav"}},
        {17, Voice::English, {"17.wav"}},
        {20, Voice::English, {"20.wav"}},
        {21, Voice::English, {"20.wav", "01.wav"}},
        {75, Voice::English, {"70.wav", "05.wav"}},
        {90, Voice::English, {"90.wav"}},
        {0, Voice::English, {}},
        {91, Voice::French, {}},
    };
    // Each case runs with every top-level file present, so the voice's set is complete and the
    // names come back bare; a failure is labelled with the number.
    for (const auto& c : cases) EXPECT_EQ(Speak(c.n, c.voice, allBut("")), c.files) << c.n;
    // Every file played belongs to the voice's set.
    for (Voice v : {Voice::French, Voice::English}) {
        const Files set = voiceSet(v);
        // Pins the set sizes, 22 files for French and 27 for English, so adding or dropping a file
        // from either set fails here.
        EXPECT_EQ(set.size(), v == Voice::French ? 22u : 27u);
        const std::set<std::string> known(set.begin(), set.end());
        // Every file that voiceFiles names for any number from 1 to 90 must be in voiceSet; a
        // stray name fails with its number and file.
        for (int n = 1; n <= 90; ++n)
            for (const std::string& f : voiceFiles(n, v)) EXPECT_TRUE(known.count(f)) << n << " " << f;
    }
}

// One absent file of a voice's set silences the voice even for numbers that don't use that file.
// French 5 goes silent without et.wav while English 5 still plays, so et.wav is not part of the
// English set; a missing 90.wav silences English 5.
TEST(Announce, AnyMissingFileSilencesTheVoice) {
    EXPECT_TRUE(Speak(5, Voice::French, allBut("et.wav")).empty());
    EXPECT_EQ(Speak(5, Voice::English, allBut("et.wav")), Files{"05.wav"});
    EXPECT_TRUE(Speak(5, Voice::English, allBut("90.wav")).empty());
    // An empty std::function would throw if called, so Speak must return no files for a
    // default-constructed FileExists.
    EXPECT_TRUE(Speak(5, Voice::English, {}).empty());
    // The stored codes are the same names as the shipped sub-folders "Frc/" and "Eng/" used below.
    EXPECT_EQ(voiceFor("Frc"), Voice::French);
    EXPECT_EQ(voiceFor("Eng"), Voice::English);
}

// drumRollFile needs both flags true. With no stored name it falls back to "par defaut.wav"; a
// stored name that FileExists cannot find gives no file rather than the fallback.
TEST(Announce, DrumRollChoice) {
    const FileExists present = [](const std::string& f) { return f == "par defaut.wav" || f == "roulement.wav"; };
    EXPECT_EQ(drumRollFile(true, true, std::nullopt, present), "par defaut.wav");
    EXPECT_EQ(drumRollFile(true, true, std::string("roulement.wav"), present), "roulement.wav");
    EXPECT_FALSE(drumRollFile(true, true, std::string("absent.wav"), present));
    EXPECT_FALSE(drumRollFile(false, true, std::nullopt, present));  // animation off: no drum roll
    EXPECT_FALSE(drumRollFile(true, false, std::nullopt, present));
    // A stored value that names a file elsewhere plays nothing, even when that file exists.
    const FileExists anything = [](const std::string&) { return true; };
    // A parent reference, an absolute Unix or Windows path, a bare ".." and an empty name are all
    // refused, even though `anything` reports every name present.
    for (const char* stored : {"../roulement.wav", "/tmp/x.wav", "C:\\x.wav", "..", ""})
        EXPECT_FALSE(drumRollFile(true, true, std::string(stored), anything)) << stored;

    test::NullSound sound;
    // startDrumRoll returns whether it played. Only the first call plays, so the double holds one
    // entry: a loop of the fallback file joined onto "/S".
    EXPECT_TRUE(startDrumRoll(sound, "/S", true, true, std::nullopt, present));
    EXPECT_FALSE(startDrumRoll(sound, "/S", false, true, std::nullopt, present));
    EXPECT_EQ(sound.played, Files{"loop:" + joinPath("/S", "par defaut.wav")});
}

// The files of a sounds folder, named relative to it ("01.wav", "Frc/01.wav").
using Tree = std::set<std::string>;

// Captures the tree by value, so the predicate stays valid after the temporaries built in the
// cases below are destroyed.
FileExists treeFiles(const Tree& tree) {
    return [tree](const std::string& f) { return tree.count(f) > 0; };
}

// Builds a voice's full set with each name prefixed by folder (e.g. "Frc/01.wav"). Naming a file
// in without leaves that file out, giving an incomplete set.
Tree setOf(Voice v, const std::string& folder = "", const std::string& without = "") {
    Tree s;
    for (const std::string& f : voiceSet(v))
        if (f != without) s.insert(folder + f);
    return s;
}

// Set union, used to lay the shipped sub-folders beside a top-level set; names present in both
// merge.
Tree operator+(Tree a, const Tree& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// voicePrefix returns "" for a complete top-level set, or "Frc/" or "Eng/" for a complete shipped
// set of the asked voice. It returns nullopt when neither set is complete; one missing file rules
// a set out, and another voice's files never count.
TEST(Announce, VoiceFolderPrefersACompleteSetInTheSoundsFolderItself) {
    const std::string sons = joinPath("/p", "Sons");
    const Tree shipped = setOf(Voice::French, "Frc/") + setOf(Voice::English, "Eng/");
    const struct {
        const char* what;
        Tree tree;
        Voice voice;
        std::optional<std::string> prefix;
    } cases[] = {
        {"own French recordings", setOf(Voice::French) + shipped, Voice::French, ""},
        {"own set incomplete", setOf(Voice::French, "", "et.wav") + shipped, Voice::French, "Frc/"},
        {"shipped only", shipped, Voice::English, "Eng/"},
        {"French files do not make an English set", setOf(Voice::French) + shipped, Voice::English, "Eng/"},
        {"the other language's voice is not used", setOf(Voice::French, "Frc/"), Voice::English, std::nullopt},
        {"shipped set damaged", setOf(Voice::French, "Frc/", "16.wav"), Voice::French, std::nullopt},
        {"nothing", {}, Voice::French, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(voicePrefix(c.voice, treeFiles(c.tree)), c.prefix) << c.what;
        // An empty prefix means the sounds folder itself; otherwise the prefix's first three
        // characters, e.g. "Frc" from "Frc/", are joined onto it.
        const std::optional<std::string> folder =
            !c.prefix ? std::nullopt : std::optional(c.prefix->empty() ? sons : joinPath(sons, c.prefix->substr(0, 3)));
        EXPECT_EQ(voiceFolder(sons, c.voice, treeFiles(c.tree)), folder) << c.what;
    }
    // What the window plays comes from the same folder.
    EXPECT_EQ(Speak(71, Voice::French, treeFiles(shipped)), (Files{"Frc/60.wav", "Frc/et.wav", "Frc/11.wav"}));
    EXPECT_EQ(Speak(71, Voice::French, treeFiles(setOf(Voice::French) + shipped)),
              (Files{"60.wav", "et.wav", "11.wav"}));
    // soundsFolder joins "Sons" onto the given base, giving the same path as `sons` above.
    EXPECT_EQ(soundsFolder("/p"), sons);
}

// Records the number of paths as "turn:N" and reports failure, so speakNumber's failure path can
// be observed.
class FailingSound : public test::NullSound {
public:
    bool playInTurn(const std::vector<std::string>& paths) override {
        played.push_back("turn:" + std::to_string(paths.size()));
        return false;
    }
};

// speakNumber joins each chosen file onto the folder the voice resolves to, here sons plus "Frc/".
TEST(Announce, SpeakNumberPlaysTheFilesInTurnAndStopsAllSoundOnAFailure) {
    const std::string sons = joinPath("/p", "Sons");
    const FileExists files = treeFiles(setOf(Voice::French, "Frc/"));
    test::NullSound sound;
    speakNumber(sound, sons, Voice::French, 71, files);
    EXPECT_EQ(sound.played,
              (Files{joinPath(sons, "Frc/60.wav"), joinPath(sons, "Frc/et.wav"), joinPath(sons, "Frc/11.wav")}));

    sound.played.clear();
    // `files` has no English set anywhere and 0 has no files, so neither call reaches the double.
    speakNumber(sound, sons, Voice::English, 71, files);  // no English set anywhere: silence
    speakNumber(sound, sons, Voice::French, 0, files);
    EXPECT_TRUE(sound.played.empty());

    FailingSound failing;
    speakNumber(failing, sons, Voice::French, 21, files);
    // French 21 is 20, et, 01: one playInTurn call with all three paths, then one stop after it
    // returns false.
    EXPECT_EQ(failing.played, (Files{"turn:3", "stop"}));
}

// From this folder the list keeps roulement.wav, abc.wav, par defaut.wav and TAMBOUR.WAV in folder
// order. It drops 01.wav, et.wav, notes.txt and ab.wav.
TEST(Announce, SoundChoiceList) {
    const Files folder = {"01.wav", "roulement.wav", "et.wav",         "notes.txt",
                          "ab.wav", "abc.wav",       "par defaut.wav", "TAMBOUR.WAV"};
    auto c = soundChoiceList(folder, std::nullopt);
    EXPECT_EQ(c.entries, (Files{"roulement.wav", "abc.wav", "par defaut.wav", "TAMBOUR.WAV"}));
    // With no stored choice, "par defaut.wav" at index 2 is selected. A stored name is found at
    // its own index, an unknown one selects 0, and an empty list gives -1.
    EXPECT_EQ(c.selected, 2);
    EXPECT_EQ(soundChoiceList(folder, std::string("TAMBOUR.WAV")).selected, 3);
    EXPECT_EQ(soundChoiceList(folder, std::string("gone.wav")).selected, 0);
    EXPECT_EQ(soundChoiceList({"01.wav"}, std::nullopt).selected, -1);
}

// The English set and roulement.wav are written at the top level, so English 42 speaks bare names
// while French stays silent until the complete Frc/ set is written.
TEST(Announce, SoundsFolderOnDisk) {
    test::TempDir dir;
    for (const std::string& f : voiceSet(Voice::English)) test::writeBytes(dir.file(f), {'R'});
    test::writeBytes(dir.file("roulement.wav"), {'R'});
    EXPECT_EQ(Speak(42, Voice::English, filesIn(dir.path())), (Files{"40.wav", "02.wav"}));
    EXPECT_TRUE(Speak(42, Voice::French, filesIn(dir.path())).empty());
    // The shipped French voice in its sub-folder, found through the same check.
    std::filesystem::create_directories(pathFromUtf8(shippedVoiceFolder(dir.path(), Voice::French)));
    for (const std::string& f : voiceSet(Voice::French)) test::writeBytes(dir.file("Frc/" + f), {'R'});
    EXPECT_EQ(Speak(42, Voice::French, filesIn(dir.path())), (Files{"Frc/40.wav", "Frc/02.wav"}));
    EXPECT_EQ(voiceFolder(dir.path(), Voice::French), shippedVoiceFolder(dir.path(), Voice::French));
    // Only roulement.wav is offered as a choice; the English voice files beside it are left out.
    EXPECT_EQ(soundChoiceList(folderFileNames(dir.path()), std::nullopt).entries, Files{"roulement.wav"});
    // A folder that doesn't exist yields an empty list.
    EXPECT_TRUE(folderFileNames(dir.file("missing")).empty());
}

}  // namespace
}  // namespace qv::draw
