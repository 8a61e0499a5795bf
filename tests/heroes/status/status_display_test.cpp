// The status block: energy and heat move one unit a frame towards what is pending and are drawn
// as bars with their marks; the gem counter and the lives are drawn as digits; the portrait's
// face follows the energy and the states.
#include <gtest/gtest.h>

#include <vector>

#include "engine/actors/process_lists.h"
#include "heroes/status_bar.h"
#include "tests/fixtures/images/status_bar_writer.h"
#include "tests/heroes/hero_fixture.h"

namespace {

using hero_test::itemSpriteColour;

// Sets a hero's status fields by hand, runs the display methods frame by frame, and judges the
// outcome from the fields and from single pixels of the screen buffer. A pixel identifies a sprite
// through itemSpriteColour, and kMarker stands where nothing was drawn. The bar pictures, the
// effect list and the row pointers are globals, so SetUp fills the archive before loading from it
// and TearDown empties the list and frees the pictures. Tests that draw several cases refill the
// screen before each one, or pixels of the last case would still count.
class StatusDisplay : public hero_test::HeroWorld {
 protected:
  void SetUp() override
  {
    HeroWorld::SetUp();
    setScreenSize(0);
    std::vector<fixtures::Bytes> entries(30);
    entries[29] = fixtures::status_bar_pictures(0x40);
    entries[28] = fixtures::boss_bar_picture(0x50);
    archive(5, entries);
    loadStatusBar(29);
  }

  void TearDown() override
  {
    StatusEffectList.delList();
    // A picture that was never loaded is null, which delete[] accepts. The null written afterwards
    // keeps the next loadStatusBar, which releases the pictures it finds, from freeing one twice.
    for (unsigned char** p : {&EnergyBar, &EnergyBar2, &EnergyBar3, &HeatGauge}) {
      delete[] *p;
      *p = nullptr;
    }
    HeroWorld::TearDown();
  }

  // The pixel of row r, column i of a bar picture as drawn at the energy bar.
  unsigned char barPixel(int x, int r) { return EnergyBarOffsetY[r * SCREEN_STRIDE + x]; }

