// The hero world: what every hero test stands on. A Z map written with the fixture kit and read
// by the Z-map loader, with painters for the terrain the hero states meet; both heroes' frame
// sets and sprites written as archive entries and read by the hero loaders into the fixed
// pools; silent sound, a seeded generator, clean state tables; key helpers; and one frame as the
// stage runs the heroes and the lists. Heroes made with makeCPU/makeFAN are installed in their
// pointers and deleted (with their inventories) at the end of the test.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

#include "engine/actors/hero_pools.h"
#include "engine/audio/sound_effects.h"
#include "engine/actors/process_lists.h"
#include "engine/system/random.h"
#include "engine/system/run_settings.h"
#include "engine/video/screen.h"
#include "engine/files/sprites.h"
#include "engine/input/keyboard.h"
#include "engine/maps/zmap.h"
#include "sound/kmx_mixer.h"
#include "heroes/hero_graphics.h"
#include "heroes/hero_levels.h"
#include "heroes/items/item_select_screen.h"
#include "tests/engine/actor_fakes.h"
#include "tests/engine/graphics_harness.h"
#include "tests/fixtures/images/frame_writer.h"
#include "tests/sound/card_fixture.h"
#include "tests/fixtures/images/sprite_writer.h"
#include "tests/fixtures/images/zmap_writer.h"
#include "play/stage_heroes.h"
#include "world/stage_state.h"

namespace hero_test {

// Frames of the hero sets: every number the hero states use, within the pools.
constexpr int CPUFrames = 3228, FANFrames = 3035;
// Body sprites per hero bank; frame n shows sprite n % BodySprites as its part 0, and sprite
// (n + 1) % BodySprites as its part 1 at BodyPart1 from it.
constexpr int BodySprites = 8;
constexpr fixtures::FramePart BodyPart0 = {0, -8, -40};
constexpr int BodyPart1DX = 0, BodyPart1DY = -20;

// The colour of body sprite s of hero `index`, and of sprite s of bank 4.
constexpr int spriteColour(int base, int s) { return 1 + (base + s) % 255; }
constexpr int bodyColour(int index, int s) { return spriteColour(index * 16, s); }
constexpr int itemSpriteColour(int s) { return spriteColour(0, s); }

class HeroWorld : public graphics_test::GraphicsTest {
 protected:
  void SetUp() override
  {
    GraphicsTest::SetUp();
    fakes::resetWorld();
    // What an earlier test in the same program held or ended with must not reach this one: the
    // buttons' flags (a key still held walks the hero a pixel) and a stage already chosen to go to.
    for (char* flag : {&P1UP, &P1DN, &P1LT, &P1RT, &P1AT, &P1JP, &P1ITEM, &P2UP, &P2DN, &P2LT, &P2RT, &P2AT, &P2JP, &P2ITEM,
                       &LastP1UP, &LastP1DN, &LastP1LT, &LastP1RT, &LastP1AT, &LastP1JP, &LastP1ITEM, &LastP2UP, &LastP2DN,
                       &LastP2LT, &LastP2RT, &LastP2AT, &LastP2JP, &LastP2ITEM})
      *flag = 0;
    NextStage = 0;
    SoundFlag = 0;
    CDMusicFlag = 0;
    srand(1);
    SCRHeight = 200;
    PlayerCPU::PlayPosition = 1;
    PlayerFAN::PlayPosition = 2;
    allocateHeroPools();
    writeHeroGraphics();
    map(64, 32, 0);
  }

  void TearDown() override
  {
    deleteHero(PlayerCPUPTR);
    deleteHero(PlayerFANPTR);
    NextPlayerCPUPTR = nullptr;
    NextPlayerFANPTR = nullptr;
    fakes::resetWorld();
    deleteZTileMap();
    freeSprite(4);
    if (soundOn) {
      SoundFlag = 0;
      SBClose();
      pc::sound_blaster_remove();
      pc::dma_remove();
    }
    GraphicsTest::TearDown();
  }

  // As the game deletes a hero: through its pointer, which is nulled at once.
  template <class Hero>
  static void deleteHero(Hero*& pointer)
  {
    if (pointer == nullptr) return;
    delete pointer->ItemScreen;
    Hero* hero = pointer;
    pointer = nullptr;
    delete hero;
  }

  // ---- The Z map ----

  // A flat map of w x h cells at height h0 (flat cells, 8000h | h), ground plane row 100, view
  // at the origin.
  void map(int w, int h, unsigned short h0)
  {
    archive(5, {fixtures::zmap(w, h, 100, std::vector<fixtures::ZCell>(static_cast<size_t>(w * h), fixtures::flat_cell(h0)))});
    loadZTileMap(0);
    ViewX = ViewY = 0;
  }

