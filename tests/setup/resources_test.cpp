// VZSETUP.DAT: its directory and the readers of its entries, with whole, short and damaged files.
#include "setup/resources.h"

#include <gtest/gtest.h>

#include "platform/machine.h"
#include "setup_fixture.h"
#include "tests/fixtures/files/mutation.h"

using namespace setup_test;
using fixtures::Bytes;

namespace {

class ResourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pc::reset_machine(nullptr);
        dir_ = tempDir("res");
        ::setenv("ZINDLE_DATA", dir_.c_str(), 1);
        InitialVirtualVideo();
    }
    void TearDown() override
    {
        freeSprite();
        DestroyLight();
        DestroyVirtualVideo();
        std::filesystem::remove_all(dir_);
        ::unsetenv("ZINDLE_DATA");
    }
    // A resource file whose entry `entry` is `data`, every other entry empty.
    void writeWith(int entry, const Bytes& data)
    {
        std::vector<Bytes> entries(5);
        entries[entry] = data;
        write(fixtures::pack_resource_file(entries));
    }
    void write(const Bytes& file) { ASSERT_TRUE(fixtures::write_bytes(dir_ + "/VZSETUP.DAT", file)); }

    std::string dir_;
};

fixtures::Bitmap picture(int w, int h)
{
    fixtures::Bitmap p{w, h, Bytes(static_cast<size_t>(w) * h)};
    for (int i = 0; i < w * h; ++i)
        p.pixels[i] = static_cast<uint8_t>((i / w + i % w) % 200);
    return p;
}

TEST_F(ResourceTest, TheShippedFileLoadsWhole)
{
    write(fixtures::make_vzsetup_dat());
    FPloadPCX("vzsetup.dat", RES_BACKGROUND);
    FPloadPal("VZSETUP.DAT", RES_PALETTE);
    EXPECT_EQ(FPloadSprite("VZSETUP.DAT", RES_GLYPHS), 1);
    EXPECT_EQ(FPOpenLight("VZSETUP.DAT", RES_LIGHT), 1);
    EXPECT_EQ(MaxSpriteNum, GLYPH_COUNT);
    EXPECT_GT(m_TotalObjects, 0);
    // Every ramp of the palette runs from dark to bright, as the light effect needs.
    for (int ramp = 0; ramp < 12; ++ramp)
        for (int s = 1; s < 20; ++s) {
            int c = ramp * 20 + s;
            int prev = Palette[(c - 1) * 3] + Palette[(c - 1) * 3 + 1] + Palette[(c - 1) * 3 + 2];
            EXPECT_GE(Palette[c * 3] + Palette[c * 3 + 1] + Palette[c * 3 + 2], prev) << c;
        }
    for (int i = 0; i < 768; ++i)
        ASSERT_LT(Palette[i], 64);
    // Every glyph's row data parses to its height within its width.
    for (int n = 0; n < MaxSpriteNum; ++n) {
        const SPRITEDATA& s = Sprite[n];
        size_t p = 0;
        for (int row = 0; row < s.height; ++row) {
            int col = 0;
            for (;;) {
                ASSERT_LT(p + 1, s.size + 0u) << n;
                int skip = s.data[p], count = s.data[p + 1];
                p += 2;
                if (count == 0xFF)
                    break;
                col += skip + count;
                p += count;
                ASSERT_LE(col, s.width) << n;
            }
        }
        EXPECT_EQ(p, s.size) << n;
    }
    // The sample entry is a WAV of 8-bit mono PCM.
    long size = 0;
    FILE* f = openResourceEntry("VZSETUP.DAT", RES_SAMPLE, &size);
    ASSERT_NE(f, nullptr);
    char head[36];
    ASSERT_EQ(std::fread(head, 1, sizeof head, f), sizeof head);
    std::fclose(f);
    EXPECT_EQ(std::string(head, 4), "RIFF");
    EXPECT_EQ(head[22], 1);   // mono
    EXPECT_EQ(head[34], 8);   // 8 bits
}

TEST_F(ResourceTest, PictureDecodesToItsLastLiteralPixel)
{
    fixtures::Bitmap p = picture(320, 200);
    p.pixels.back() = 0x21;   // a literal byte, after a run
    p.pixels[63998] = 0x21;
    writeWith(RES_BACKGROUND, fixtures::encode_pcx(p));
    FPloadPCX("VZSETUP.DAT", RES_BACKGROUND);
    EXPECT_EQ(std::memcmp(BackGround, p.pixels.data(), 64000), 0);
}

TEST_F(ResourceTest, PictureLargerThanTheScreenIsClipped)
{
    fixtures::Bitmap p = picture(400, 260);
    writeWith(RES_BACKGROUND, fixtures::encode_pcx(p));
    FPloadPCX("VZSETUP.DAT", RES_BACKGROUND);
    for (int y : {0, 1, 199})
        for (int x : {0, 319})
            EXPECT_EQ(BackGround[y * 320 + x], p.pixels[y * 400 + x]) << x << "," << y;
}