  // Counts each node of the shared list whatever its kind, so the numbers mean loss marks only
  // while a test adds no other effect.
  static int marks()
  {
    int n = 0;
    for (Effectactor* e = StatusEffectList.head; e != nullptr; e = e->next) ++n;
    return n;
  }
};

TEST_F(StatusDisplay, EnergyDrainsOneAFrameAndEachFlaggedFrameLeavesOneMarkAtTheBarEnd)
{
  PlayerCPU* hero = makeCPU(100, 100);
  hero->MaxEnergy = 300;
  hero->Energy = 120;
  // HP holds the pending change: one unit is paid in each of the 20 frames, so Energy goes from
  // 120 to 100 as HP returns to 0.
  hero->HP = -20;
  const int bar = hero->EnergyBarX;
  for (int f = 1; f <= 20; ++f) {
    const bool flagged = f == 1 || f == 2 || f == 9;
    if (flagged) hero->EnergyLossFlag = 1;
    const int before = marks();
    hero->processEnergyBar();
    ASSERT_EQ(hero->Energy, 120 - f);
    EXPECT_EQ(hero->EnergyLossFlag, 0);
    // The marks of frames 1 and 2 go 13 frames later, in frames 14 and 15. The mark of frame 9 is
    // due in frame 22, so it outlives this loop and is left to the 13 extra frames below.
    EXPECT_EQ(marks(), before + (flagged ? 1 : 0) - (f == 14 || f == 15 ? 1 : 0)) << "frame " << f;
    if (flagged) {
      // The flagged energies 119, 118 and 111 all lie in the second layer of 108 units, so the
      // mark starts 3 pixels left of column Energy - 108: 119 gives bar + 8.
      EXPECT_EQ(StatusEffectList.tail->X, bar + hero->Energy - 111);
    }
  }
  EXPECT_EQ(hero->HP, 0);
  for (int f = 0; f < 13; ++f) hero->processEnergyBar();
  EXPECT_EQ(marks(), 0) << "a mark lives 13 frames";

  // A mark rises 8 pixels as it fades: its sprite and lift on its first and last frames.
  StatusEffectList.addActor(new Deceffect(50, 182));
  Deceffect* mark = static_cast<Deceffect*>(StatusEffectList.head);
  std::vector<std::pair<int, int>> seen;
  while (mark->process() != 0) seen.push_back({mark->CurFrame, mark->YOffset});
  ASSERT_EQ(seen.size(), 13u);
  EXPECT_EQ(seen.front(), std::make_pair(457, 0));
  EXPECT_EQ(seen[3], std::make_pair(460, -4));
  // The sprite does not advance on every frame: the thirteenth would then be 469, not 468.
  EXPECT_EQ(seen.back(), std::make_pair(468, -8));
}

TEST_F(StatusDisplay, TheBarShowsItsLayersAndTheEndMarkerPastTheFirstLayer)
{
  PlayerCPU* hero = makeCPU(100, 100);
  hero->MaxEnergy = 324;
  const int bar = hero->EnergyBarX;
  const unsigned char marker = static_cast<unsigned char>(itemSpriteColour(611));
  struct Case {
    int energy;
    unsigned char* under;  // the picture of the bar's first pixel
    unsigned char* last;   // the picture of its last lit pixel
    int markerX;           // from the bar's start
  };
  constexpr int none = -1000;
  // The energies sit around the layer changes: 216 fills the second layer and 217 lights a single
  // column of the third. Where there is an end marker it starts 2 columns left of the last lit
  // one: 150 lights up to column 41 and has it at 39, 217 lights column 0 and has it at -2. A full
  // second layer shows none, while a full third one does.
  const Case cases[] = {
      {50, EnergyBar, EnergyBar, none},
      {150, EnergyBar2, EnergyBar2, 150 - 111},
      {216, EnergyBar2, EnergyBar2, none},
      {217, EnergyBar3, EnergyBar3, -2},
      {324, EnergyBar3, EnergyBar3, 105},
  };
  for (const Case& c : cases) {
    screen.assign(SCREEN_BUFFER_SIZE, graphics_test::kMarker);
    hero->Energy = c.energy;
    hero->processEnergyBar();
    // Taking one off first makes a full layer end in its last column: 216 gives 215 % 108 = 107,
    // where 217 gives 0.
    const int lit = (c.energy - 1) % 108;
    EXPECT_EQ(barPixel(bar, 3), c.under[3 * 108]) << c.energy;
    EXPECT_EQ(barPixel(bar + lit, 3), c.last[3 * 108 + lit]) << c.energy;
    // Right of the last lit column the layer beneath must show through. A full top layer leaves no
    // such column to look at.
    if (c.energy > 108 && lit < 107) {
      const unsigned char* below = c.energy > 216 ? EnergyBar2 : EnergyBar;
      EXPECT_EQ(barPixel(bar + lit + 1, 3), below[3 * 108 + lit + 1]) << c.energy;
    }
    if (c.energy <= 108) {
      EXPECT_EQ(barPixel(bar + c.energy, 3), graphics_test::kMarker);
    }
    int markersSeen = 0;
    // The scan starts 4 pixels early because the marker may begin left of the bar, as it does at
    // 217.
    for (int x = bar - 4; x < bar + 108; ++x) markersSeen += px(x, EnergyBarBorderY) == marker;
    if (c.markerX == none) {
      EXPECT_EQ(markersSeen, 0) << c.energy;
    } else {
      EXPECT_EQ(px(bar + c.markerX, EnergyBarBorderY), marker) << c.energy;
      EXPECT_NE(px(bar + c.markerX - 1, EnergyBarBorderY), marker) << c.energy;
    }
  }
}

TEST_F(StatusDisplay, TheBlittersNeverCopyMoreThanAPictureRowAndStayInTheBuffer)
{
  // A length of 300 is cut to the 108 columns of a picture row; copying on would bring in the
  // start of the next row.
  putEnergyBar(300, 10, EnergyBar);
  EXPECT_EQ(barPixel(10 + 107, 0), EnergyBar[107]);
  EXPECT_EQ(barPixel(10 + 108, 0), graphics_test::kMarker);
  EXPECT_EQ(barPixel(10 + 107, 3), EnergyBar[3 * 108 + 107]);

  unsigned char* boss = nullptr;
  loadBar(28, &boss, BossBarWidth * BossBarRows);
  // The length 500 is cut to the width 120, so the last pixel drawn is 102 + 119 across and 6 + 5
  // down.
  putBar(102, 6, 120, 6, 500, boss);
  EXPECT_EQ(px(102 + 119, 11), 0x50);
  EXPECT_EQ(px(102 + 120, 11), graphics_test::kMarker);
  EXPECT_EQ(px(102 + 119, 12), graphics_test::kMarker);
  delete[] boss;
  // 721 is one more than 120 x 6, so even one byte's difference from the expected size ends the
  // program.
  EXPECT_EXIT(loadBar(28, &boss, 721), ::testing::ExitedWithCode(1), "Bar data of entry 28");

  // Two rows from the buffer's end: the rest of the bar is dropped (the sanitizer watches).
  EnergyBarOffsetY = screen.data() + SCREEN_BUFFER_SIZE - 2 * SCREEN_STRIDE;
  putEnergyBar(108, 0, EnergyBar);
  HeatGaugeOffsetY = screen.data() - SCREEN_STRIDE;
  putHeatGauge(108, 0);
  // The gauge starts one row above the buffer, so its row 0 is dropped and its row 1, beginning at
  // byte 108, lands on the first screen row.
  EXPECT_EQ(screen[0], HeatGauge[108]);
  EXPECT_EQ(screen.back(), graphics_test::kMarker);
}

// The callbacks are plain functions, so their counts live in globals and must be reset before a
// test reads them.
int heatCalls = 0, fanCalls = 0, lastHeat = 0;
void countHeat(int h) { ++heatCalls, lastHeat = h; }
void countFan(int) { ++fanCalls; }

TEST_F(StatusDisplay, HeatMovesOneAFrameRecoloursFromFiftyAndStopsAtTheTop)
{
  PlayerFAN* hero = makeFAN(100, 100);
  hero->HeatFunc = countHeat;
  hero->FanPaletteFunc = countFan;
  heatCalls = fanCalls = 0;
  hero->Heat = 47;
  hero->HeatDelta = 6;
  for (int f = 0; f < 8; ++f) hero->processHeatGauge();
  EXPECT_EQ(hero->Heat, 53);
  // The steps to 48 and 49 make no call, nor do the last two frames, when the heat no longer
  // changes.
  EXPECT_EQ(heatCalls, 4) << "changes to 50, 51, 52 and 53";
  EXPECT_EQ(fanCalls, 8) << "the fan blades turn every frame";
  EXPECT_EQ(px(hero->HeatGaugeX + 52, HeatGaugeBorderY + 2), HeatGauge[52]);

  hero->Heat = 106;
  hero->HeatDelta = 5;
  for (int f = 0; f < 5; ++f) hero->processHeatGauge();
  EXPECT_EQ(hero->Heat, 108);
  EXPECT_EQ(lastHeat, 108);

  // Falling from 108 to 0 takes 108 frames. The 92 units still pending are then dropped, since 120
  // frames could not use up 200 one by one.
  hero->HeatDelta = -200;
  for (int f = 0; f < 120; ++f) hero->processHeatGauge();
  EXPECT_EQ(hero->Heat, 0);
  EXPECT_EQ(hero->HeatDelta, 0);
}

TEST_F(StatusDisplay, GemCounterDigitsShiftWithThreeDigitNumbers)
{
  PlayerCPU* hero = makeCPU(100, 100);
  struct Case {
    int gems, target;
    char level;
    std::vector<std::pair<int, int>> glyphs;  // x offset from the icon, sprite
  };
  const int slash = 547;
  // Digit sprites count up from 279, so 286 is a 7. Numbers have at least two digits, 8 pixels
  // apart, and a third digit in the gem count moves the slash from 33 to 41. The target starts 6
  // pixels after the slash.
  const Case cases[] = {
      {7, 50, 2, {{17, 279}, {25, 286}, {33, slash}, {39, 284}, {47, 279}}},
      {123, 130, 2, {{17, 280}, {25, 281}, {33, 282}, {41, slash}, {47, 280}, {55, 282}, {63, 279}}},
      {7, 130, 2, {{17, 279}, {25, 286}, {33, slash}, {39, 280}, {47, 282}, {55, 279}}},
      {40, 0, 5, {{17, 279}, {25, 279}, {33, slash}, {39, 279}, {47, 279}}},
      {40, 0, SpecialLevel, {{17, 279}, {25, 279}, {33, slash}, {39, 279}, {47, 279}}},
  };
  for (const Case& c : cases) {
    screen.assign(SCREEN_BUFFER_SIZE, graphics_test::kMarker);
    hero->Level = c.level;
    hero->Gems = c.gems;
    hero->GemStatus.setMaxGem(c.target);
    hero->GemProcessShow();
    const int x = hero->GemStatus.PosX, y = hero->GemStatus.PosY + 3;
    for (auto [dx, sprite] : c.glyphs) EXPECT_EQ(px(x + dx, y), itemSpriteColour(sprite)) << c.gems << "/" << c.target << " at " << dx;
    const int end = c.glyphs.back().first + 12;
    EXPECT_EQ(px(x + end, y), graphics_test::kMarker) << c.gems << "/" << c.target;
  }
  EXPECT_EQ(hero->Gems, 0) << "forced to 0 from level 5 on";
  // The icon turns every 8 frames.
  EXPECT_EQ(hero->GemStatus.IconSprite, 369);
  // The five cases above already drew the icon five times, so these 88 frames make 93 in all. The
  // first shows step 0, the last step 92, and 92 / 8 = 11 wraps round ten sprites to the second,
  // 370.
  for (int f = 0; f < 8 * 11; ++f) hero->GemProcessShow();
  EXPECT_EQ(hero->GemStatus.IconSprite, 369 + (92 / 8) % 10);
}

TEST_F(StatusDisplay, LivesAreCappedAtNinetyNineAndTheLevelIndicatorNamesTheLevel)
{
  PlayerCPU* hero = makeCPU(100, 100);
  PlayerCPU::PlayerNumber = 123;
  hero->CharNumProcessShow();
  EXPECT_EQ(PlayerCPU::PlayerNumber, 99);
  // These digits count up from 289, so 298 is a 9 and 292 a 3. Below ten the tens place stays
  // empty instead of showing a zero.
  EXPECT_EQ(px(hero->LivesX - 8, CharNumY), itemSpriteColour(298));
  EXPECT_EQ(px(hero->LivesX, CharNumY), itemSpriteColour(298));
  screen.assign(SCREEN_BUFFER_SIZE, graphics_test::kMarker);
  PlayerCPU::PlayerNumber = 3;
  hero->CharNumProcessShow();
  EXPECT_EQ(px(hero->LivesX, CharNumY), itemSpriteColour(292));
  EXPECT_EQ(px(hero->LivesX - 8, CharNumY), graphics_test::kMarker);

  const int x = hero->GemStatus.PosX, y = hero->GemStatus.PosY;
  // Level 97 has no digit of its own: the two label sprites are still drawn and the digit's place
  // stays untouched.
  for (auto [level, digit] : std::vector<std::pair<int, int>>{{1, 290}, {5, 294}, {8, 297}, {97, -1}}) {
    screen.assign(SCREEN_BUFFER_SIZE, graphics_test::kMarker);
    hero->GemStatus.LevelShow(level);
    EXPECT_EQ(px(x + 5, y), itemSpriteColour(447));
    EXPECT_EQ(px(x + 13, y), itemSpriteColour(449));
    EXPECT_EQ(px(x + 25, y), digit < 0 ? graphics_test::kMarker : itemSpriteColour(digit)) << level;
  }
}

// ---- The portrait ----

TEST_F(StatusDisplay, FacesHardenBelowTwentyEightEighteenAndEightAndHoldAtTheThresholds)
{
  PlayerCPU* hero = makeCPU(100, 100);
  SDPlayer& face = hero->Portrait;
  struct Case {
    char mood;
    int energy;
    char next;
  };
  // A face hardens below its threshold but eases only above it, so the threshold itself keeps
  // either face: at 28 both 1 and 2 stay. This stops the portrait flickering between two faces. A
  // change restarts MoodCount at 0.
  const Case cases[] = {
      {1, 28, 1}, {1, 27, 2}, {2, 28, 2}, {2, 29, 1}, {2, 18, 2}, {2, 17, 3}, {3, 18, 3}, {3, 19, 2},
      {3, 8, 3},  {3, 7, 4},  {4, 8, 4},  {4, 9, 3},  {5, 30, 5}, {9, 30, 9},
  };
  for (const Case& c : cases) {
    face.Mood = c.mood;
    face.MoodCount = 3;
    face.ProcessShow(c.energy);
    EXPECT_EQ(face.Mood, c.next) << int(c.mood) << " at " << c.energy;
    const int count = c.mood == 9 ? 3 : c.next == c.mood ? 4 : 0;  // 8 to 14 stand still
    EXPECT_EQ(face.MoodCount, count) << int(c.mood) << " at " << c.energy;
  }
  // A timed face ends in the face the energy calls for.
  for (auto [energy, settled] : std::vector<std::pair<int, char>>{{40, 1}, {20, 2}, {10, 3}, {5, 4}}) {
    face.Mood = 0;
    face.MoodCount = 0;
    int ticks = 0;
    while (face.Mood == 0) face.ProcessShow(energy), ++ticks;
    EXPECT_EQ(ticks, 96);
    // The timed face goes straight to the right one: at energy 5 it ends in 4 without passing
    // through 2 and 3.
    EXPECT_EQ(face.Mood, settled);
  }
}

TEST_F(StatusDisplay, AQuietNormalFaceGetsBoredAndAnyCommittedStateMakesItFlinch)
{
  PlayerCPU* hero = standing(makeCPU(100, 100), 100, 100);
  SDPlayer& face = hero->Portrait;
  face.Mood = 1;
  face.MoodCount = 0;
  int tick = 0;
  while (face.Mood == 1) face.ProcessShow(30), ++tick;
  // Energy 30 is above the first threshold, so only the passing of time can end the normal face
  // here. The count includes the call that changes it.
  EXPECT_EQ(tick, 1002);
  EXPECT_EQ(face.Mood, 15);
  int bored = 0;
  while (face.Mood == 15) face.ProcessShow(30), ++bored;
  EXPECT_EQ(bored, 248);
  EXPECT_EQ(face.Mood, 1);

  face.Mood = 15;
  face.MoodCount = 100;
  // Committing a state breaks into the bored face partway, at count 100, without waiting for its
  // 248 ticks.
  hero->NextState = 1;
  hero->process();
  EXPECT_EQ(face.Mood, 5);
  int flinch = 0;
  while (face.Mood == 5) face.ProcessShow(30), ++flinch;
  EXPECT_EQ(flinch, 16);
  EXPECT_EQ(face.Mood, 1);
}

TEST_F(StatusDisplay, AHeldBombOrMineTakesThePortraitsPlaceWithItsCount)
{
  PlayerFAN* hero = makeFAN(100, 100);
  for (char item : {char{32}, char{33}}) {
    screen.assign(SCREEN_BUFFER_SIZE, graphics_test::kMarker);
    hero->HandItem = item;
    hero->HandItemCount = 7;
    hero->Portrait.MoodCount = 5;
    hero->SDProcessShow();
    const int x = hero->Portrait.PortraitX;
    EXPECT_EQ(px(x + 4, SDPositionY + 14), itemSpriteColour(299));
    // 306 is 299 + 7, the held count.
    EXPECT_EQ(px(x + 11, SDPositionY + 14), itemSpriteColour(306));
    EXPECT_EQ(hero->Portrait.MoodCount, 5) << "the face does not run meanwhile";
  }
  // With an item other than 32 or 33 the portrait runs again, and its count moves from 5 to 6.
  hero->HandItem = 31;
  hero->SDProcessShow();
  EXPECT_EQ(hero->Portrait.MoodCount, 6);
}

}  // namespace
