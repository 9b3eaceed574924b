#pragma once
#include <string>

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
};

}  // namespace qv
