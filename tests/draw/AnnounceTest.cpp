#include "draw/Announce.h"

#include <gtest/gtest.h>

#include <set>

#include "support/GameBuilder.h"

namespace qv::draw {
namespace {

using Files = std::vector<std::string>;

FileExists allBut(std::string missing) {
    return [missing](const std::string& f) { return f != missing; };
}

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
    for (const auto& c : cases) EXPECT_EQ(Speak(c.n, c.voice, allBut("")), c.files) << c.n;
    // Every file played belongs to the voice's set.
    for (Voice v : {Voice::French, Voice::English}) {
        const Files set = voiceSet(v);
        EXPECT_EQ(set.size(), v == Voice::French ? 22u : 27u);
        const std::set<std::string> known(set.begin(), set.end());
        for (int n = 1; n <= 90; ++n)
            for (const std::string& f : voiceFiles(n, v)) EXPECT_TRUE(known.count(f)) << n << " " << f;
    }
}

TEST(Announce, AnyMissingFileSilencesTheVoice) {
    EXPECT_TRUE(Speak(5, Voice::French, allBut("et.wav")).empty());
    EXPECT_EQ(Speak(5, Voice::English, allBut("et.wav")), Files{"05.wav"});
    EXPECT_TRUE(Speak(5, Voice::English, allBut("90.wav")).empty());
    EXPECT_TRUE(Speak(5, Voice::English, {}).empty());
    EXPECT_EQ(voiceFor("Frc"), Voice::French);
    EXPECT_EQ(voiceFor("Eng"), Voice::English);
}

TEST(Announce, DrumRollChoice) {
    const FileExists present = [](const std::string& f) { return f == "par defaut.wav" || f == "roulement.wav"; };
    EXPECT_EQ(drumRollFile(true, true, std::nullopt, present), "par defaut.wav");
    EXPECT_EQ(drumRollFile(true, true, std::string("roulement.wav"), present), "roulement.wav");
    EXPECT_FALSE(drumRollFile(true, true, std::string("absent.wav"), present));
    EXPECT_FALSE(drumRollFile(false, true, std::nullopt, present));  // animation off: no drum roll
    EXPECT_FALSE(drumRollFile(true, false, std::nullopt, present));
}

TEST(Announce, SoundChoiceList) {
    const Files folder = {"01.wav", "roulement.wav", "et.wav",         "notes.txt",
                          "ab.wav", "abc.wav",       "par defaut.wav", "TAMBOUR.WAV"};
    auto c = soundChoiceList(folder, std::nullopt);
    EXPECT_EQ(c.entries, (Files{"roulement.wav", "abc.wav", "par defaut.wav", "TAMBOUR.WAV"}));
    EXPECT_EQ(c.selected, 2);
    EXPECT_EQ(soundChoiceList(folder, std::string("TAMBOUR.WAV")).selected, 3);
    EXPECT_EQ(soundChoiceList(folder, std::string("gone.wav")).selected, 0);
    EXPECT_EQ(soundChoiceList({"01.wav"}, std::nullopt).selected, -1);
}

TEST(Announce, SoundsFolderOnDisk) {
    test::TempDir dir;
    for (const std::string& f : voiceSet(Voice::English)) test::writeBytes(dir.file(f), {'R'});
    test::writeBytes(dir.file("roulement.wav"), {'R'});
    EXPECT_EQ(Speak(42, Voice::English, filesIn(dir.path())), (Files{"40.wav", "02.wav"}));
    EXPECT_TRUE(Speak(42, Voice::French, filesIn(dir.path())).empty());
    EXPECT_EQ(soundChoiceList(folderFileNames(dir.path()), std::nullopt).entries, Files{"roulement.wav"});
    EXPECT_TRUE(folderFileNames(dir.file("missing")).empty());
}

}  // namespace
}  // namespace qv::draw
