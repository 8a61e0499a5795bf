/*
 * Builds WAV images in memory, puts them in temporary files and hands the open stream to LoadWav,
 * then compares the rate, length and bytes of the Sample that comes back, or expects nullptr.
 * Loading starts at the stream's current position, so the file may hold other data before and
 * after the WAV. A loaded Sample belongs to the caller and goes back through FreeSample. LoadPcm
 * is tried on headerless bytes, with length and rate passed in.
 */
#include "sound/wav_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <vector>

#include "tests/fixtures/audio/wav_writer.h"

namespace {

using fixtures::WavSpec;
using Bytes = std::vector<uint8_t>;

// A temporary file holding `prefix` filler bytes, then `bytes`, then `suffix` filler bytes,
// positioned at the start of `bytes`.
struct TempFile {
    FILE* file = std::tmpfile();
    TempFile(const Bytes& bytes, size_t prefix = 0, size_t suffix = 0)
    {
        Bytes all(prefix, 0x5A);
        all.insert(all.end(), bytes.begin(), bytes.end());
        all.insert(all.end(), suffix, 0xA5);
        // The header cut at 0 bytes leaves nothing to write.
        if (!all.empty())
            std::fwrite(all.data(), 1, all.size(), file);
        // Besides skipping the prefix, this seek is what C requires between writing to an update
        // stream and reading from it.
        std::fseek(file, static_cast<long>(prefix), SEEK_SET);
    }
    ~TempFile() { std::fclose(file); }
};

Bytes ramp(size_t n)
{
    Bytes b(n);
    // The step of 7 wraps modulo 256 and repeats only after 256 bytes, so a dropped or shifted
    // byte shows up. Index 37 holds 259 - 256 = 3.
    for (size_t i = 0; i < n; ++i)
        b[i] = static_cast<uint8_t>(i * 7);
    return b;
}

struct Good {
    const char* name;
    WavSpec spec;
    uint16_t rate;
};

TEST(WavReader, AcceptsThePlainFormAndSkipsALongerFmtChunk)
{
    WavSpec plain;
    plain.samples = ramp(300);
    WavSpec extended = plain;
    extended.fmt_size = 18;
    WavSpec fast = plain;
    fast.rate = 44100;
    WavSpec wide = plain;
    wide.rate = 70000;  // only the low 16 bits are kept
    for (const Good& g : {Good{"plain", plain, 11025}, Good{"fmt 18", extended, 11025},
                          Good{"44100", fast, 44100}, Good{"70000", wide, 70000 & 0xFFFF}}) {
        SCOPED_TRACE(g.name);
        const Bytes bytes = fixtures::wav_bytes(g.spec);
        // The ten bytes after the WAV let the ftell check below tell a reader that stops at the
        // end of the data from one that runs on to the end of the file.
        TempFile f(bytes, 0, 10);
        Sample* s = LoadWav(f.file);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->rate, g.rate);
        ASSERT_EQ(s->length, 300u);
        EXPECT_EQ(Bytes(s->data, s->data + s->length), g.spec.samples);
        EXPECT_EQ(std::ftell(f.file), static_cast<long>(bytes.size()));
        FreeSample(s);
    }
}

TEST(WavReader, ReadsAWavStoredInsideALargerFile)
{
    const Bytes bytes = fixtures::wav_bytes(ramp(64), 8000);
    TempFile f(bytes, 5000, 100);
    Sample* s = LoadWav(f.file);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Bytes(s->data, s->data + s->length), ramp(64));
    EXPECT_EQ(std::ftell(f.file), static_cast<long>(5000 + bytes.size()));
    FreeSample(s);
}

