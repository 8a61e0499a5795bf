// Drawing a play frame: the run-length sprite blitter beside SDL2's colour-keyed RLE blit of the
// same sprite (plain, clipped at the buffer's edges, mirrored; the game's time should be at most
// 0.8 of SDL's), and a whole view (scenery, 60 sprites, copy to the screen).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/files/pictures.h"
#include "engine/video/screen.h"
#include "engine/files/sprites.h"
#include "engine/maps/tile_map.h"
#include "engine/video/tile_renderer.h"
#include "platform/machine.h"
#include "platform/present/sdl_blit_reference.h"
#include "tests/fixtures/images/sprite_writer.h"
#include "tests/fixtures/images/tile_writer.h"

namespace {

constexpr int kBank = 6;
constexpr int kWidth = 48, kHeight = 64;
constexpr uint8_t kKey = 0;

// A 48 x 64 figure: an ellipse of opaque pixels (1..255) in a transparent box.
fixtures::Picture figure()
{
    fixtures::Picture p{kWidth, kHeight, {}};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            double dx = (x - 23.5) / 24.0, dy = (y - 31.5) / 32.0;
            p.pixels.push_back(dx * dx + dy * dy <= 1.0 ? 1 + (x * 5 + y * 3) % 255 : fixtures::kClear);
        }
    return p;
}

struct Scene {
    Scene()
    {
        fixtures::Picture p = figure();
        rle = fixtures::sprite_rle(p);
        for (int v : p.pixels) {
            keyed.push_back(v == fixtures::kClear ? kKey : static_cast<uint8_t>(v));
            opaque += v != fixtures::kClear;
        }
        sprites[0] = {kWidth, kHeight, rle.data()};
        Sprite[kBank] = sprites;
        MaxSpriteNum[kBank] = 1;
        screen.assign(SCREEN_BUFFER_SIZE, 0);
        VirtualBuffer = screen.data() + VIRTUAL_BUFFER_OFFSET;
        ViewX = ViewY = 0;
        SCRHeight = 200;
    }
    ~Scene()
    {
        Sprite[kBank] = nullptr;
        MaxSpriteNum[kBank] = 0;
        VirtualBuffer = nullptr;
    }
    fixtures::Bytes rle;
    std::vector<uint8_t> keyed;
    int opaque = 0;
    SPRITEDATA sprites[1];
    std::vector<unsigned char> screen;
};

enum class Form { Plain, Clipped, Mirrored };

// The buffer position of the sprite's top-left for the i-th blit: inside the window, or (clipped)
// half past one of the drawing buffer's four edges, each edge in turn.
struct Spot {
    int x, y;
};
Spot spot(Form form, int i)
{
    const int along = (i * 37) % 272;
    if (form != Form::Clipped)
        return {SCREEN_MARGIN_X + along, SCREEN_MARGIN_Y + (i * 11) % 136};
    const int down = (i * 11) % 230;
    switch (i % 4) {
    case 0: return {-kWidth / 2, down};
    case 1: return {along, -kHeight / 2};
    case 2: return {SCREEN_STRIDE - kWidth / 2, down};
    default: return {along, SCREEN_ROWS - kHeight / 2};
    }
}

