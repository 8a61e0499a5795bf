// What a person sees of the synthetic data set: the tile map shows the Z map's ground (floor where
// a hero stands, a lit lip on a ledge, bricks where the height drops toward the viewer), and each
// actor family, the items and the keys are drawn in colours of their own, outlined, and the actors
// with their eye on the side they face; every talk balloon is text a person reads, and the
// reader the tests use reads it back.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/files/frames.h"
#include "engine/files/sprites.h"
#include "engine/maps/tile_map.h"
#include "engine/video/tile_renderer.h"
#include "tests/engine/graphics_harness.h"
#include "tests/fixtures/art/flow_art.h"
#include "tests/fixtures/art/play_look.h"
#include "tests/fixtures/art/stage_scenery.h"
#include "tests/fixtures/art/talk_font.h"
#include "tests/fixtures/dataset/stages/dataset_stage7.h"
#include "tests/fixtures/images/bitmap_font.h"
#include "tests/fixtures/dataset/stages/game_dataset.h"

namespace {

namespace look = fixtures::look;
using graphics_test::kMarker;

enum class Ramp { Floor, Wall, Edge, Other };
Ramp rampOf(int colour)
{
    if (colour >= look::Floor && colour < look::Floor + 16)
        return Ramp::Floor;
    if (colour >= look::Wall && colour < look::Wall + 16)
        return Ramp::Wall;
    if (colour >= look::Edge && colour < look::Edge + 16)
        return Ramp::Edge;
    return Ramp::Other;
}

class DatasetLook : public graphics_test::GraphicsTest {
protected:
    void TearDown() override
    {
        deleteTileMap();
        freeSprite(6);
        GraphicsTest::TearDown();
    }

    // The pixels of a column of the window, top to bottom.
    std::vector<Ramp> column(int x)
    {
        std::vector<Ramp> ramps;
        for (int y = 0; y < 200; ++y)
            ramps.push_back(rampOf(px(x, y)));
        return ramps;
    }

