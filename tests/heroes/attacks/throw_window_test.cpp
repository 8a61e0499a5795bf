// Grabs and throws played in the SDL window on a private X display, with keys typed into the
// window: on stage 3's course hero 1 walks into a dozing brawler, holds it, knees it twice and
// throws it onto a second one beyond it; hero 2 at level 3 holds on for a second and a half and throws charged. The window's
// pictures change as the thrown body flies, and the second brawler is knocked down by it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "enemies/soldiers/trans1.h"
#include "engine/input/keyboard.h"
#include "engine/maps/zmap.h"
#include "heroes/hero_graphics.h"
#include "heroes/hero_levels.h"
#include "heroes/player.h"
#include "tests/fixtures/dataset/stages/game_dataset.h"
#include "tests/stages/stage_window.h"
#include "stages/stage_modules.h"

namespace {


constexpr int StartX = 300, StartY = fixtures::DatasetCourseY + 40;

// A dozing brawler (it idles until something happens to it) on the course's floor, facing left.
Trans1* dozingBrawler(int x, int y)
{
  auto* brawler = new Trans1(x, y, y - 40, y + 40, 0, 1, 40, 0, 0, 0, 1, 1);
  brawler->Z = brawler->FloorHeight = getZHeight(x, y);
  return brawler;
}

class ThrowWindow : public stagetest::StageWindowTest {
 protected:
  struct Seen {
    std::vector<int> path;  // the hero's states in the order entered
    int changed = 0;        // pixels round the hero that changed in the throw's first 12 frames
    bool struckDown = false;
    int struckHPLost = 0;
  };

  // The hero stands at the course's start with two brawlers near; the player's `hands` (xdotool
  // commands, from a second after the start) walk it into the first, and it ends in a throw:
  // state `throwState`.
  Seen play(Player* hero, const std::string& hands, char throwState)
  {
    Seen seen;
    StartPoint = 3;  // a way in without a gate to walk out of
    stagetest::loadAndInit(loadStage3);
    initKey1PType2();  // arrows, and D to attack, for whichever hero plays
    initKey2PType2();
    initCurStateFuncPTR();
    hero->initPosition(StartX, StartY);
    ViewX = StartX - 160;
    ViewY = StartY + hero->ViewOffsetY - 100;
    // The thrown body flies on ahead of the hero, over the pit beyond the first, so the second one
    // dozes just beyond the first, short of the pit, a little nearer the back: the rising body's
    // feet pass through it.
    Trans1* struck = dozingBrawler(StartX + 44, StartY - 4);
    EnemyList.addActor(dozingBrawler(StartX + 30, StartY));
    EnemyList.addActor(struck);
    const int struckHP = struck->HP;

    run_in_background("sleep 1; xdotool search --name \"" + xdisplay::window_title() + "\" windowfocus --sync " +
                      hands);

    const int index = hero->heroIndex();
    xdisplay::Screenshot atThrow;
    int throwFrame = 0, screenX = 0, screenY = 0;
    ControlList.addControl(new stagetest::FrameProbe([&](int frame) {
      const Player& h = *heroByIndex(index);
      if (seen.path.empty() || seen.path.back() != h.CurState) seen.path.push_back(h.CurState);
      if (throwFrame == 0 && h.CurState == throwState) {
        throwFrame = frame;
        atThrow = photograph();
        screenX = h.X - ViewX;
        screenY = h.Y + BaseHeight - h.Z - ViewY;
      }
      if (throwFrame != 0 && frame == throwFrame + 12)
        seen.changed = xdisplay::changed_in(atThrow, photograph(), screenX - 60, screenY - 100, screenX + 60, screenY + 10);
      if (throwFrame != 0 && frame <= throwFrame + 90) {
        seen.struckDown = seen.struckDown || struck->CurState == 74;
        seen.struckHPLost = struckHP - struck->HP;
      }
      if ((throwFrame != 0 && frame == throwFrame + 90) || frame == 600) NextStage = 3;
    }));
    EXPECT_EQ((*MainProcessPTR)(), 1);
    return seen;
  }

  static void expectThrown(const Seen& seen, char throwState)
  {
    // Walk, hold, throw.
    auto at = [&](int s) { return std::find(seen.path.begin(), seen.path.end(), s); };
    ASSERT_NE(at(41), seen.path.end()) << "the hero never held the brawler";
    ASSERT_NE(at(throwState), seen.path.end()) << "the hero never threw it";
    EXPECT_LT(at(41), at(throwState));
    // The thrown body flies over the hero: the window shows it moving there.
    EXPECT_GT(seen.changed, 200) << "the window shows the throw";
    EXPECT_TRUE(seen.struckDown) << "the thrown brawler knocks the other down";
    EXPECT_GT(seen.struckHPLost, 0);
  }
};

TEST_F(ThrowWindow, HeroOneGrabsABrawlerKneesItTwiceAndThrowsItOntoAnother)
{
  // Right walks it into the brawler; attack alone knees, twice; attack with right down throws
  // forward. Each key is held long enough for a late frame to see it.
  stagetest::buildHeroes(true, false);
  const Seen seen = play(PlayerCPUPTR,
                         "keydown Right sleep 1.2 keyup Right sleep 0.3 "
                         "keydown d sleep 0.3 keyup d sleep 0.6 keydown d sleep 0.3 keyup d sleep 0.6 "
                         "keydown Right sleep 0.2 keydown d sleep 0.5 keyup d keyup Right",
                         40);
  expectThrown(seen, 40);
  const std::vector<int> hold(std::find(seen.path.begin(), seen.path.end(), 41), seen.path.end());
  EXPECT_EQ(std::vector<int>(hold.begin(), hold.begin() + std::min<size_t>(hold.size(), 6)),
            (std::vector<int>{41, 38, 41, 38, 41, 40}))
      << "two knees, then the throw";
}

TEST_F(ThrowWindow, HeroTwoAtLevelThreeHoldsOnAndThrowsCharged)
{
  // Held for about 90 ticks: past the 50 that charge the throw, well short of the 199 that end
  // the hold.
  loadHeroGraphics(2, 3);
  PlayerFANPTR = NextPlayerFANPTR = new PlayerFANLevel3(0, 0, 1);
  FANIsLive = 1;
  PlayerFAN::PlayerNumber = 3;
  PlayerFAN::PlayPosition = 1;
  PlayMODE = 1;
  const Seen seen = play(PlayerFANPTR, "keydown Right sleep 1.8 keydown d sleep 0.5 keyup d keyup Right", 83);
  expectThrown(seen, 83);
  EXPECT_EQ(std::find(seen.path.begin(), seen.path.end(), 40), seen.path.end()) << "a charged throw, not a plain one";
}

}  // namespace
