#pragma once
#include "app/Pump.h"

namespace qv {

class Messages;
class SettingsStore;
class Shell;
class Clock;
class RandomSource;
class Sound;
class FileDialogs;

// The platform services a window is handed when it is created.
struct Services {
    Messages& messages;
    SettingsStore& settings;
    Shell& shell;
    Clock& clock;
    RandomSource& random;
    Sound& sound;
    FileDialogs& files;
    PumpEvents pumpEvents;
};

}  // namespace qv
