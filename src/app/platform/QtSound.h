#pragma once
// WAV playback through the Qt audio output: the drum roll looped in the background, spoken numbers
// played synchronously. No audio device, a missing file or a damaged one give silence, never an
// error shown, a crash or a wait longer than the sound itself.
#include <QAudioFormat>
#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Sound.h"

class QAudioSink;
class QIODevice;

namespace qv {

// A WAV file read whole: the format of its samples and the samples (whole frames only).
struct WavClip {
    QAudioFormat format;
    QByteArray pcm;
    qint64 durationMs() const;
};

// Reads a RIFF WAVE file of PCM samples: 8, 16, 24 or 32 bits, or 32-bit floats, 1 to 8 channels
// (24-bit samples are widened to 32 bits). Nothing for any other file, a damaged one, one without
// samples or one over 64 MB. A data chunk that claims more than the file holds keeps the whole
// frames present, as players commonly do.
std::optional<WavClip> readWav(const QByteArray& bytes);
std::optional<WavClip> loadWav(const QString& path);

class QtSound final : public Sound {
public:
    QtSound();
    ~QtSound() override;
    void loop(const std::string& path) override;
    void stop() override;
    void playToEnd(const std::string& path) override;
    bool hasOutput() const override;
    // The files are read first; runs of files in the same format are played as one sound, so that
    // the words of a number follow each other without gaps.
    bool playInTurn(const std::vector<std::string>& paths) override;

private:
    bool playOnce(const WavClip& clip);

    std::unique_ptr<QIODevice> loopSource_;
    std::unique_ptr<QAudioSink> loopSink_;
    bool playing_ = false;
};

}  // namespace qv