TEST(WavReader, RefusesEveryOtherForm)
{
    auto with = [](auto change) {
        WavSpec s;
        s.samples = ramp(100);
        change(s);
        return s;
    };
    // 65536 is 0x10000, whose low 16 bits are 0, so it is refused like rate 0, while 70000 leaves
    // 4464 and loads.
    const std::vector<std::pair<const char*, WavSpec>> bad = {
        {"LIST between fmt and data", with([](WavSpec& s) { s.extra_chunk_id = "LIST"; s.extra_chunk = ramp(8); })},
        {"stereo", with([](WavSpec& s) { s.channels = 2; })},
        {"16-bit", with([](WavSpec& s) { s.bits = 16; })},
        {"compressed", with([](WavSpec& s) { s.format_tag = 2; })},
        {"rate 0", with([](WavSpec& s) { s.rate = 0; })},
        {"rate 65536", with([](WavSpec& s) { s.rate = 65536; })},
        {"data shorter than declared", with([](WavSpec& s) { s.declared_size = 101; })},
        {"data size beyond any file", with([](WavSpec& s) { s.declared_size = 0xFFFFFFF0; })},
        {"fmt size below 16", with([](WavSpec& s) { s.fmt_size = 12; })},
        {"fmt size past the end", with([](WavSpec& s) { s.fmt_size = 0xFFFFFF00; })},
    };
    for (const auto& [name, spec] : bad) {
        SCOPED_TRACE(name);
        TempFile f(fixtures::wav_bytes(spec));
        EXPECT_EQ(LoadWav(f.file), nullptr);
    }
    Bytes riff = fixtures::wav_bytes(ramp(10), 8000);
    riff[0] = 'X';
    TempFile f(riff);
    EXPECT_EQ(LoadWav(f.file), nullptr);
}

TEST(WavReader, RefusesEveryTruncatedHeader)
{
    const Bytes whole = fixtures::wav_bytes(ramp(20), 8000);
    // A header with a 16-byte fmt chunk takes 12 + 8 + 16 + 8 = 44 bytes, so each cut leaves it
    // incomplete.
    for (size_t cut = 0; cut < 44; ++cut) {
        SCOPED_TRACE(cut);
        TempFile f(Bytes(whole.begin(), whole.begin() + static_cast<long>(cut)));
        EXPECT_EQ(LoadWav(f.file), nullptr);
    }
}

// Random damage to a good file never crashes the reader or leaks (run under ASan/UBSan).
TEST(WavReader, SurvivesRandomDamage)
{
    WavSpec spec;
    spec.samples = ramp(64);
    spec.fmt_size = 18;
    const Bytes good = fixtures::wav_bytes(spec);
    std::mt19937 random(1234);
    int loaded = 0;
    for (int round = 0; round < 3000; ++round) {
        Bytes bytes = good;
        const int flips = 1 + static_cast<int>(random() % 4);
        // With an 18-byte fmt chunk the header is 46 bytes, so the first 50 bytes cover it and
        // four samples.
        for (int i = 0; i < flips; ++i)
            bytes[random() % 50] = static_cast<uint8_t>(random());
        if (random() % 4 == 0)
            bytes.resize(random() % bytes.size());
        TempFile f(bytes);
        if (Sample* s = LoadWav(f.file)) {
            ++loaded;
            EXPECT_LE(s->length, bytes.size());
            FreeSample(s);
        }
    }
    // If every damaged file were refused, the length check in the loop would never run.
    EXPECT_GT(loaded, 0);
}

TEST(WavReader, RawDataNeedsItsWholeLength)
{
    TempFile f(ramp(50));
    Sample* s = LoadPcm(f.file, 50, 8000);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Bytes(s->data, s->data + 50), ramp(50));
    FreeSample(s);
    // Each load moves the stream. Without going back, the calls below would fail for lack of data,
    // whatever the length or rate.
    std::fseek(f.file, 0, SEEK_SET);
    EXPECT_EQ(LoadPcm(f.file, 51, 8000), nullptr);
    std::fseek(f.file, 0, SEEK_SET);
    EXPECT_EQ(LoadPcm(f.file, 50, 0), nullptr);
}

}  // namespace