// Items are the sprite's opaque pixels per blit, clipped or not, on both sides alike.
void gameBlit(benchmark::State& state, Form form)
{
    Scene scene;
    int i = 0;
    for (auto _ : state) {
        Spot s = spot(form, i++);
        if (form == Form::Mirrored)
            putFlipFrameSprite(s.x - SCREEN_MARGIN_X + kWidth - 1, s.y - SCREEN_MARGIN_Y, kBank, 0);
        else
            putFrameSprite(s.x - SCREEN_MARGIN_X, s.y - SCREEN_MARGIN_Y, kBank, 0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * scene.opaque);
}

// SDL clips a blit to the target surface as the game clips to its buffer. It has no mirrored
// surface blit (only a renderer flips), so the mirrored form is held against the plain SDL blit.
void sdlBlit(benchmark::State& state, Form form)
{
    Scene scene;
    SdlBlitReference sdl(scene.keyed.data(), kWidth, kHeight, kKey, scene.screen.data(), SCREEN_STRIDE, SCREEN_ROWS);
    int i = 0;
    for (auto _ : state) {
        Spot s = spot(form, i++);
        if (!sdl.blit(s.x, s.y)) {
            state.SkipWithError("SDL blit failed");
            break;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * scene.opaque);
}

void BM_RleSpriteBlit(benchmark::State& state) { gameBlit(state, Form::Plain); }
void BM_RleSpriteBlitClipped(benchmark::State& state) { gameBlit(state, Form::Clipped); }
void BM_RleSpriteBlitMirrored(benchmark::State& state) { gameBlit(state, Form::Mirrored); }
void BM_SdlColourKeyRleBlit(benchmark::State& state) { sdlBlit(state, Form::Plain); }
void BM_SdlColourKeyRleBlitClipped(benchmark::State& state) { sdlBlit(state, Form::Clipped); }
BENCHMARK(BM_RleSpriteBlit);
BENCHMARK(BM_RleSpriteBlitClipped);
BENCHMARK(BM_RleSpriteBlitMirrored);
BENCHMARK(BM_SdlColourKeyRleBlit);
BENCHMARK(BM_SdlColourKeyRleBlitClipped);

// A stage's worth of scenery: every kind of cell over a 656-wide background.
struct Stage {
    Stage()
    {
        background.assign(656 * 480, 0);
        for (size_t i = 0; i < background.size(); ++i)
            background[i] = static_cast<unsigned char>(i * 7);
        for (int t = 0; t < 8; ++t)
            opaque.emplace_back(256, static_cast<unsigned char>(40 + t));
        fixtures::Picture half{16, 16, {}};
        for (int i = 0; i < 256; ++i)
            half.pixels.push_back((i % 16) < 6 ? fixtures::kClear : 200);
        masked = fixtures::masked_tile(half);
        opaquePointers.clear();
        for (auto& t : opaque)
            opaquePointers.push_back(t.data());
        maskedPointers = {masked.data(), masked.data()};
        for (int i = 0; i < 64 * 32; ++i)
            cells.push_back(i % 5 == 0 ? 0 : i % 5 == 1 ? 0x8001 : static_cast<uint16_t>(1 + i % 7));
        _Map = cells.data();
        _MapXSize = 64;
        MapYSize = 32;
        _Map2XSize = 128;
        _Tile = opaquePointers.data();
        _BTile = maskedPointers.data();
        NumPTile = 8;
        NumBTile = 2;
        _BackGround = background.data();
        BackGroundSize = background.size();
    }
    ~Stage()
    {
        _Map = nullptr;
        _Tile = _BTile = nullptr;
        NumPTile = NumBTile = 0;
        _BackGround = nullptr;
        BackGroundSize = 0;
    }
    std::vector<unsigned char> background;
    std::vector<std::vector<unsigned char>> opaque;
    fixtures::Bytes masked;
    std::vector<unsigned char*> opaquePointers, maskedPointers;
    std::vector<uint16_t> cells;
};

void drawView(int frame, bool toScreen)
{
    ViewX = 100 + frame % 200;
    ViewY = 40 + frame % 37;
    _BackX = ViewX / 2;
    _BackY = 20;
    setView1();
    for (int s = 0; s < 60; ++s)
        putFrameSprite(ViewX - 20 + (s * 53) % 340, ViewY - 30 + (s * 29) % 230, kBank, 0);
    if (toScreen)
        bltViewPage(0);
}

void BM_FullView(benchmark::State& state)
{
    pc::reset_machine(nullptr);
    Scene scene;
    Stage stage;
    int frame = 0;
    for (auto _ : state)
        drawView(frame++, state.range(0) != 0);
    state.SetItemsProcessed(state.iterations());
    pc::reset_machine(nullptr);
}
BENCHMARK(BM_FullView)->ArgName("blt")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
