#pragma once
// Creation of an automatic game: header, random cards and, for 90-ball games, 200 strips of six.
#include <functional>
#include <string>

#include "app/Edition.h"
#include "app/Pump.h"
#include "data/CardRecord.h"
#include "data/RawFile.h"
#include "generate/CardGenerator.h"
#include "generate/CardsMade.h"

namespace qv {

class Clock;
class RandomSource;
class NewGameFile;

// What a creation run reports while it works. Every member may be left empty.
struct CreationFeedback {
    std::function<void(int)> setMaximum;   // the gauge's maximum: the card count, then the strip count
    std::function<void(int)> setProgress;  // the gauge's position: the card or strip just made
    PumpEvents pumpEvents;                 // called once per card and once per strip
};

// Outcome of the checks made before a run.
enum class NewGameCheck { Ok, EmptyName, NoCardsFolder, NameTaken, BadMaximum };

// The cards folder of the creation windows: <local application data>/Quilvane/Cartes; empty when
// the local application-data folder is unknown.
std::string creationCardsFolder(const std::string& localAppData);

// Checks a typed name and maximum before a run, in the window's order: blank name, missing cards
// folder, a game file of the same cleaned name, a maximum below 1000. On Ok, fileName receives the
// cleaned name with ".dat".
NewGameCheck checkNewAutomaticGame(const std::string& cardsFolder, const std::string& typedName, int maximum,
                                   std::string& fileName);

// Strips per 90-ball automatic game.
constexpr int kStripCount = 200;

// One creation run: the cards already made, the generator and the creation date, shared by the
// random cards and the strips of the run.
class AutoGameRun {
public:
    AutoGameRun(RandomSource& random, const std::string& creationDate, const Edition& edition,
                const CreationFeedback& feedback);

    // The record of a 90-ball game at position i (0 = the game header) for maximum m.
    CardRecord GenerePersonneAlea(int i, int m);
    // The record of a 75-ball game at position i (0 = the game header) for maximum m.
    CardRecord GenerePersonneAleaBB(int i, int m);
    // Records 0 to m of a 90-ball game, with progress.
    void CreaCarte(int m, NewGameFile& out);
    // The 200 strips of six after the records already in out, with progress.
    void WriteToBase(NewGameFile& out);
    // Records 0 to m of a 75-ball game, with progress.
    void CreaCarteBB(int m, NewGameFile& out);

    CardsMade& cardsMade() { return made_; }
    CardGenerator& generator() { return generator_; }

private:
    CardsMade made_;
    CardGenerator generator_;
    std::string date_;
    Edition edition_;
    CreationFeedback feedback_;
};

// Writes the complete automatic game <cardsFolder>/<fileName> for the edition: 75-ball cards for
// the US edition, otherwise 90-ball cards followed by the strips. The game is written to a temporary
// file of the cards folder and takes its name only once complete; on failure the temporary file is
// removed, nothing is left under the game's name, and an IoError is thrown. The random source is
// seeded once at the start of the run.
void createAutomaticGame(const std::string& cardsFolder, const std::string& fileName, int maximum,
                         const Edition& edition, RandomSource& random, Clock& clock, const CreationFeedback& feedback,
                         const FileOpener& opener = {});

}  // namespace qv