TEST_F(ResourceTest, PictureDataEndingEarlyLeavesTheRest)
{
    std::memset(BackGround, 77, 64000);
    Bytes pcx = fixtures::encode_pcx(picture(320, 200));
    pcx.resize(128 + 100);
    pcx.push_back(0xC5);   // a run whose value byte is missing
    writeWith(RES_BACKGROUND, pcx);
    FPloadPCX("VZSETUP.DAT", RES_BACKGROUND);
    EXPECT_EQ(BackGround[63999], 77);
}

TEST_F(ResourceTest, GlyphSetShorterThanTheFontLoads)
{
    writeWith(RES_GLYPHS, fixtures::encode_glyph_set({box(3, 2, 5), box(1, 1, 6)}));
    EXPECT_EQ(FPloadSprite("VZSETUP.DAT", RES_GLYPHS), 1);
    EXPECT_EQ(MaxSpriteNum, 2);
    putFixedSprite(20, 20, 1);
    putFixedSprite(30, 20, 100);
    EXPECT_EQ(inkCount(), 1);
}

TEST_F(ResourceTest, LightObjectFramesLoad)
{
    std::vector<fixtures::LightFrame> frames = {{2, 1, 1, 0, {3, 4}}, {1, 1, 0, 0, {9}}};
    writeWith(RES_LIGHT, fixtures::encode_light_object(frames));
    EXPECT_EQ(FPOpenLight("VZSETUP.DAT", RES_LIGHT), 1);
    ASSERT_EQ(m_TotalObjects, 2);
    EXPECT_EQ(m_pLightObj[0].width, 2);
    EXPECT_EQ(m_pLightObj[0].hotx, 1);
    EXPECT_EQ(m_pLightObj[0].intensity[1], 4);
    EXPECT_EQ(m_pLightObj[1].intensity[0], 9);
}

TEST_F(ResourceTest, MissingFile)
{
    EXPECT_EQ(FPOpenLight("VZSETUP.DAT", RES_LIGHT), 0);   // the program runs without the light
    EXPECT_FATAL(FPloadPCX("VZSETUP.DAT", RES_BACKGROUND), "Cannot find PCX VZSETUP.DAT file.");
    EXPECT_FATAL(FPloadPal("VZSETUP.DAT", RES_PALETTE), "Cannot open VZSETUP.DAT PALETTE file!");
    EXPECT_FATAL(FPloadSprite("VZSETUP.DAT", RES_GLYPHS), "Cannot find sprite VZSETUP.DAT file!");
}

// A file that is there but cannot be read is not called missing: every reader tells why.
TEST_F(ResourceTest, AFileThatCannotBeReadSaysWhy)
{
    std::filesystem::create_directories(dir_ + "/VZSETUP.DAT");
    const char* why = "^VZSETUP.DAT cannot be read: Is a directory!\n";
    EXPECT_FATAL(FPloadPCX("VZSETUP.DAT", RES_BACKGROUND), why);
    EXPECT_FATAL(FPloadPal("VZSETUP.DAT", RES_PALETTE), why);
    EXPECT_FATAL(FPloadSprite("VZSETUP.DAT", RES_GLYPHS), why);
    EXPECT_FATAL(FPOpenLight("VZSETUP.DAT", RES_LIGHT), why);
    EXPECT_FATAL(FPloadSample("VZSETUP.DAT", RES_SAMPLE), why);
}

// Damaged files end the program with the reader's message instead of reading or writing
// outside their buffers.
TEST_F(ResourceTest, DamagedEntriesAreFatal)
{
    Bytes glyphs = fixtures::encode_glyph_set({box(3, 2, 5)});
    Bytes huge_count = glyphs;
    huge_count[12] = 0xFF;
    huge_count[15] = 0x7F;
    Bytes long_size = glyphs;
    long_size[12 + 4 + 8] = 0xF0;   // the first glyph's data length runs past the file
    Bytes light = fixtures::encode_light_object({{4, 4, 2, 2, Bytes(16, 1)}});
    Bytes bad_signature = light;
    bad_signature[0] = 'W';
    Bytes short_masks = light;
    short_masks.resize(short_masks.size() - 3);
    Bytes many_frames = light;
    many_frames[32 + 3] = 0x10;

    struct Case {
        int entry;
        Bytes data;
        const char* message;
    } cases[] = {
        {RES_GLYPHS, huge_count, "Cannot find sprite"},
        {RES_GLYPHS, long_size, "Cannot find sprite"},
        {RES_GLYPHS, Bytes(10, 0), "Cannot find sprite"},
        {RES_LIGHT, bad_signature, "Invalid light object file."},
        {RES_LIGHT, short_masks, "Invalid light object file."},
        {RES_LIGHT, many_frames, "Invalid light object file."},
        {RES_PALETTE, Bytes(700, 1), "PALETTE file!"},
        {RES_BACKGROUND, Bytes(100, 1), "Cannot find PCX"},
    };
    for (const Case& c : cases) {
        writeWith(c.entry, c.data);
        switch (c.entry) {
        case RES_GLYPHS: EXPECT_FATAL(FPloadSprite("VZSETUP.DAT", c.entry), c.message); break;
        case RES_LIGHT: EXPECT_FATAL(FPOpenLight("VZSETUP.DAT", c.entry), c.message); break;
        case RES_PALETTE: EXPECT_FATAL(FPloadPal("VZSETUP.DAT", c.entry), c.message); break;
        default: EXPECT_FATAL(FPloadPCX("VZSETUP.DAT", c.entry), c.message); break;
        }
    }
}