    // Sprite n of the bank in archive 4's `entry` on a marker field, row by row.
    std::vector<std::vector<int>> sprite(int entry, int n)
    {
        loadSprite(entry, 6);
        const SPRITEDATA* s = findSprite(6, n);
        std::vector<unsigned char> field(static_cast<size_t>(s->width * s->height), kMarker);
        putSpriteBuffer(field.data(), s->width, 0, 0, 6, n, s->height);
        std::vector<std::vector<int>> rows(static_cast<size_t>(s->height));
        for (int y = 0; y < s->height; ++y)
            for (int x = 0; x < s->width; ++x)
                rows[static_cast<size_t>(y)].push_back(field[static_cast<size_t>(y * s->width + x)]);
        freeSprite(6);
        return rows;
    }
};

TEST_F(DatasetLook, TheTileMapDrawsTheZMapsGroundAsTheCameraSeesIt)
{
    // A plain floor at 0 under the back wall (depth rows 0-191), and a block 40 high on depth
    // rows 400-479 of x 320-639.
    const fixtures::Bytes zmap = fixtures::scenery_zmap(60, 40, [](std::vector<fixtures::ZCell>& cells, int xTiles) {
        for (size_t i = 0; i < cells.size(); ++i) {
            const int x = static_cast<int>(i) % xTiles, y = static_cast<int>(i) / xTiles;
            cells[i] = fixtures::flat_cell(y < 24 ? 9999 : x >= 40 && x < 80 && y >= 50 && y < 60 ? 40 : 0);
        }
    });
    archive(5, {fixtures::scenery_map_from_zmap(zmap, 60, 40), fixtures::scenery_tiles()});
    loadMap(0);
    loadTile(1);
    ViewX = 160;
    ViewY = 200;  // drawing rows 200-399: the wall's foot at 292, the block's top from 460 - 40
    _BackX = _BackY = 0;
    setView1();

    // Left of the block: the back wall's bricks down to their foot (drawing row 292), then floor.
    const std::vector<Ramp> plain = column(40);
    EXPECT_EQ(plain[20], Ramp::Wall);
    EXPECT_EQ(plain[80], Ramp::Wall);
    EXPECT_EQ(plain[110], Ramp::Floor);
    EXPECT_EQ(plain[190], Ramp::Floor);

    // Over the block, lower down the map: its top is floor, its near face bricks, a lit lip
    // between them.
    ViewY = 420;  // the block's top: drawing rows 460-539; its face: 540-579
    setView1();
    const std::vector<Ramp> block = column(300);
    EXPECT_EQ(block[60], Ramp::Floor);
    EXPECT_EQ(block[140], Ramp::Wall);
    bool lip = false;
    for (int y = 100; y < 140; ++y)
        lip |= block[static_cast<size_t>(y)] == Ramp::Edge;
    EXPECT_TRUE(lip) << "the ledge's edge is lit";
    EXPECT_EQ(block[180], Ramp::Floor) << "the floor in front of the block";
}

TEST_F(DatasetLook, UnderAFloorWithAWallBeforeItTheFaceRunsOnAndNoBackgroundShows)
{
    // The floor at 0 and the block 40 high on depth rows 400-479 of x 320-639 end at depth row 480,
    // where a wall without top begins: the floor's edge at drawing row 580, the block's at 540.
    const fixtures::Bytes zmap = fixtures::scenery_zmap(60, 40, [](std::vector<fixtures::ZCell>& cells, int xTiles) {
        for (size_t i = 0; i < cells.size(); ++i) {
            const int x = static_cast<int>(i) % xTiles, y = static_cast<int>(i) / xTiles;
            cells[i] = fixtures::flat_cell(y < 24 || y >= 60 ? 9999 : x >= 40 && x < 80 && y >= 50 ? 40 : 0);
        }
    });
    archive(5, {fixtures::scenery_map_from_zmap(zmap, 60, 40), fixtures::scenery_tiles()});
    loadMap(0);
    loadTile(1);
    ViewX = 160;
    ViewY = 420;
    _BackX = _BackY = 0;
    setView1();
    for (int x = 0; x < 320; ++x) {
        const std::vector<Ramp> ramps = column(x);
        ASSERT_EQ(std::count(ramps.begin(), ramps.end(), Ramp::Other), 0) << "column " << x;
    }
    EXPECT_EQ(column(40)[150], Ramp::Floor);
    EXPECT_EQ(column(40)[190], Ramp::Wall);
    EXPECT_EQ(column(300)[100], Ramp::Floor);
    EXPECT_EQ(column(300)[150], Ramp::Wall);
    EXPECT_EQ(column(300)[190], Ramp::Wall);
}

TEST_F(DatasetLook, EachActorFamilyItemsAndKeysHaveTheirOwnColoursAndAnOutline)
{
    std::vector<fixtures::Bytes> entries = fixtures::dataset_archive(4);
    archive(4, entries);
    // Stage 0's actors: the heroes (level 1 bodies), its enemy banks and its event characters.
    // Items and keys lie in the item bank after the effects' pictures, and face nowhere.
    struct Actor {
        const char* name;
        int entry, sprite = 0;
        bool faces = true;
    };
    const Actor actors[] = {{"CPU", 18},          {"FAN", 35},     {"soldiers", 91},
                            {"brawlers", 99},     {"bank 8", 16},  {"discs", 31},
                            {"bank 13", 17},      {"event characters", 76},
                            {"items", 77, 640, false}, {"keys", 77, 643, false}};
    std::vector<std::set<int>> inks;
    for (const Actor& a : actors) {
        const std::vector<std::vector<int>> p = sprite(a.entry, a.sprite);
        const int w = static_cast<int>(p[0].size()), h = static_cast<int>(p.size());
        std::set<int> ink, rim;
        int eyeSum = 0, eyePixels = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int v = p[static_cast<size_t>(y)][static_cast<size_t>(x)];
                if (v == kMarker)
                    continue;
                const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1 ||
                                  p[static_cast<size_t>(y)][static_cast<size_t>(x - 1)] == kMarker ||
                                  p[static_cast<size_t>(y)][static_cast<size_t>(x + 1)] == kMarker;
                (edge ? rim : ink).insert(v);
                if (v == look::White) {
                    eyeSum += x;
                    ++eyePixels;
                }
            }
        EXPECT_EQ(rim.size(), 1u) << a.name << ": one outline colour";
        if (a.faces) {
            ASSERT_GT(eyePixels, 0) << a.name << ": an eye";
            EXPECT_GT(eyeSum / eyePixels, w / 2) << a.name << ": the eye is on the front (right) side";
        }
        ink.erase(look::White);
        ink.erase(look::Black);
        ink.insert(rim.begin(), rim.end());
        for (size_t k = 0; k < inks.size(); ++k)
            for (int v : ink)
                EXPECT_EQ(inks[k].count(v), 0u) << a.name << " shares colour " << v << " with " << actors[k].name;
        inks.push_back(ink);
    }
}

