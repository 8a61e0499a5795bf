// The item bar on the synthetic data set's course stage: drawn from the loaded item frame set (the
// five places of an open ring, the use effect and the special key's piece counter each show their
// own frame), and the key ring acting on the Z map's own warp, lock and door cells.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/video/screen.h"
#include "engine/files/sprites.h"
#include "heroes/items/item_select_screen.h"
#include "tests/fixtures/art/effect_art.h"
#include "tests/fixtures/art/play_look.h"
#include "tests/fixtures/dataset/stages/game_dataset.h"
#include "tests/heroes/course_fixture.h"

namespace {

class ItemBarStage : public hero_test::HeroCourseStage {
 protected:
  void SetUp() override
  {
    enterCourse();
    bar = PlayerCPUPTR->ItemScreen;
    ASSERT_NE(bar, nullptr);
  }
  void TearDown() override
  {
    CPUItemFlag = 0;
    HeroCourseStage::TearDown();
  }

  // Every item-set frame of the data set but those of items lying about shows one diamond of its
  // own colour from the item bank.
  static int markOf(int frame) { return fixtures::effect_mark(frame % 170); }

  static void wipe()
  {
    const Canvas c = drawingCanvas();
    std::memset(c.pixels, 0, static_cast<size_t>(c.stride * c.height));
  }
  // The middle of a diamond whose frame stands at window (x, y).
  static int centre(int x, int y) { return VirtualBuffer[(y + 4) * SCREEN_STRIDE + x + 4]; }
  int barTop() const { return bar->BarY + SCRHeight - 200; }

  ItemSelectScreen* bar = nullptr;
};

TEST_F(ItemBarStage, AnOpenRingShowsItsFivePlacesWithTheirOwnFrames)
{
  bar->addItem(32, 12);
  bar->addItem(35, 3);
  CPUItemFlag = 1;
  for (int t = 0; t < 12; ++t) bar->process();
  ASSERT_GE(bar->BarCount, 11);
  wipe();
  bar->show();
  constexpr int offsets[5] = {-60, -30, 0, 30, 60};
  for (int i = 0; i < 5; ++i) {
    ASSERT_NE(bar->NeighbourFrames[i], 0);
    const int frame = bar->NeighbourFrames[i], seen = centre(bar->BarX + offsets[i], barTop());
    if (fixtures::dataset_item_look_frame(frame))
      EXPECT_TRUE(fixtures::look::Items.holds(seen)) << "place " << i << " shows " << seen;
    else
      EXPECT_EQ(seen, markOf(frame)) << "place " << i;
  }
}

TEST_F(ItemBarStage, TheUseEffectAndThePieceCounterHaveTheirFrames)
{
  bar->ShowNeighbours = 0;
  for (int f = 1413; f <= 1422; ++f) {
    wipe();
    bar->ShowSelected = 0;
    bar->EffectFrame = f;
    bar->show();
    EXPECT_EQ(centre(bar->BarX, barTop()), markOf(f)) << "effect frame " << f;
  }
  bar->EffectFrame = 0;
  for (int pieces = 0; pieces <= 5; ++pieces) {
    wipe();
    bar->ShowSelected = 1;
    bar->ShowKeyCounter = 1;
    bar->NeighbourFrames[2] = 1482;
    bar->NeighbourAmounts[2] = pieces;
    bar->show();
    EXPECT_EQ(centre(160, 25), markOf(1484 + pieces)) << pieces << " pieces";
    EXPECT_EQ(centre(bar->BarX, barTop()), markOf(1482));
    EXPECT_EQ(bar->ShowKeyCounter, 0);
  }
}

TEST_F(ItemBarStage, KeysAndCardsActOnTheStagesCells)
{
  using namespace fixtures;
  struct Case {
    const char* name;
    int code, amount, x;
    int nextState, left;  // the amount left, -1 removed
  } cases[] = {
      {"key on its lock", DatasetLockKey, 1, DatasetLockCellX, 77, -1},
      {"key on a warp cell", DatasetLockKey, 1, DatasetWarpCellX, 1, 1},
      {"phone card on a warp cell", 53, 2, DatasetWarpCellX, 78, 1},
      {"phone card on the lock", 53, 2, DatasetLockCellX, 1, 2},
      {"special key at its door", 51, 5, DatasetDoorCellX, 77, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerCPUPTR->initPosition(c.x + 4, DatasetKeyCellsY + 4);
    bar->addKey(static_cast<char>(c.code), static_cast<int8_t>(c.amount));
    CPUItemFlag = 2;
    bar->BarCount = 0;
    for (int t = 0; t < 11; ++t) bar->process2();
    bar->UseRequest = 1;
    PlayerCPUPTR->NextState = 0;
    for (int t = 0; t < 100 && PlayerCPUPTR->NextState == 0; ++t) bar->process2();
    EXPECT_EQ(PlayerCPUPTR->NextState, c.nextState);
    EXPECT_EQ(bar->getNumberKey(static_cast<char>(c.code)), c.left < 0 ? 0 : c.left);
    bool onRing = false;
    const ItemNode* n = bar->CurKey;
    do {
      onRing = onRing || n->Code == c.code;
      n = n->next;
    } while (n != bar->CurKey);
    EXPECT_EQ(onRing, c.left >= 0);
    bar->addKey(static_cast<char>(c.code), static_cast<int8_t>(-bar->getNumberKey(static_cast<char>(c.code))));
  }
}

}  // namespace