TEST_F(ResourceTest, DirectoryPointingPastTheFileIsFatal)
{
    Bytes file = fixtures::pack_resource_file({Bytes(768, 1), Bytes(), Bytes(), Bytes(), Bytes()});
    file[4 + 8] = 0xFF;
    file[4 + 8 + 1] = 0xFF;   // entry 1 at 65535
    write(file);
    EXPECT_FATAL(FPloadPCX("VZSETUP.DAT", RES_BACKGROUND), "Cannot find PCX VZSETUP.DAT file.");
    write(Bytes(6, 0));   // too short for its own directory
    EXPECT_FATAL(FPloadPal("VZSETUP.DAT", RES_PALETTE), "PALETTE file!");
}

}  // namespace

namespace {

// Random picture data and declared sizes never write outside the 320 x 200 background.
TEST(PictureDecoding, SurvivesRandomDataAndSizes)
{
    std::vector<uint8_t> picture(SCREEN_WIDTH * SCREEN_HEIGHT);
    uint32_t seed = 777;
    auto next = [&seed] {
        seed = seed * 1103515245 + 12345;
        return (seed >> 16) & 0x7FFF;
    };
    for (int round = 0; round < 300; ++round) {
        std::vector<uint8_t> data(next() % 3000);
        for (uint8_t& b : data)
            b = static_cast<uint8_t>(next());
        int width = static_cast<int>(next() % 700) + 1, height = static_cast<int>(next() % 500) + 1;
        size_t used = decodePCX(data.data(), data.size(), width, height, picture.data());
        EXPECT_LE(used, data.size());
    }
}

// Fuzzing VZSETUP.DAT: well-formed files and entries from the fixture kit, mutated many times over
// with a fixed seed, go through the directory reader and the glyph and light readers and, where
// accepted, through the drawing that uses them. Under the sanitizers any read or write outside the
// data or the screen fails the run; a refused entry is the reader's false (the program's fatal
// message).
// Each try writes and opens the file, so the directory gets fewer of them than the entries.
TEST_F(ResourceTest, FuzzedDirectoryLeadsOnlyIntoTheFile)
{
    const std::string path = dir_ + "/VZSETUP.DAT";
    const Bytes seed = fixtures::pack_resource_file({Bytes(768, 1), Bytes(200, 2), {}, Bytes(5, 3), Bytes(44, 4)});
    fixtures::Mutator mutator(71);
    int accepted = 0;
    for (int run = 0; run < 300; ++run) {
        const Bytes d = run == 0 ? seed : mutator.mutate(seed);
        ASSERT_TRUE(fixtures::write_bytes(path, d));
        long size = -1;
        FILE* f = openResourceEntry("VZSETUP.DAT", run % 5, &size);
        if (!f)
            continue;
        ++accepted;
        EXPECT_GE(size, 0);
        EXPECT_EQ(std::ftell(f) + size, static_cast<long>(d.size()));
        std::fclose(f);
    }
    EXPECT_GT(accepted, 1);
    EXPECT_LT(accepted, 300);
}

TEST_F(ResourceTest, FuzzedGlyphSetsDraw)
{
    const std::vector<Bytes> seeds = {fixtures::encode_glyph_set({picture(4, 3), picture(14, 14), picture(1, 1)})};
    const int accepted = fixtures::fuzz(seeds, 72, [](const Bytes& d) {
        if (!parseGlyphSet(d))
            return false;
        for (int n = 0; n < MaxSpriteNum; ++n) {
            putFixedSprite(3, 5, n);
            putFixedSprite(VIRTUAL_WIDTH - 2, VIRTUAL_HEIGHT - 2, n);
        }
        return true;
    });
    EXPECT_GT(accepted, 1);
    EXPECT_LT(accepted, fixtures::kRunsPerTarget);
}

TEST_F(ResourceTest, FuzzedLightObjectsShine)
{
    fixtures::LightFrame frame{6, 5, 3, 2, Bytes(30, 2)};
    const std::vector<Bytes> seeds = {fixtures::encode_light_object({frame, {2, 2, 0, 0, Bytes(4, 1)}})};
    const int accepted = fixtures::fuzz(seeds, 73, [](const Bytes& d) {
        if (!parseLightObject(d))
            return false;
        for (int x : {0, 150, VIRTUAL_WIDTH - 3})
            LightEffectShow(x, 4);
        return true;
    });
    EXPECT_GT(accepted, 1);
    EXPECT_LT(accepted, fixtures::kRunsPerTarget);
}

}  // namespace
