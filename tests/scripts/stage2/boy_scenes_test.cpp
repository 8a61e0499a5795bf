// The boy's two scenes on the real frame loop, Enter held through the pages: the first meeting's
// pages and pleading, and the rescue by hero 2 alone, who levels up on the way back.
#include <gtest/gtest.h>

#include <vector>

#include "engine/video/screen.h"
#include "engine/maps/zmap.h"
#include "heroes/items/item_select_screen.h"
#include "heroes/hero_levels.h"
#include "scripts/stage2/boy_scenes.h"
#include "tests/scripts/scene_setups.h"
#include "scripts/kit/event_characters.h"
#include "objects/keys/key_items.h"
#include "stages/object_placement.h"
#include "world/stage_state.h"

namespace {

// Puts a scene into EffectList, lets tick() run it, and reads its phase and page and the actors'
// states after the tick. A scene leaves the list when it ends, so gone() tells the loops when the
// scene pointer may no longer be read. Phases are also read before the tick, to decide on holding
// Enter and to catch the tick on which one phase turns into another. The key test calls the ring's
// process2() itself without ticks, so the scenes it starts stay listed and can be counted.
class BoyScenes : public scripttest::SceneSetups<scripttest::ScriptFixture> {
 protected:
  template <class Scene>
  static bool gone()
  {
    return count<Scene>(EffectList) == 0;
  }
};

TEST_F(BoyScenes, TheFirstMeetingHoldsPlayForSixPagesWhileTheBoyPleads)
{
  enterBoyYard(true, false);
  Stage2SAVE[15] = 1;
  auto* scene = new ControlStage2Event1;
  EffectList.addActor(scene);
  std::vector<int> pages;
  // -1 means not seen yet, so only the first page with the boy's next state 3 is kept.
  int pleadingFrom = -1;
  bool pausedThrough = true;
  int i = 0;
  // The bound makes a scene that hangs fail at the assertion below instead of looping forever.
  for (; i < 3000 && !gone<ControlStage2Event1>(); ++i) {
    const bool talking = scene->Phase == ControlStage2Event1::EV1S2_TALK;
    if (talking) holdEnter();
    tick();
    if (gone<ControlStage2Event1>()) break;
    if (scene->Phase >= ControlStage2Event1::EV1S2_ARRIVE) pausedThrough = pausedThrough && PauseFlag == 1;
    if (scene->Phase == ControlStage2Event1::EV1S2_TALK) {
      // A page lasts many ticks; storing it only on a change gives 0 to 5 once each and would
      // still show a page that came back.
      if (pages.empty() || pages.back() != scene->Page) pages.push_back(scene->Page);
      if (pleadingFrom < 0 && LittleKidPTR->NextState == 3) pleadingFrom = scene->Page;
    }
  }
  ASSERT_TRUE(gone<ControlStage2Event1>());
  EXPECT_EQ(pages, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(pleadingFrom, 2);
  EXPECT_TRUE(pausedThrough);
  EXPECT_EQ(PauseFlag, 0);
  EXPECT_EQ(Stage2SAVE[15], 0);
  EXPECT_FALSE(hero(1).held());
  EXPECT_EQ(std::make_pair(ViewX, ViewY), std::make_pair(1360, 1090));
}

TEST_F(BoyScenes, HeroTwoAloneUnlocksTheDoorAndTheBoyLaysTheSpecialKeyEvenAfterALevelUp)
{
  enterBoyYard(false, true);
  Stage2SAVE[16] = 1;
  Stage2SAVE[17] = 1;
  auto* scene = new ControlStage2Event2;
  scene->User = 2;  // as the key's use leaves it
  EffectList.addActor(scene);
  using E = ControlStage2Event2;
  std::pair<int, int> atDoor{}, back{};
  bool usedKey = false, leveledUp = false;
  int handOverPage = -1, keyAfter = -1, handOverTick = -1;
  // The key may come after the scene has gone, so the loop ends on the key and not on the scene.
  for (int i = 0; i < 4000 && keyAfter < 0; ++i) {
    const bool talking = !gone<E>() && (scene->Phase == E::EV2S2_TALK1 || scene->Phase == E::EV2S2_TALK2);
    if (talking) holdEnter();
    const char phase = gone<E>() ? static_cast<char>(E::EV2S2_END) : scene->Phase;
    tick();
    if (handOverPage < 0 && LittleKidPTR->NextState == 5 && !gone<E>()) handOverPage = scene->Page;
    if (handOverTick < 0 && LittleKidPTR->CurState == 5) handOverTick = i;
    if (handOverTick >= 0 && count<SpecialKey>(ItemList) == 1) keyAfter = i - handOverTick;
    if (gone<E>()) continue;
    if (phase == E::EV2S2_UNLOCK && scene->Phase == E::EV2S2_BACK) {
      atDoor = {PlayerFANPTR->X, PlayerFANPTR->Y};
      // The pose may still be requested or already taken on this tick, so either field counts.
      usedKey = PlayerFANPTR->NextState == 77 || PlayerFANPTR->CurState == 77;
      EXPECT_EQ(PlayerFANPTR->Attribute, 0);
      EXPECT_TRUE(LittleKidPTR->NextState == 4 || LittleKidPTR->CurState == 4) << "the boy freed";
    }
    // Waits until pose 77 is really current, so that the level-up interrupts it. PlayerFANPTR is
    // read afresh everywhere, since the object behind it changes here.
    if (!leveledUp && scene->Phase == E::EV2S2_BACK && PlayerFANPTR->CurState == 77) {
      // A level-up replaces the hero object in the middle of the rescue.
      levelUp(2);
      leveledUp = true;
    }
    if (phase == E::EV2S2_TURN && scene->Phase == E::EV2S2_TALK2) back = {PlayerFANPTR->X, PlayerFANPTR->Y};
  }
  EXPECT_EQ(atDoor, std::make_pair(1570, 1300));
  EXPECT_TRUE(usedKey);
  EXPECT_TRUE(leveledUp);
  EXPECT_EQ(back, std::make_pair(1503, 1340)) << "hero 1's mark, hero 1 being out of play";
  EXPECT_EQ(handOverPage, 2);
  // Counted in ticks from the first one that shows the boy's current state as 5.
  EXPECT_EQ(keyAfter, 143);
  EXPECT_TRUE(gone<E>());
  EXPECT_EQ(Stage2SAVE[16], 0);
  EXPECT_EQ(PauseFlag, 0);
  const auto keys = members<SpecialKey>(ItemList);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(std::make_pair(keys[0]->X, keys[0]->Y), std::make_pair(1566, 1300));
}

// Key 61 used from the key ring at the cell door's warp cell (code 8): the key leaves the ring and
// the rescue starts with the hero who used it; while the first meeting is still to come the ring
// refuses the key and nothing starts.
TEST_F(BoyScenes, KeySixtyOneAtTheCellDoorStartsTheRescueWithItsUser)
{
  struct Case {
    const char* name;
    int user;
    char meetingByte;
    bool starts;
  } cases[] = {{"before the meeting", 1, 1, false}, {"hero 1", 1, 0, true}, {"hero 2", 2, 0, true}};
  enterBoyYard(true, true);
  // The code sits above the two low bits, so 8 is stored as 32, in cell (200, 166).
  zCell(1600 / 8, 1330 / 8)->Attr = 8 << 2;
  // The cases share one yard: the count goes 0, 1, 2, and the newest scene is the last in the
  // list.
  size_t started = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage2SAVE[15] = c.meetingByte;
    Stage2SAVE[16] = 1;
    Player* owner = c.user == 1 ? static_cast<Player*>(PlayerCPUPTR) : PlayerFANPTR;
    owner->initPosition(1600, 1330);
    ItemSelectScreen* ring = owner->ItemScreen;
    ring->addKey(61, 1);
    char& barFlag = c.user == 1 ? CPUItemFlag : FANItemFlag;
    barFlag = 2;
    ring->BarCount = 0;
    for (int t = 0; t < 11; ++t) ring->process2();
    ring->UseRequest = 1;
    for (int t = 0; t < 100 && ring->UseRequest != 0; ++t) ring->process2();
    barFlag = 0;
    const auto scenes = members<ControlStage2Event2>(EffectList);
    if (c.starts) ++started;
    ASSERT_EQ(scenes.size(), started);
    EXPECT_EQ(ring->getNumberKey(61), c.starts ? 0 : 1);
    if (c.starts) {
      EXPECT_EQ(scenes.back()->User, c.user);
    } else {
      // The next case uses the same hero's ring; a key left here would make two, and one would
      // remain after use.
      ring->addKey(61, -1);
    }
  }
}

}  // namespace
