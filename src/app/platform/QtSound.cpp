/*
 * Plays WAV sounds through Qt Multimedia. readWav parses a RIFF/WAVE file into raw samples and a
 * QAudioFormat. loop plays one clip endlessly in the background through members that outlive the
 * call. playInTurn plays clips one after another, waiting in a local event loop until each has
 * been heard. A running loop is stopped before any sound is played in turn, and playing_ refuses a
 * second playInTurn while one is waiting.
 */
#include "app/platform/QtSound.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace qv {
namespace {

// Checked against the file size before reading and against the byte array in readWav.
constexpr qint64 kMaxWavBytes = 64LL * 1024 * 1024;
// After a sound has had its full length, the output is given this long for the last samples still
// in the device's buffer, and at most kGraceMs more before the wait is given up as a failure.
constexpr qint64 kTailMs = 60;
constexpr qint64 kGraceMs = 1500;

// Reads byte by byte, so parsing depends neither on the host's byte order nor on alignment.
quint32 le32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint32(u[0]) | (quint32(u[1]) << 8) | (quint32(u[2]) << 16) | (quint32(u[3]) << 24);
}

quint16 le16(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return static_cast<quint16>(u[0] | (u[1] << 8));
}

// Endless reading of the same samples, for the drum roll.
class LoopingSource final : public QIODevice {
public:
    explicit LoopingSource(QByteArray pcm) : pcm_(std::move(pcm)) {}
    bool isSequential() const override { return true; }
    // Reports the whole clip as available, so the sink always finds data to pull.
    qint64 bytesAvailable() const override { return pcm_.size() + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        if (pcm_.isEmpty()) return 0;
        qint64 done = 0;
        while (done < maxSize) {
            // Copies up to the clip's end, then wraps: a 1000-byte clip at pos 900 asked for 300
            // bytes copies 100, then 200, and leaves pos at 200.
            const qint64 n = std::min<qint64>(maxSize - done, pcm_.size() - pos_);
            std::memcpy(data + done, pcm_.constData() + pos_, static_cast<std::size_t>(n));
            done += n;
            pos_ = (pos_ + n) % pcm_.size();
        }
        return done;
    }
    // The source is read-only; every write fails.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray pcm_;
    qint64 pos_ = 0;
};

}  // namespace

qint64 WavClip::durationMs() const {
    // Bytes per second is frame size times rate: 16-bit stereo at 44100 Hz gives 4 × 44100 =
    // 176400, so 352800 bytes last 2000 ms.
    const qint64 bytesPerSecond = qint64(format.bytesPerFrame()) * format.sampleRate();
    if (bytesPerSecond <= 0) return 0;
    return pcm.size() * 1000 / bytesPerSecond;
}

std::optional<WavClip> readWav(const QByteArray& bytes) {
    if (bytes.size() < 12 || bytes.size() > kMaxWavBytes) return std::nullopt;
    const char* b = bytes.constData();
    if (std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) return std::nullopt;

    const qint64 size = bytes.size();
    const char* fmt = nullptr;
    qint64 fmtSize = 0, dataAt = -1, dataSize = 0;
    // Walks the chunks after the 12-byte header. Only the first fmt chunk and the first data chunk
    // are kept; any other chunk is skipped.
    for (qint64 at = 12; at + 8 <= size;) {
        const qint64 chunkSize = le32(b + at + 4);
        const qint64 body = at + 8;
        if (std::memcmp(b + at, "fmt ", 4) == 0 && !fmt) {
            // The fmt chunk must fit entirely in the file, whereas a short data chunk is accepted.
            if (body + chunkSize > size) return std::nullopt;
            fmt = b + body;
            fmtSize = chunkSize;
        } else if (std::memcmp(b + at, "data", 4) == 0 && dataAt < 0) {
            dataAt = body;
            // Writers that stream leave 0 or 0xFFFFFFFF; a cut file holds less than announced.
            dataSize = chunkSize == 0 || chunkSize > size - body ? size - body : chunkSize;
        }
        // An odd-sized chunk is followed by one pad byte, e.g. a 7-byte chunk at 12 moves the
        // cursor to 12 + 8 + 7 + 1 = 28.
        at = body + chunkSize + (chunkSize & 1);
    }
    if (!fmt || fmtSize < 16 || dataAt < 0) return std::nullopt;

    quint16 tag = le16(fmt);
    const int channels = le16(fmt + 2);
    const int rate = static_cast<int>(le32(fmt + 4));
    const int blockAlign = le16(fmt + 12);
    const int bits = le16(fmt + 14);
    if (tag == 0xFFFE) {  // WAVE_FORMAT_EXTENSIBLE: the sub-format's first two bytes are the tag
        if (fmtSize < 40) return std::nullopt;
        tag = le16(fmt + 24);
    }
    if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000) return std::nullopt;
    // blockAlign must match the channel and bit counts exactly, e.g. 2 channels × 16 bits / 8 = 4.
    if (blockAlign != channels * bits / 8) return std::nullopt;

    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(channels);
    // Qt has no 24-bit sample format, so 24-bit data is played as Int32 after the widening below.
    if (tag == 1 && bits == 8)
        format.setSampleFormat(QAudioFormat::UInt8);
    else if (tag == 1 && bits == 16)
        format.setSampleFormat(QAudioFormat::Int16);
    else if (tag == 1 && (bits == 24 || bits == 32))
        format.setSampleFormat(QAudioFormat::Int32);
    else if (tag == 3 && bits == 32)
        format.setSampleFormat(QAudioFormat::Float);
    else
        return std::nullopt;

    // Only 8, 16, 24 and 32 bits pass the checks above, so blockAlign is non-zero here. A trailing
    // partial frame is dropped, e.g. 1001 bytes at blockAlign 4 give 250 frames.
    const qint64 frames = dataSize / blockAlign;
    if (frames <= 0) return std::nullopt;
    WavClip clip;
    clip.format = format;
    // Each 3-byte little-endian sample goes into the top three bytes of a 4-byte one with a zero
    // low byte, which keeps its sign and scales it to the 32-bit range.
    if (bits == 24) {
        const qint64 samples = frames * channels;
        clip.pcm.resize(samples * 4);
        const char* in = b + dataAt;
        char* out = clip.pcm.data();
        for (qint64 i = 0; i < samples; ++i, in += 3, out += 4) {
            out[0] = 0;
            out[1] = in[0];
            out[2] = in[1];
            out[3] = in[2];
        }
    } else {
        // Only whole frames are copied, so the clip's length matches its frame count.
        clip.pcm = QByteArray(b + dataAt, frames * blockAlign);
    }
    return clip;
}