TEST_F(DatasetLook, ReadyAtAStagesStartIsOneWordOfEvenlySpacedLetters)
{
    archive(4, fixtures::dataset_archive(4));
    // The caption draws item sprite 455 and, 32 pixels right of it, 456.
    std::vector<std::vector<int>> word(12, std::vector<int>(64, kMarker));
    for (auto [n, at] : {std::pair{455, 0}, {456, 32}}) {
        const std::vector<std::vector<int>> p = sprite(77, n);
        for (size_t y = 0; y < p.size() && y < word.size(); ++y)
            for (size_t x = 0; x < p[y].size(); ++x)
                if (p[y][x] != kMarker)
                    word[y][at + x] = p[y][x];
    }
    // The letters are the runs of columns that hold the brightest ink.
    int brightest = 0;
    for (const auto& row : word)
        for (int v : row)
            if (v != kMarker)
                brightest = std::max(brightest, v);
    std::vector<int> starts, gaps;
    int end = -1;
    for (int x = 0; x < 64; ++x) {
        bool ink = false;
        for (const auto& row : word)
            ink = ink || row[static_cast<size_t>(x)] == brightest;
        if (ink && end != x - 1) {
            if (end >= 0)
                gaps.push_back(x - end - 1);
            starts.push_back(x);
        }
        if (ink)
            end = x;
    }
    ASSERT_EQ(starts.size(), 5u) << "R E A D Y";
    EXPECT_EQ(std::set<int>(gaps.begin(), gaps.end()).size(), 1u) << "one gap between every two letters";
}

TEST(BitmapFont, EveryGlyphReadsBackAloneAndBesideAnyOther)
{
    // Pairs catch a glyph that the reader could take for another one moved, or for a part of its
    // neighbour.
    auto readBack = [](const std::string& text) {
        const fixtures::Picture p = fixtures::text_picture(text, 7, 3, 2);
        const std::vector<uint8_t> pixels(p.pixels.begin(), p.pixels.end());
        return fixtures::read_text(pixels.data(), p.width, p.height, 7);
    };
    for (char a : fixtures::font_characters())
        for (char b : fixtures::font_characters())
            for (const std::string& text : {std::string{a, b}, std::string{a, '\n', b}})
                ASSERT_EQ(readBack(text), text);
    const std::string page = "353: WATCH OUT!\nTHE CHIPS (2) ARE\n\"WAKING\" UP; 4+4=8";
    EXPECT_EQ(readBack(page), page);
}

class DatasetTalk : public graphics_test::GraphicsTest {
protected:
    void TearDown() override
    {
        freeFontFrames();
        freeSprite(5);
        GraphicsTest::TearDown();
    }
    // The text on the window after talk frame n is shown at (x, y).
    std::string show(int n, int x, int y)
    {
        std::fill(screen.begin(), screen.end(), kMarker);
        showFixedFontFrame(x, y, n);
        std::vector<uint8_t> window;
        for (int row = 0; row < 200; ++row)
            for (int col = 0; col < 320; ++col)
                window.push_back(px(col, row));
        EXPECT_EQ(fixtures::read_talk_frame(window.data(), 320, 200), n) << "frame " << n;
        return fixtures::read_text(window.data(), 320, 200, fixtures::TalkInk);
    }
};

