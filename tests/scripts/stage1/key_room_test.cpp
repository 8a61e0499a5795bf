// Stage 1's key scripts: the first key once the view has moved in, and the diode room's drops,
// refills, counter and key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "enemies/drifters/diod.h"
#include "engine/video/screen.h"
#include "engine/files/sprites.h"
#include "engine/maps/zmap.h"
#include "scripts/stage1/stage1_keys.h"
#include "tests/scripts/script_fixture.h"
#include "objects/items/pickups.h"
#include "objects/keys/key_items.h"

namespace {

using scripttest::ScriptFixture;

// Checks the two key scripts by moving the view and calling process(), which returns 1 while a
// script still has work and 0 once it is done. The first key depends on ViewX alone. The diode
// room goes from waiting to drops to refills, and follows its diodes through the alive marks of
// EnemyInfo slots 9 to 24, so a test can empty a slot without a fight. The last test compares the
// room's counter with sprites drawn by hand.
class KeyScripts : public ScriptFixture {};

TEST_F(KeyScripts, TheFirstKeyFiresOncePastViewX150)
{
  enterBare(1, true, false);
  Stage1SAVE[1] = 1;
  ControlKey1Stage1 script;
  KeyPlace* place = script.Key;
  ASSERT_TRUE(listed(EffectList, static_cast<Effectactor*>(place)));
  EXPECT_EQ(std::make_pair(place->X, place->Code), std::make_pair(300, 55));
  // The limit is exclusive: 150 leaves the script waiting with its save byte still set, and 151
  // fires it.
  ViewX = 150;
  EXPECT_EQ(script.process(), 1);
  EXPECT_EQ(place->Trigger, 0);
  EXPECT_EQ(Stage1SAVE[1], 1);
  ViewX = 151;
  EXPECT_EQ(script.process(), 0);
  EXPECT_EQ(place->Trigger, 1);
  EXPECT_EQ(place->StateCount, 0);
  EXPECT_EQ(Stage1SAVE[1], 0);
}

// The room driven call by call, its slots freed by hand where the diodes would die.
class DiodRoom : public ScriptFixture {
 protected:
  void SetUp() override
  {
    enterBare(1, true, false);
    Stage1SAVE[17] = 1;
    room = std::make_unique<ControlKey2Stage1>(9, 24);
  }
  void TearDown() override
  {
    // The room goes first, while the fixture's engine state that it and its diodes were built on
    // still stands.
    room.reset();
    ScriptFixture::TearDown();
  }
  // Only the slot is marked empty. The diode stays in Enemy2List, so counts taken from that list
  // include the ones freed here.
  void free(int slot) { EnemyInfo[slot].alive = 0; }
  // Calls until the room is past its drops.
  void throughTheDrops()
  {
    ViewX = 800, ViewY = 200;
    room->process();
    // The call above only opens the room. The seventh drop comes on call 1 + 6 * 70 = 421, hence
    // 421 passes from 0 to 420.
    for (int i = 0; i <= 420; ++i) room->process();
    ASSERT_EQ(room->Phase, ControlKey2Stage1::KEY2_REFILL);
  }
  std::unique_ptr<ControlKey2Stage1> room;
};

TEST_F(DiodRoom, WaitsForTheViewThenDropsSevenDiodsSeventyTicksApart)
{
  // All sixteen slots are taken from the start: seven for the drops and nine, 16 to 24, held for
  // the refills.
  for (int slot = 9; slot <= 24; ++slot) EXPECT_TRUE(slotAlive(slot)) << slot;
  EXPECT_EQ(Enemy2List.head, nullptr) << "the diodes wait outside every list";
  struct View {
    int x, y;
    bool opens;
  };
  // The view must be right of 750, left of 920 and above 280. The opening case comes last because
  // the phase does not return to waiting for another try.
  for (View v : {View{750, 200, false}, View{920, 200, false}, View{800, 280, false}, View{751, 279, true}}) {
    ViewX = v.x, ViewY = v.y;
    room->process();
    EXPECT_EQ(room->Phase == ControlKey2Stage1::KEY2_DROPS, v.opens) << v.x << "," << v.y;
  }
  ViewY = 200;
  std::vector<int> dropsAt;
  for (int call = 1; call <= 421; ++call) {
    const int before = count<Diod>(Enemy2List);
    room->process();
    if (count<Diod>(Enemy2List) > before) dropsAt.push_back(call);
    ASSERT_EQ(room->Counter->Number, 16) << "the counter counts the reserved slots too";
  }
  EXPECT_EQ(dropsAt, (std::vector<int>{1, 71, 141, 211, 281, 351, 421}));
  EXPECT_EQ(room->Phase, ControlKey2Stage1::KEY2_REFILL);
  // Each falls in from 10 pixels above the view.
  const Diod* first = members<Diod>(Enemy2List).front();
  // Y + BaseHeight - Z is the row where the diode appears, so with ViewY at 200 it starts at 190.
  EXPECT_EQ(first->Y + BaseHeight - first->Z, 200 - 10);
  EXPECT_NE(dynamic_cast<const DiodRed*>(first), nullptr);
}

TEST_F(DiodRoom, RefillsComeOnTheirGroupsFreeTicksAndEachBlueOnce)
{
  throughTheDrops();
  free(9);   // group A's trigger
  free(10);  // group B's
  std::vector<int> groupA, groupB, blues;
  for (int call = 1; call <= 150; ++call) {
    // Freed before process(), so the blues answer within the same call, 20.
    if (call == 20) free(11), free(12), free(13);  // the blues' triggers
    room->process();
    // The size test notes each slot once, in slot order: slot 16 is noted while the list is empty,
    // slot 17 while it holds one entry, slot 18 while it holds two.
    for (int slot : {16, 17, 18})
      if (steer(slot) && groupA.size() < static_cast<size_t>(slot - 15)) groupA.push_back(call);
    for (int slot : {19, 20, 21})
      if (steer(slot) && groupB.size() < static_cast<size_t>(slot - 18)) groupB.push_back(call);
    for (int slot : {22, 23, 24})
      if (steer(slot) && blues.size() < static_cast<size_t>(slot - 21)) blues.push_back(call);
    // Emptying the blues' refills and their triggers again gives the room every reason to send
    // more; the count of six at the end shows that it does not.
    if (call == 30) free(22), free(23), free(24), free(11), free(12), free(13);
  }
  EXPECT_EQ(groupA, (std::vector<int>{10, 50, 110}));
  EXPECT_EQ(groupB, (std::vector<int>{6, 51, 141}));
  EXPECT_EQ(blues, (std::vector<int>{20, 20, 20}));
  EXPECT_EQ(count<DiodBlue>(Enemy2List), 3 + 3) << "no blue came twice";
}

TEST_F(DiodRoom, ClearsOnlyWhenAllSixteenAreGone)
{
  throughTheDrops();
  // Slot 9 stays taken: group A never starts, and its reserved slots keep the room open.
  for (int slot = 10; slot <= 24; ++slot)
    if (slot < 16 || slot > 18) free(slot);
  // 200 calls reach past group B's last refill, on call 141, so the refills are all in place when
  // the counter is read.
  for (int i = 0; i < 200; ++i) ASSERT_EQ(room->process(), 1);
  EXPECT_EQ(room->Counter->Number, 1 + 3 + 3 + 3) << "slot 9, group A's reserved three, group B's and the blues' refills";
  // Slot 9 is freed together with the rest, so the next call finds all sixteen empty and ends the
  // room before group A's first refill is due.
  for (int slot = 9; slot <= 24; ++slot) free(slot);
  EXPECT_EQ(room->process(), 0);
  EXPECT_EQ(room->Counter->Number, 0);
  EXPECT_EQ(room->Key->Trigger, 1);
  EXPECT_EQ(Stage1SAVE[17], 0);
  const auto items = members<ItemEnergy2>(ItemList);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->X, 911);
}

