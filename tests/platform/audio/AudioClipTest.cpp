// Decoding sounds: the generated content files, an Ogg Vorbis fixture, every
// WAV sample layout we accept, and clear errors for files we do not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/app/ContentFolder.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/FileRead.h"
#include "platform/core/Log.h"

using namespace platform;

namespace {

// A WAV file in memory: format tag, channels, rate, bits, then raw sample bytes.
std::vector<uint8_t> Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                         const std::vector<uint8_t>& data, int32_t blockAlign = -1) {
    std::vector<uint8_t> b;
    // WAV numbers are little-endian, so the low byte goes first: 44100 (0xAC44) becomes 44 AC 00
    // 00.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(t[i]));
    };
    // A negative blockAlign means the usual size, channels * bits / 8, so 16-bit stereo gives 4.
    // The division drops fractions: 12-bit mono would give 1 and 4-bit mono 0, which is why those
    // cases pass their own value.
    const uint16_t align = blockAlign >= 0 ? uint16_t(blockAlign) : uint16_t(channels * bits / 8);
    tag("RIFF");
    u32(uint32_t(4 + 8 + 16 + 8 + data.size()));
    tag("WAVE");
    tag("LIST");  // an unknown chunk of odd size, padded, is skipped
    u32(3);
    b.insert(b.end(), {'a', 'b', 'c', 0});
    tag("fmt ");
    u32(16);
    u16(format);
    u16(channels);
    u32(rate);
    // Bytes per second, which follows from the block size, so an overridden blockAlign changes it
    // as well.
    u32(rate * align);
    u16(align);
    u16(bits);
    tag("data");
    u32(uint32_t(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// Copies each float as it lies in memory, which matches the WAV layout on a little-endian machine.
std::vector<uint8_t> FloatBytes(std::initializer_list<float> values) {
    std::vector<uint8_t> out;
    for (float f : values) {
        uint8_t raw[4];
        std::memcpy(raw, &f, 4);
        out.insert(out.end(), raw, raw + 4);
    }
    return out;
}

TEST(AudioClipDecoding, WavSampleLayoutsBecomeSixteenBit) {
    // Expected values: 8-bit samples are unsigned around 0x80, so 0xFF gives 127 * 256 = 32512.
    // Wider integers keep their top 16 bits, so 0x123456 becomes 0x1234. Floats are scaled by
    // 32767 and rounded, so 0.5 gives 16384, and 2.0 is clamped to 32767.
    const struct {
        const char* what;
        std::vector<uint8_t> file;
        int32_t channels;
        std::vector<int16_t> samples;
    } cases[] = {
        {"8-bit", Wav(1, 1, 8000, 8, {0x80, 0xFF, 0x00}), 1, {0, 32512, -32768}},
        {"16-bit stereo", Wav(1, 2, 44100, 16, {0x2E, 0xFB, 0xD2, 0x04}), 2, {-1234, 1234}},
        {"24-bit", Wav(1, 1, 48000, 24, {0x56, 0x34, 0x12}), 1, {0x1234}},
        {"32-bit", Wav(1, 1, 48000, 32, {0x00, 0x00, 0x00, 0x80}), 1, {-32768}},
        {"float", Wav(3, 1, 22050, 32, FloatBytes({0.5f, -1.0f, 2.0f})), 1, {16384, -32767, 32767}},
    };
    for (auto& c : cases) {
        std::string error;
        auto clip = AudioClip::Decode(c.file, error);
        // An assertion rather than an expectation, because the lines below dereference the clip.
        ASSERT_TRUE(clip) << c.what << ": " << error;
        EXPECT_EQ(clip->channels(), c.channels) << c.what;
        EXPECT_EQ(clip->samples(), c.samples) << c.what;
    }
}

TEST(AudioClipDecoding, BadFilesSayWhatIsWrong) {
    std::vector<uint8_t> truncated = Wav(1, 1, 8000, 16, {1, 2, 3, 4});
    // The header still announces 4 data bytes while only 2 are left.
    truncated.resize(truncated.size() - 2);
    std::vector<uint8_t> noData = Wav(1, 1, 8000, 16, {});
    // With no samples, the last 8 bytes are just the chunk's tag and its size.
    noData.resize(noData.size() - 8);  // drop the empty data chunk's header
    // The opening "OggS" is enough to be taken for an Ogg file, so the error comes from the
    // decoding step and not from the check of the file type.
    const std::string junkOgg = "OggS and then nothing a decoder could use";
    // The messages are compared whole, so a change of wording in the decoder has to be made here
    // too. Each file is meant to fail for one reason only; the surround case, for example, holds
    // 12 bytes, exactly one frame of six 16-bit samples.
    const struct {
        const char* what;
        std::vector<uint8_t> file;
        const char* error;
    } cases[] = {
        {"empty", {}, "neither a WAV nor an Ogg file"},
        {"text", {'h', 'e', 'l', 'l', 'o'}, "neither a WAV nor an Ogg file"},
        {"RIFF but not WAVE",
         {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '},
         "not a RIFF WAVE file"},
        {"truncated", truncated, "the 'data' chunk runs past the end of the file"},
        {"no data", noData, "the file has no data chunk"},
        {"ADPCM", Wav(2, 1, 8000, 4, {0, 0}, 1), "sample format 2 is not PCM or float"},
        {"surround", Wav(1, 6, 8000, 16, std::vector<uint8_t>(12)),
         "6 channels; only mono and stereo are played"},
        {"12-bit", Wav(1, 1, 8000, 12, {0, 0}, 2), "12-bit PCM samples are not supported"},
        {"no rate", Wav(1, 1, 0, 16, {0, 0}), "sample rate 0 is out of range"},
        {"bad block size", Wav(1, 2, 8000, 16, {0, 0, 0, 0}, 3),
         "block size 3 does not match 2 channels of 16 bits"},
        {"junk Ogg", std::vector<uint8_t>(junkOgg.begin(), junkOgg.end()),
         "not a readable Ogg Vorbis stream"},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_EQ(AudioClip::Decode(c.file, error), nullptr) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
}

TEST(AudioClipDecoding, OggVorbisFixture) {
    // tests/data/audio/tone_stereo.ogg: half a second of 440 Hz left and 660 Hz
    // right at 22050 Hz, encoded with oggenc -q 0.
    std::string error;
    auto clip = AudioClip::FromFile(HORSE_SOURCE_DIR "/tests/data/audio/tone_stereo.ogg", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
    // The clip takes its name from the file name, without folder or extension.
    EXPECT_EQ(clip->name(), "tone_stereo");
    // The left channel crosses zero about 440 times a second, the right about 660.
    int32_t crossings[2] = {0, 0};
    // Starts at 1 because each frame is compared with the one before. Samples are interleaved, so
    // channel ch of frame f is at f * 2 + ch, and a change of sign between neighbours counts as a
    // crossing.
    for (size_t f = 1; f < clip->frames(); ++f)
        for (int ch = 0; ch < 2; ++ch)
            if ((clip->samples()[(f - 1) * 2 + size_t(ch)] < 0) !=
                (clip->samples()[f * 2 + size_t(ch)] < 0))
                ++crossings[ch];
    // A full wave changes sign twice, hence the division by 2: 440 crossings in half a second are
    // 440 / 0.5 / 2 = 440 Hz. Checking each side separately also catches swapped channels.
    EXPECT_NEAR(crossings[0] / clip->length() / 2, 440, 20);
    EXPECT_NEAR(crossings[1] / clip->length() / 2, 660, 20);
}

TEST(AudioClipDecoding, ADamagedOggFileIsAnErrorNotACrash) {
    // tests/data/audio/damaged.ogg: the fixture above with bytes changed by a
    // fuzzer; the decoder library itself crashes on it.
    std::string error;
    EXPECT_EQ(AudioClip::FromFile(HORSE_SOURCE_DIR "/tests/data/audio/damaged.ogg", error),
              nullptr);
    EXPECT_NE(error.find("damaged.ogg: "), std::string::npos) << error;
    EXPECT_NE(error.find("Ogg Vorbis stream"), std::string::npos) << error;
}

std::vector<uint8_t> ReadFixture(const char* name) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(ReadRegularFile(std::string(HORSE_SOURCE_DIR "/tests/data/audio/") + name, 1 << 20,
                                bytes, error))
        << error;
    return bytes;
}

// Ogg pages carry a CRC (polynomial 0x04C11DB7, not reflected) over the page
// with its own CRC field zeroed.
void ResealOggPage(std::vector<uint8_t>& b, size_t page, size_t end) {
    // The checksum field is bytes 22 to 25 of the page header. Call this after all other changes
    // to the page, since any later edit makes the checksum stale.
    for (size_t i = 22; i < 26; ++i) b[page + i] = 0;
    uint32_t crc = 0;
    for (size_t i = page; i < end; ++i) {
        crc ^= uint32_t(b[i]) << 24;
        // One step per bit, highest first: the bit shifted out decides whether the polynomial is
        // mixed in.
        for (int k = 0; k < 8; ++k) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    for (int i = 0; i < 4; ++i) b[page + 22 + size_t(i)] = uint8_t(crc >> (8 * i));
}

TEST(AudioClipDecoding, AnOggStreamClaimingHoursIsRefusedBeforeDecoding) {
    // The fixture's one audio page again behind itself, as the stream's last
    // page, claiming a sample position of 2^40 (about 18 months), both pages
    // with valid CRCs.
    std::vector<uint8_t> b = ReadFixture("tone_stereo.ogg");
    ASSERT_GT(b.size(), 64u);
    // Ends up as the offset of the last "OggS", the start of the final page. The bound i + 4 keeps
    // the comparison inside the buffer.
    size_t last = 0;
    for (size_t i = 0; i + 4 <= b.size(); ++i)
        if (std::memcmp(b.data() + i, "OggS", 4) == 0) last = i;
    // An offset of 0 would mean the file has a single page, with no header pages ahead of the
    // audio.
    ASSERT_GT(last, 0u);
    // The final page runs to the end of the file, so its size is whatever follows its start.
    const size_t page = b.size() - last;
    b.insert(b.end(), b.begin() + long(last), b.end());
    const size_t copy = last + page;
    // Byte 5 of a page header holds its flags, and the bit of value 4 marks the end of the stream.
    b[last + 5] &= uint8_t(~4u);  // the first copy no longer ends the stream
    const uint64_t granule = uint64_t(1) << 40;
    // The position is a little-endian 64-bit number at bytes 6 to 13. For 2^40 only its sixth
    // byte, at offset 11, is not zero.
    for (int i = 0; i < 8; ++i) b[copy + 6 + size_t(i)] = uint8_t(granule >> (8 * i));
    b[copy + 18] = uint8_t(b[last + 18] + 1);  // the next page sequence number
    // Both pages were edited, so both need new checksums. With stale ones the decoder could drop
    // the pages, and the claimed length would never be put to the test.
    ResealOggPage(b, last, copy);
    ResealOggPage(b, copy, b.size());
    std::string error;
    EXPECT_EQ(AudioClip::Decode(b, error), nullptr);
    EXPECT_NE(error.find("too long"), std::string::npos) << error;
}

TEST(AudioClipDecoding, SoundFilesMustBeRegularFiles) {
    // /dev/zero never ends, so reading it to the end would hang; /dev/null reads as empty, and
    // /tmp is a directory. All three have to be refused by their kind, not by their contents.
    for (const char* path : {"/dev/zero", "/dev/null", "/tmp"}) {
        std::string error;
        EXPECT_EQ(AudioClip::FromFile(path, error), nullptr) << path;
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    }
}

TEST(AudioClipDecoding, TheGameSoundsDecode) {
    // Every shipped sound: mono, short unless it is a loop, and a loop joins
    // its end to its start without a jump (a click at every repeat).
    size_t count = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(ContentFolder::Resolve("sounds"))) {
        const std::string file = entry.path().filename().string();
        AudioClip clip;
        clip.file = file;
        ASSERT_TRUE(clip.Load()) << file;
        ++count;
        EXPECT_EQ(clip.channels(), 1) << file;
        const bool loop = file.starts_with("music_") || file == "crowd.ogg" || file == "shower.ogg";
        EXPECT_GE(clip.length(), 0.04f) << file;
        EXPECT_LE(clip.length(), loop ? 30.0f : 4.0f) << file;
        if (!loop) continue;
        const auto& s = clip.samples();
        int peak = 1;
        for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
        // The wrap is no bigger a step than the loop takes between neighbours anywhere.
        int biggestStep = 0;
        for (size_t i = 1; i < s.size(); ++i)
            biggestStep = std::max(biggestStep, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), biggestStep) << file;
    }
    EXPECT_GE(count, 30u);
}

TEST(AudioClipDecoding, AClipWhoseFileIsMissingIsEmptyAndNamesTheFile) {
    // Has to exist before the first Load, or the error would be missed.
    LogCapture log;
    AudioClip clip;
    clip.name("Ghost");
    clip.file = "no-such-sound.ogg";
    EXPECT_FALSE(clip.Load());
    EXPECT_FALSE(clip.Load());  // tried once, reported once
    EXPECT_EQ(clip.length(), 0);
    // Counted after both calls, so a second attempt that reported again would make this 2.
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("sounds/no-such-sound.ogg: cannot be opened"));
}

}  // namespace

// A clip asset decodes on the worker when it loads: whatever reads it first
// (its samples, its length, playing it) gets exactly what a decode on the
// spot gives, and a bad file is reported once, when the clip is first used.
TEST(AudioClipDecoding, ABackgroundDecodeGivesTheSameSoundAsOneOnTheSpot) {
    const char* files[] = {"music_menu.ogg", "click.ogg", "crowd.ogg"};
    std::vector<std::unique_ptr<AudioClip>> background;
    for (const char* file : files) {
        auto clip = std::make_unique<AudioClip>();
        clip->file = file;
        clip->OnActivate();  // as the asset database activates a loaded asset
        EXPECT_TRUE(clip->pending()) << file;
        background.push_back(std::move(clip));
    }
    // Read back in another order than asked, each through a different accessor first.
    for (size_t i = std::size(files); i-- > 0;) {
        SCOPED_TRACE(files[i]);
        AudioClip& clip = *background[i];
        std::string error;
        auto direct = AudioClip::FromFile(files[i], error);
        ASSERT_TRUE(direct) << error;
        switch (i) {
            case 0: EXPECT_FLOAT_EQ(clip.length(), direct->length()); break;
            case 1: EXPECT_EQ(clip.frames(), direct->frames()); break;
            default: EXPECT_EQ(clip.samples().size(), direct->samples().size()); break;
        }
        EXPECT_FALSE(clip.pending());
        EXPECT_TRUE(clip.decoded());
        EXPECT_EQ(clip.channels(), direct->channels());
        EXPECT_EQ(clip.frequency(), direct->frequency());
        EXPECT_EQ(clip.samples(), direct->samples());
        EXPECT_TRUE(clip.Load()) << "Load after the background decode keeps the sound";
    }
}

TEST(AudioClipDecoding, ABadFileDecodedInTheBackgroundIsReportedOnceAtFirstUse) {
    LogCapture log;
    AudioClip missing;
    missing.name("Ghost");
    missing.file = "no-such-sound.ogg";
    missing.OnActivate();
    AudioClip damaged;
    damaged.name("Damaged");
    damaged.file = "/dev/null";
    damaged.OnActivate();
    EXPECT_EQ(missing.length(), 0);
    EXPECT_FALSE(missing.Load());
    EXPECT_TRUE(damaged.samples().empty());
    EXPECT_FALSE(damaged.decoded());
    EXPECT_EQ(missing.deviceBuffer(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("sounds/no-such-sound.ogg: cannot be opened"));
    EXPECT_TRUE(log.Contains("/dev/null"));
}

TEST(AudioClipDecoding, AClipDestroyedBeforeItsDecodeFinishesIsNoTrouble) {
    for (int i = 0; i < 8; ++i) {
        AudioClip clip;
        clip.file = "music_care.ogg";
        clip.OnActivate();
    }
    // The worker is still usable afterwards.
    AudioClip clip;
    clip.file = "coin.ogg";
    clip.OnActivate();
    EXPECT_TRUE(clip.decoded());
}