TEST_F(DatasetTalk, EveryTalkFontShowsItsFramesNumberAndWordsInABalloon)
{
    archive(3, fixtures::dataset_archive(3));
    archive(4, fixtures::dataset_archive(4));
    // Language 0's frame and sprite entries of every place that talks, and its last frame.
    struct Font {
        const char* place;
        int frames, sprites, last;
    };
    const Font fonts[] = {{"stages 0 and 1", 43, 47, 699}, {"stage 2", 45, 49, 300}, {"stage 3", 47, 51, 676},
                          {"stage 4", 53, 57, 716},       {"stage 7", 55, 59, 987}, {"event stage", 51, 55, 1014},
                          {"special room", 68, 72, 394},  {"boss 1", 57, 61, 380},  {"boss 2", 61, 65, 380},
                          {"boss 3", 65, 69, 79},         {"boss 4", 59, 63, 980},  {"boss 5", 63, 67, 283}};
    for (const Font& f : fonts) {
        SCOPED_TRACE(f.place);
        loadSprite(f.sprites, 5);
        loadMFMFrames(f.frames, &FontFrameInfo, &FontFrame);
        for (int n : {0, 9, f.last / 2, f.last})
            EXPECT_EQ(show(n, 180, 190), fixtures::talk_frame_text(n));
        freeFontFrames();
        freeSprite(5);
    }
    // The password speaker's pages tell the keypad code.
    loadSprite(59, 5);
    loadMFMFrames(55, &FontFrameInfo, &FontFrame);
    EXPECT_EQ(show(fixtures::DatasetSt7CodeFirst, 56, 175),
              std::to_string(fixtures::DatasetSt7CodeFirst) + ": THE CODE IS\n" + fixtures::dataset_st7_code(' '));
}

TEST_F(DatasetTalk, TheWarpMapsLabelsNameTheirStages)
{
    archive(3, fixtures::dataset_archive(3));
    archive(4, fixtures::dataset_archive(4));
    loadSprite(101, 14);
    loadNFSFrames(97, &BackFrameInfo, &BackFrame);
    // Each warp position's label, at its first frame and its last, drawn as the map draws it.
    constexpr int kWidth = 100, kHeight = 40;
    const char* stages[] = {"STAGE 1", "STAGE 2", "STAGE 3", "STAGE 4", "STAGE 6", "STAGE 7"};
    for (int j = 1; j <= 6; ++j)
        for (int f : {9 * (j - 1), 9 * (j - 1) + 7}) {
            std::vector<uint8_t> label(kWidth * kHeight, 0);
            showBackFrameBuffer(label.data(), kWidth, 1, 36, f, kHeight);
            EXPECT_EQ(fixtures::read_text(label.data(), kWidth, kHeight, fixtures::WarpLabelInk), stages[j - 1])
                << "frame " << f;
        }
    freeBackFrames();
    freeSprite(14);
}

TEST_F(DatasetTalk, ThePauseSignAndTheQuitPromptSayWhatTheyAreAndWhichChoiceIsTaken)
{
    archive(4, fixtures::dataset_archive(4));
    loadSprite(77, 4);
    auto window = [&] {
        std::vector<uint8_t> pixels;
        for (int row = 0; row < 200; ++row)
            for (int col = 0; col < 320; ++col)
                pixels.push_back(px(col, row));
        return pixels;
    };
    putFixedSprite(110, 45, 4, 616);
    EXPECT_EQ(fixtures::read_text(window().data(), 320, 200, fixtures::TalkInk), "PAUSED");
    // The stage loop's places: the prompt, then the marker of the choice over it.
    for (auto [marker, x, plain, chosen] : {std::tuple{618, 133, "QUIT GAME?\nYES", "NO"}, {619, 170, "QUIT GAME?\nNO", "YES"}}) {
        std::fill(screen.begin(), screen.end(), kMarker);
        putFixedSprite(110, 45, 4, 617);
        putFixedSprite(x, 70, 4, marker);
        const std::vector<uint8_t> shown = window();
        EXPECT_EQ(fixtures::read_text(shown.data(), 320, 200, fixtures::TalkInk), plain);
        EXPECT_EQ(fixtures::read_text(shown.data(), 320, 200, fixtures::TalkChosenInk), chosen);
    }
    freeSprite(4);
}

}  // namespace