  // The loaded cell under pixel (px, py).
  ZTILEATTR& cell(int px, int py) { return ZMap[px / 8 + (py / 8) * X_ZTile]; }
  void height(int px, int py, unsigned short h) { cell(px, py).Height1 = static_cast<unsigned short>(0x8000 | h); }

  // Paints the cells of the pixel rectangle [x0, x1) x [y0, y1) flat at h.
  void block(int x0, int y0, int x1, int y1, unsigned short h)
  {
    for (int y = y0; y < y1; y += 8)
      for (int x = x0; x < x1; x += 8) height(x, y, h);
  }
  // Everything right of x (on every row) raised or lowered to h: a step up (ground + 6 or + 7),
  // a ledge to fall from (h below the ground) or, with a far lower h, a pit.
  void step(int x, unsigned short h) { block(x, 0, X_ZTile * 8, Y_ZTile * 8, h); }
  void pit(int x0, int x1, unsigned short h = 0) { block(x0, 0, x1, Y_ZTile * 8, h); }
  // A gap of `cells` cell columns from x down to h, with the ground going on beyond it.
  void gap(int x, int cells, unsigned short h = 0) { pit(x, x + cells * 8, h); }
  // Conveyor byte b (speed nibble, direction bits 1 right, 2 left, 4 down, 8 up) over a rectangle.
  void conveyor(int x0, int y0, int x1, int y1, unsigned char b)
  {
    for (int y = y0; y < y1; y += 8)
      for (int x = x0; x < x1; x += 8) cell(x, y).Convey1 = cell(x, y).Convey2 = b;
  }
  // The spark bits of a cell (2 the first half, 1 the second; 3 the whole cell).
  void spark(int px, int py, unsigned char bits = 3) { cell(px, py).Attr = static_cast<unsigned char>((cell(px, py).Attr & ~3) | bits); }
  void warp(int px, int py, unsigned char code) { cell(px, py).Attr = static_cast<unsigned char>((cell(px, py).Attr & 3) | code << 2); }

  // ---- The heroes ----

  template <class Level = PlayerCPULevel2>
  PlayerCPU* makeCPU(int x, int y)
  {
    PlayerCPUPTR = newLevelObject<Level>(x, y, char{1});
    NextPlayerCPUPTR = PlayerCPUPTR;
    CPUIsLive = 1;
    loadHeroGraphics(1, PlayerCPUPTR->Level);
    return PlayerCPUPTR;
  }

  template <class Level = PlayerFANLevel2>
  PlayerFAN* makeFAN(int x, int y)
  {
    PlayerFANPTR = newLevelObject<Level>(x, y, char{1});
    NextPlayerFANPTR = PlayerFANPTR;
    FANIsLive = 1;
    loadHeroGraphics(2, PlayerFANPTR->Level);
    return PlayerFANPTR;
  }

  // Places the hero and lets one frame settle it on the ground.
  template <class Hero>
  Hero* standing(Hero* hero, int x, int y)
  {
    hero->initPosition(x, y);
    hero->process();
    return hero;
  }

  // An enemy double on EnemyList; the list owns it.
  fakes::EnemyDouble* enemy(int x, int y, int z = 0)
  {
    auto* e = new fakes::EnemyDouble(x, y, z);
    EnemyList.addActor(e);
    return e;
  }

  // ---- Input: a button's flag is 1 the frame it is pressed, 3 while held, 2 released, 0 up ----

  static void press(char& flag) { flag = 1; }
  static void hold(char& flag) { flag = 3; }
  static void release(char& flag) { flag = 2; }
  static void up(char& flag) { flag = 0; }

  // ---- Sound: the library on the virtual card ----

  // Sample `slot` in WavSlot[slot] for each slot given, each of its own length, so that what a
  // channel plays tells which sample it is (sampleOn).
  void withSound(std::initializer_list<int> slots)
  {
    pc::reset_machine(nullptr);
    pc::sound_blaster_install();
    SBInitParam p = soundtest::cardParam(0x400, 22050, true, 16, static_cast<uint16_t>(slots.size()));
    ASSERT_EQ(SBInit(&p), 1);
    soundOn = true;
    for (int slot : slots) {
      soundtest::TempFile wav(fixtures::wav_bytes(std::vector<uint8_t>(static_cast<size_t>(2000 + slot * 10), 200), 11025));
      WavSlot[slot] = SBLoadSampleFp(wav.file);
      ASSERT_GE(WavSlot[slot], 0);
    }
    SBPlay();
    SoundFlag = 1;
  }
  static bool playing(int channel) { return SBCHISPLAYING(static_cast<unsigned char>(channel)); }
  // The slot whose sample channel c plays (by its length), or -1.
  static int sampleOn(int channel)
  {
    const KMXChannel& c = *KMXGetChannel(static_cast<uint8_t>(channel));
    if (!c.playing) return -1;
    return (static_cast<int>(c.length) - 2000) / 10;
  }