std::optional<WavClip> loadWav(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    // The size is checked before readAll, so an oversized file is never loaded into memory.
    if (f.size() > kMaxWavBytes) return std::nullopt;
    return readWav(f.readAll());
}

QtSound::QtSound() = default;

bool QtSound::hasOutput() const {
    return !QMediaDevices::audioOutputs().isEmpty();
}

QtSound::~QtSound() {
    stop();
}

void QtSound::loop(const std::string& path) {
    // Any earlier loop is stopped first, so at most one loop plays.
    stop();
    std::optional<WavClip> clip = loadWav(QString::fromStdString(path));
    if (!clip) return;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return;
    // The source and sink are members because the sink keeps reading after this call returns; stop
    // releases them.
    loopSource_ = std::make_unique<LoopingSource>(std::move(clip->pcm));
    loopSource_->open(QIODevice::ReadOnly);
    loopSink_ = std::make_unique<QAudioSink>(device, clip->format);
    loopSink_->start(loopSource_.get());
    // If the start fails, everything is released at once, so no half-started output is kept.
    if (loopSink_->error() != QAudio::NoError || loopSink_->state() == QAudio::StoppedState) stop();
}

void QtSound::stop() {
    if (loopSink_) loopSink_->stop();
    loopSink_.reset();
    loopSource_.reset();
}

void QtSound::playToEnd(const std::string& path) {
    playInTurn({path});
}

bool QtSound::playInTurn(const std::vector<std::string>& paths) {
    stop();
    // Not twice at once (a timer firing while a number is being said).
    if (playing_) return false;
    std::vector<WavClip> clips;
    for (const std::string& p : paths) {
        std::optional<WavClip> clip = loadWav(QString::fromStdString(p));
        if (!clip) return false;
        // Consecutive clips of the same format are joined into one buffer, so they play through
        // one sink without a restart between them.
        if (!clips.empty() && clips.back().format == clip->format)
            clips.back().pcm += clip->pcm;
        else
            clips.push_back(std::move(*clip));
    }
    playing_ = true;
    bool ok = true;
    for (const WavClip& clip : clips)
        if (!(ok = playOnce(clip))) break;
    playing_ = false;
    if (!ok) stop();
    return ok;
}

// Plays one sound and returns when it has been heard: the output has taken every sample and the
// sound's own length has passed. User input waits meanwhile (the window is held while a number is
// said); the window still repaints.
bool QtSound::playOnce(const WavClip& clip) {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return false;
    // Copied because QBuffer needs a non-const array. The copy, the buffer and the sink all live
    // in this frame, which lasts until the local loop ends.
    QByteArray pcm = clip.pcm;
    QBuffer buffer(&pcm);
    buffer.open(QIODevice::ReadOnly);
    QAudioSink sink(device, clip.format);
    sink.start(&buffer);
    if (sink.error() != QAudio::NoError || sink.state() == QAudio::StoppedState) {
        sink.stop();
        return false;
    }
    const qint64 length = clip.durationMs();
    bool heard = false;
    QElapsedTimer elapsed;
    elapsed.start();
    QEventLoop wait;
    QTimer poll;
    // The state is checked every 10 ms.
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, &wait, [&] {
        const qint64 t = elapsed.elapsed();
        // Every sample handed over (the output goes idle, or at least has read everything) and the
        // sound's own length passed.
        const bool taken = sink.state() == QAudio::IdleState || buffer.atEnd();
        if (sink.state() == QAudio::StoppedState) {
            // When the output stops by itself, the sound counts as heard only if all data was
            // read, no error was raised and the full length has passed.
            heard = buffer.atEnd() && sink.error() == QAudio::NoError && t >= length;
            wait.quit();
        } else if (taken && t >= length + kTailMs) {
            heard = true;
            wait.quit();
        } else if (t >= length + kTailMs + kGraceMs) {
            wait.quit();  // the output stalled
        }
    });
    poll.start();
    // Clicks and keys stay queued until the sound ends, while timers and repaints still run.
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    // Stopped here as well, so an output given up after the grace time no longer reads the buffer.
    sink.stop();
    return heard;
}

}  // namespace qv
