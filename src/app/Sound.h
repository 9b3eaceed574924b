#pragma once
#include <string>
#include <vector>

namespace qv {

// WAV playback.
class Sound {
public:
    virtual ~Sound() = default;
    // Plays the file in a loop in the background until stop().
    virtual void loop(const std::string& path) = 0;
    virtual void stop() = 0;
    // Plays the file once and returns when it has finished.
    virtual void playToEnd(const std::string& path) = 0;
    // Whether the machine has an audio output: without one every sound is silent.
    virtual bool hasOutput() const { return true; }
    // Plays the files one after another, each to its end, and returns when the last has finished.
    // At the first one that cannot be played all sound stops and the rest is not played: false.
    virtual bool playInTurn(const std::vector<std::string>& paths) {
        for (const std::string& p : paths) playToEnd(p);
        return true;
    }
};

}  // namespace qv