  // ---- One frame, as the stage runs it ----

  // Each live hero runs (a level-up installs the next object) and the view follows it; the enemy,
  // effect, item and background lists run; the status step of each hero.
  void frame()
  {
    stepHeroes(nullptr);
    EnemyList.processList();
    Enemy2List.processList();
    EffectList.processList();
    ItemList.processList();
    BackList.processList();
    showHeroStatus();
  }

  // Frames with moveX/moveY other than 0, written into every level's body frames of the hero
  // before the next makeCPU/makeFAN (or reloadHeroGraphics) loads them.
  void setFrameMove(int heroIndex, int frame, int8_t moveX, int8_t moveY)
  {
    moves[heroIndex][frame] = {moveX, moveY};
    writeHeroGraphics();
  }
  void reloadHeroGraphics(int heroIndex, char level) { loadHeroGraphics(heroIndex, level); }
  // From now on each level's body and portrait sprites have colours of their own
  // (levelBodyColour, levelPortraitColour), so that a picture tells which level's set is loaded.
  void tintByLevel()
  {
    tinted = true;
    writeHeroGraphics();
  }
  static constexpr int levelBodyColour(int index, int row, int s) { return spriteColour(index * 16 + row * 40, s); }
  static constexpr int levelPortraitColour(int index, int row, int s) { return spriteColour(128 + index * 12 + row * 2, s); }

 private:
  fixtures::Bytes bodyFrames(int heroIndex, int count)
  {
    std::vector<fixtures::Frame> frames;
    for (int n = 0; n < count; ++n) {
      fixtures::Frame f{{BodyPart0, {static_cast<int16_t>((n + 1) % BodySprites), BodyPart1DX, BodyPart1DY}}, 0, 0};
      f.parts[0].sprite = static_cast<int16_t>(n % BodySprites);
      if (auto m = moves[heroIndex].find(n); m != moves[heroIndex].end()) std::tie(f.moveX, f.moveY) = m->second;
      frames.push_back(f);
    }
    return fixtures::mfm_frame_set(frames);
  }

  static fixtures::Bytes sprites(int count, int colourBase, int w, int h)
  {
    std::vector<fixtures::SpriteEntry> entries;
    for (int s = 0; s < count; ++s) entries.push_back(fixtures::sprite_entry(fixtures::solid_picture(w, h, spriteColour(colourBase, s))));
    return fixtures::sprite_set(entries);
  }

  // Every level's entries of both heroes (archive 3 frames, archive 4 sprites), and sprite bank 4
  // (the item sprites, the shadows 247 to 258 and the status glyphs up to 611 among them) loaded.
  void writeHeroGraphics()
  {
    std::vector<fixtures::Bytes> frames(92), spriteEntries(78);
    const fixtures::Bytes portraitFrames = fixtures::nfs_frame_set({{{{0, 0, 0}}, 0, 0}, {{{1, 0, 0}}, 0, 0}});
    for (int index : {1, 2}) {
      const fixtures::Bytes body = bodyFrames(index, index == 1 ? CPUFrames : FANFrames);
      fixtures::Bytes bodySprites = sprites(BodySprites, index * 16, 16, 20);
      fixtures::Bytes portraits = sprites(2, 200 + index * 4, 8, 8);
      int row = 0;
      for (char level : {char{1}, char{2}, char{3}, char{4}, char{5}, SpecialLevel}) {
        if (tinted) {
          bodySprites = sprites(BodySprites, index * 16 + row * 40, 16, 20);
          portraits = sprites(2, 128 + index * 12 + row * 2, 8, 8);
        }
        ++row;
        const HeroGraphics& g = heroGraphics(index, level);
        frames[static_cast<size_t>(g.bodyFrames)] = body;
        frames[static_cast<size_t>(g.portraitFrames)] = portraitFrames;
        spriteEntries[static_cast<size_t>(g.bodySprites)] = bodySprites;
        spriteEntries[static_cast<size_t>(g.portraitSprites)] = portraits;
      }
    }
    spriteEntries[77] = sprites(612, 0, 12, 4);
    archive(3, frames);
    archive(4, spriteEntries);
    freeSprite(4);
    loadSprite(77, 4);
  }

  std::map<int, std::map<int, std::pair<int8_t, int8_t>>> moves;
  bool soundOn = false;
  bool tinted = false;
};

}  // namespace hero_test
