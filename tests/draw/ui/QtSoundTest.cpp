// The Qt sound service on real (tiny, generated) WAV files. The machines that run the tests have no
// audio device: there the service must stay silent and return at once.
#include "app/platform/QtSound.h"

#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QMediaDevices>
#include <cstdint>
#include <string>
#include <vector>

#include "app/Paths.h"
#include "draw/Announce.h"
#include "support/GameBuilder.h"

namespace qv {
namespace {

void put16(std::string& s, unsigned v) {
    s += char(v & 0xFF);
    s += char((v >> 8) & 0xFF);
}
void put32(std::string& s, std::uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

struct Wav {
    unsigned tag = 1, channels = 1, rate = 16000, bits = 16;
    std::string samples = std::string(3200, '\x01');  // 0.1 s of 16-bit mono
    std::string before;                               // chunks put before "fmt "
    bool dataFirst = false;
    std::int64_t claimed = -1;  // data size written in the header; -1: the true size

    QByteArray bytes() const {
        std::string fmt;
        put16(fmt, tag);
        put16(fmt, channels);
        put32(fmt, rate);
        put32(fmt, rate * channels * bits / 8);
        put16(fmt, channels * bits / 8);
        put16(fmt, bits);
        std::string fmtChunk = "fmt ";
        put32(fmtChunk, static_cast<std::uint32_t>(fmt.size()));
        fmtChunk += fmt;
        std::string data = "data";
        put32(data, static_cast<std::uint32_t>(claimed >= 0 ? claimed : static_cast<std::int64_t>(samples.size())));
        data += samples;
        std::string body = "WAVE" + before + (dataFirst ? data + fmtChunk : fmtChunk + data);
        std::string out = "RIFF";
        put32(out, static_cast<std::uint32_t>(body.size()));
        out += body;
        return QByteArray(out.data(), static_cast<qsizetype>(out.size()));
    }
};

TEST(QtSound, ReadsThePcmFormatsAndKeepsWholeFrames) {
    Wav plain;
    Wav eight;
    eight.bits = 8, eight.samples = std::string(1600, '\x80');
    Wav stereo24;
    stereo24.channels = 2, stereo24.bits = 24, stereo24.rate = 8000, stereo24.samples = std::string(6 * 800, '\x02');
    Wav floats;
    floats.tag = 3, floats.bits = 32, floats.samples = std::string(4 * 1600, '\0');
    Wav extra;  // a list chunk of odd size before the format, data before the format
    extra.before = std::string("LIST\x03\0\0\0abc\0", 12), extra.dataFirst = true;
    Wav cut;  // claims more than it holds, and ends inside a frame
    cut.claimed = 100000, cut.samples = std::string(3201, '\x01');
    Wav streamed;  // size left at 0 by a writer that streams
    streamed.claimed = 0;

    const struct {
        const char* what;
        Wav wav;
        QAudioFormat::SampleFormat sampleFormat;
        qsizetype pcmBytes;
        qint64 ms;
    } cases[] = {
        {"16-bit mono", plain, QAudioFormat::Int16, 3200, 100},
        {"8-bit", eight, QAudioFormat::UInt8, 1600, 100},
        {"24-bit stereo widened to 32", stereo24, QAudioFormat::Int32, 8 * 800, 100},
        {"float", floats, QAudioFormat::Float, 4 * 1600, 100},
        {"other chunks, any order", extra, QAudioFormat::Int16, 3200, 100},
        {"cut file", cut, QAudioFormat::Int16, 3200, 100},
        {"streamed size", streamed, QAudioFormat::Int16, 3200, 100},
    };
    for (const auto& c : cases) {
        const std::optional<WavClip> clip = readWav(c.wav.bytes());
        ASSERT_TRUE(clip) << c.what;
        EXPECT_EQ(clip->format.sampleFormat(), c.sampleFormat) << c.what;
        EXPECT_EQ(clip->format.channelCount(), static_cast<int>(c.wav.channels)) << c.what;
        EXPECT_EQ(clip->pcm.size(), c.pcmBytes) << c.what;
        EXPECT_EQ(clip->durationMs(), c.ms) << c.what;
    }
    // 24-bit samples keep their value in the upper three bytes.
    Wav one24;
    one24.bits = 24, one24.samples = std::string("\x11\x22\x33", 3);
    EXPECT_EQ(readWav(one24.bytes())->pcm, QByteArray("\x00\x11\x22\x33", 4));
}

TEST(QtSound, RefusesWhatIsNotAPlayableWav) {
    Wav adpcm;
    adpcm.tag = 2;
    Wav noChannel;
    noChannel.channels = 0;
    Wav odd;
    odd.bits = 12;
    Wav empty;
    empty.samples.clear();
    Wav floats16;
    floats16.tag = 3;
    const QByteArray good = Wav{}.bytes();
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"nothing", QByteArray()},
        {"text", QByteArray("just some text, not a sound at all")},
        {"header only", good.left(12)},
        {"cut inside the format", good.left(30)},
        {"no data chunk", good.left(36)},
        {"compressed", adpcm.bytes()},
        {"no channel", noChannel.bytes()},
        {"12 bits", odd.bytes()},
        {"no samples", empty.bytes()},
        {"16-bit floats", floats16.bytes()},
        {"RIFF but not WAVE", QByteArray(good).replace(8, 4, "AVI ")},
    };
    for (const auto& [what, bytes] : cases) EXPECT_FALSE(readWav(bytes)) << what;
    // Random bytes after a valid RIFF header never crash the reader.
    QByteArray noise = good.left(12);
    std::uint32_t x = 12345;
    for (int i = 0; i < 4000; ++i) noise += char((x = x * 1103515245u + 12345u) >> 24);
    for (int cut = 12; cut < noise.size(); cut += 97) readWav(noise.left(cut));
}

// Whatever the machine has, missing and damaged files are silence, and nothing waits for ever.
TEST(QtSound, MissingOrDamagedFilesAreSilence) {
    test::TempDir dir;
    test::writeBytes(dir.file("ok.wav"), [] {
        const QByteArray b = Wav{}.bytes();
        return std::vector<std::uint8_t>(b.begin(), b.end());
    }());
    test::writeBytes(dir.file("bad.wav"), {'R', 'I', 'F', 'F', 0, 0});
    const bool device = !QMediaDevices::defaultAudioOutput().isNull();

    QtSound sound;
    EXPECT_FALSE(sound.playInTurn({dir.file("ok.wav"), dir.file("missing.wav")}));
    EXPECT_FALSE(sound.playInTurn({dir.file("bad.wav")}));
    EXPECT_EQ(sound.playInTurn({dir.file("ok.wav"), dir.file("ok.wav")}), device);
    sound.playToEnd(dir.file("missing.wav"));
    sound.loop(dir.file("bad.wav"));
    sound.loop(dir.file("ok.wav"));
    sound.loop(dir.file("ok.wav"));  // a second loop replaces the first
    sound.stop();
    sound.stop();
    sound.loop(dir.file("ok.wav"));  // still looping when the service goes away
}

// The voices shipped with the program are playable WAV files: small, mono, 16-bit.
TEST(QtSound, ShippedSoundsAreSmallPlayableWavFiles) {
    const std::string sons = joinPath(QV_SOURCE_DIR, "resources/Sons");
    const std::optional<WavClip> roll = loadWav(QString::fromStdString(joinPath(sons, draw::kDefaultDrumRoll)));
    ASSERT_TRUE(roll);
    EXPECT_GE(roll->durationMs(), 500);
    for (draw::Voice v : {draw::Voice::French, draw::Voice::English}) {
        const std::string folder = draw::shippedVoiceFolder(sons, v);
        EXPECT_EQ(draw::voiceFolder(sons, v), folder);
        for (const std::string& f : draw::voiceSet(v)) {
            const std::optional<WavClip> clip = loadWav(QString::fromStdString(joinPath(folder, f)));
            ASSERT_TRUE(clip) << folder << " " << f;
            EXPECT_EQ(clip->format.channelCount(), 1) << f;
            EXPECT_EQ(clip->format.sampleFormat(), QAudioFormat::Int16) << f;
            EXPECT_LE(clip->format.sampleRate(), 22050) << f;
            // Trimmed: a word, not a word wrapped in silence.
            EXPECT_GE(clip->durationMs(), 150) << f;
            EXPECT_LE(clip->durationMs(), 1200) << f;
        }
    }
}

}  // namespace
}  // namespace qv