TEST_F(DiodRoom, LeavingTheStageMidDropLeaksNothing)
{
  ControlKey2Stage1* kept = room.get();
  // The list now owns the room. release() leaves the fixture's pointer null, so TearDown does not
  // delete it a second time.
  ControlList.addControl(room.release());
  ViewX = 800, ViewY = 200;
  // The first tick opens the room, so the drops fall on ticks 2 and 72 and the third would wait
  // until 142.
  tick(75);  // two of seven dropped
  ASSERT_TRUE(listed(ControlList, kept));
  EXPECT_EQ(std::count_if(std::begin(kept->Diods), std::end(kept->Diods), [](Diod* d) { return d != nullptr; }), 5);
  // Leaving the stage deletes the script with the five diodes it still holds (LeakSanitizer).
}

class Counter : public ScriptFixture {};

TEST_F(Counter, BlinksEvery16TicksWithTheNarrowOneMovedRight)
{
  enterBare(1, true, false);
  ViewX = 900, ViewY = 250;
  const auto shot = [](auto draw) { return drawn(draw); };
  const auto nothing = shot([] {});
  // Digit frames start at 70 for 0, so 71 is a 1 and 77 a 7. The 1 stands 8 pixels further right
  // and one row lower than the other digits.
  const auto eleven = shot([] { putSprite(954, 306, 14, 71), putSprite(967, 306, 14, 71); });
  const auto oh7 = shot([] { putSprite(946, 305, 14, 70), putSprite(959, 305, 14, 77); });
  // If the sprites drew nothing, the hidden and shown cases below could not be told apart.
  ASSERT_NE(eleven, nothing);
  struct Case {
    int number, count;
    const std::vector<uint8_t>* expected;
  };
  // The number shows in every second block of 16 counts: 16 / 16 = 1 and 48 / 16 = 3 are odd and
  // show it, 0 and 32 / 16 = 2 are even and hide it.
  for (Case c : {Case{11, 0, &nothing}, Case{11, 15, &nothing}, Case{11, 16, &eleven}, Case{11, 31, &eleven},
                 Case{11, 32, &nothing}, Case{7, 48, &oh7}}) {
    DigitalNum counter(c.number);
    counter.StateCount = c.count;
    EXPECT_TRUE(shot([&] { counter.show(); }) == *c.expected) << c.number << " at " << c.count;
  }
}

}  // namespace
