/*
 * Moves floors by rewriting the map's cell heights and then bringing whatever stood on them into
 * line. The platform waits for a stage flag to reach 0, then sinks by a table, and on each tick
 * the cells change before carry() compares heroes, enemies and items with them. The bridge goes
 * from whole to cracking to falling, and its cells change once, at the moment of collapse. Both
 * actors return 0 when their motion is over, leaving the final heights in the map.
 */
#include "scripts/stage2/stage2_floors.h"

#include <algorithm>

#include "engine/files/frames.h"
#include "engine/actors/process_lists.h"
#include "engine/audio/sound_effects.h"
#include "engine/files/sprites.h"
#include "engine/maps/zmap.h"
#include "scripts/kit/script_heroes.h"
#include "scripts/kit/script_world.h"
#include "objects/items/item_base.h"
#include "world/stage_state.h"
#include "objects/terrain/breakables.h"

namespace {

// The height the platform loses in each tick of its sinking; it reaches the floor before the end.
constexpr unsigned char MY4[80] = {1,  0,  0,  0,  0,  0,  1,  0,  0,  0,  0,  1,  0,  0,  0,  0,  1,  0,  0,  0,
                                   0,  0,  1,  0,  1,  0,  1,  0,  1,  0,  1,  0,  2,  0,  2,  0,  3,  0,  3,  0,
                                   4,  0,  4,  0,  5,  0,  5,  0,  6,  0,  7,  7,  8,  8,  9,  9,  10, 10, 11, 11,
                                   12, 12, 13, 13, 14, 14, 15, 15, 16, 16, 17, 17, 18, 18, 19, 19, 20, 20, 20, 20};

// A run of cells in one row, with both first and last included.
struct CellRun {
  int row, first, last;
  CellKind kind;
};
constexpr CellRun PlatformCells[] = {
    {161, 158, 160, CellKind::Flat},  {161, 170, 173, CellKind::Flat},  {162, 158, 160, CellKind::Flat},
    {162, 170, 173, CellKind::Flat},  {162, 169, 169, CellKind::Split}, {163, 158, 160, CellKind::Flat},
    {163, 169, 174, CellKind::Flat},  {163, 168, 168, CellKind::Split}, {163, 161, 161, CellKind::Plain},
    {164, 157, 162, CellKind::Flat},  {164, 168, 174, CellKind::Flat},  {164, 167, 167, CellKind::Split},
    {164, 163, 163, CellKind::Plain}, {165, 157, 163, CellKind::Flat},  {165, 167, 175, CellKind::Flat},
    {165, 156, 156, CellKind::Split}, {165, 166, 166, CellKind::Split}, {165, 164, 164, CellKind::Plain},
    {165, 176, 176, CellKind::Plain},
};

// Changes only the cell's second height and leaves the rest of the cell alone. A position without
// a cell is ignored.
void setSecond(int column, int row, int height)
{
  if (ZTILEATTR* cell = zCell(column, row)) cell->Height2 = static_cast<unsigned short>(height);
}

// Sends a hero standing on a floor that gives way into its fall.
void drop(Player& hero, int fallCount)
{
  hero.CurState = 7;
  hero.NextState = 0;
  hero.FallCount = fallCount;
}

// Reads the map as it is now, so it gives the new floor once the cells have been rewritten.
bool onFloorAt(const Realactor& actor, int height) { return getZHeight(actor.X, actor.Y) == height; }

}  // namespace

// ---- The sinking platform ----------------------------------------------------------------------

ControlStage2Event4::ControlStage2Event4()
{
  X = 1264;
  Y = 1288;
  // The condenser receives the address of the same flag that process() polls, which is the only
  // link between the two.
  BackList.addActor(new ExpCondenser(1319, 1296, 1288, 1139, 38, 32, 5, 1, 51, 1, &Stage2SAVE[19]));
  changeHeight1(1);
  changeHeight2();
}

void ControlStage2Event4::changeHeight1(char raised)
{
  // The rim stands at 458 while the platform waits and drops to 427 on the first sinking tick.
  for (int column = 161; column <= 168; ++column) setCell(column, 161, raised != 0 ? 458 : 427);
}

void ControlStage2Event4::changeHeight2() const
{
  for (const CellRun& run : PlatformCells)
    for (int column = run.first; column <= run.last; ++column) setCell(column, run.row, Height, run.kind);
}

char ControlStage2Event4::process()
{
  // Returning before the count advances keeps StateCount at 0 during the wait, so the rim change
  // and the sound below happen exactly once.
  if (Stage2SAVE[19] != 0) return 1;
  if (StateCount == 0) {
    changeHeight1(0);
    playSound(55);
  }
  // carry() needs the height from before this tick, since enemies and items still have that Z when
  // the cells have already moved.
  OldHeight = Height;
  // The table adds up to 461, more than the 406 available, so the lower bound of 1 matters: the
  // height is 26 after count 75, 6 after count 76 and 1 from count 77 on.
  Height = std::max(1, Height - MY4[std::min(StateCount, 79)]);
  changeHeight2();
  carry();
  if (StateCount > 78) {
    Height = 1;
    changeHeight2();
    return 0;
  }
  ++StateCount;
  return 1;
}

// Must run after changeHeight2(), because it recognises riders by comparing the map under them
// with the new Height.
void ControlStage2Event4::carry() const
{
  for (int n = 1; n <= 2; ++n) {
    const ScriptHero h = hero(n);
    if (!h.isLive()) continue;
    Player& p = *h.object;
    // Set for each live hero on every sinking tick, even one in the air or off the platform,
    // because the tests that skip a hero come later.
    p.SafeX = 1248;
    p.SafeY = 1304;
    if (p.InAir != 0) continue;
    // With a foot off the platform the hero is neither carried nor dropped.
    if (getZHeight(p.X, p.Y) != Height || getZHeight(p.X + 8, p.Y) != Height || getZHeight(p.X - 8, p.Y) != Height)
      continue;
    // A hero rides down to 250 and falls below it. By the table the height is 262, 250 and then
    // 237 at counts 60 to 62, so the fall starts at count 62.
    if (Height < 250) {
      drop(p, 5);
      *h.itemFlag = 0;
    } else {
      p.Z = p.FloorHeight = Height;
    }
  }
  // An enemy is carried only if it stood at the old height and the floor under its centre is now
  // at the new one, which leaves out those in the air or beside the platform.
  for (ActorProcesslist* list : {&EnemyList, &Enemy2List})
    for (Realactor* e = list->head; e != nullptr; e = e->next)
      if (e->Z == OldHeight && onFloorAt(*e, Height)) e->Z = e->FloorHeight = Height;
  // Items follow the same rule as enemies, and those that are not an ItemBase are passed over.
  for (Itemactor* i = ItemList.head; i != nullptr; i = i->next) {
    auto* item = dynamic_cast<ItemBase*>(i);
    if (item != nullptr && item->Z == OldHeight && getZHeight(item->X, item->Y) == Height)
      item->Z = item->FloorHeight = Height;
  }
}

// The first two sprites stay put. The others subtract Height from a fixed y, so they slide down as
// it shrinks: the first goes from 1191 at height 407 to 1597 at height 1.
void ControlStage2Event4::show()
{
  putSprite(1287, 1160, 14, 177);
  putSprite(1321, 1162, 14, 178);
  putSprite(1252, 1598 - Height, 14, 175);
  putSprite(1282, 1598 - Height, 14, 176);
  putSprite(1336, 1597 - Height, 14, 179);
  putSprite(1373, 1596 - Height, 14, 180);
  putSprite(1269, 1540 - Height, 14, 174);
}

// ---- The breaking bridge -----------------------------------------------------------------------

ControlStage2Event5::ControlStage2Event5()
{
  Y = 1104;
  CurFrame = 2654;
  setHeight();
}

// The bridge runs diagonally, each row starting one column further right: row 138 is level over
// columns 131 to 139, row 142 over 135 to 143. The end cells take a different second height.
void ControlStage2Event5::setHeight() const
{
  for (int i = 0; i < 5; ++i) {
    const int row = 138 + i;
    setSecond(130 + i, row, Height);
    for (int column = 131 + i; column <= 139 + i; ++column) setCell(column, row, Height);
    setCell(140 + i, row, Height, CellKind::Plain);
    setSecond(140 + i, row, 572);
  }
}

// Lowers the span to 1 and ends it one column earlier than setHeight() does, leaving the right end
// standing at Height. The caller must therefore store the stump's height first.
void ControlStage2Event5::changeHeight() const
{
  for (int i = 0; i < 5; ++i) {
    const int row = 138 + i;
    setSecond(130 + i, row, 1);
    for (int column = 131 + i; column <= 138 + i; ++column) setCell(column, row, 1);
    setCell(139 + i, row, 1, CellKind::Plain);
    setSecond(139 + i, row, Height);
    setCell(140 + i, row, Height);
  }
}

char ControlStage2Event5::process()
{
  switch (State) {
    case BRIDGE_WHOLE:
      for (int n = 1; n <= 2; ++n) {
        const ScriptHero h = hero(n);
        // Both bounds are excluded, so X from 1073 to 1091 counts, and the Z test ignores a hero
        // jumping over the middle.
        if (h.isLive() && 1072 < h.object->X && h.object->X < 1092 && h.object->Z == 580) {
          State = BRIDGE_CRACKING;
          StateCount = 0;
          Stage2SAVE[22] = 0;
        }
      }
      break;
    case BRIDGE_CRACKING:
      if (StateCount == 5) playSound(56);
      // The two frames swap every four ticks until the count reaches 33 and the bridge gives way.
      CurFrame = 2654 + (StateCount / 4) % 2;
      if (StateCount > 32) collapse();
      break;
    default:
      // collapse() clears the count and the increment below makes it 1, so this branch starts at
      // frame 2655 and finishes when the count is 10.
      CurFrame = 2655 + StateCount / 2;
      if (StateCount > 9) return 0;
      break;
  }
  ++StateCount;
  return 1;
}

void ControlStage2Event5::collapse()
{
  State = BRIDGE_FALLING;
  // Has to come before changeHeight(), which reads Height for the part that remains.
  Height = 572;
  changeHeight();
  for (int n = 1; n <= 2; ++n) {
    const ScriptHero h = hero(n);
    if (!h.isLive()) continue;
    h.object->SafeX = 1024;
    h.object->SafeY = 1120;
    if (h.object->InAir == 0) drop(*h.object, 0);
  }
  // Items of kind 33 lying on the span at the old height of 580 are switched to state 20; X 1040
  // is included and 1128 is not.
  for (Itemactor* i = ItemList.head; i != nullptr; i = i->next) {
    auto* mine = dynamic_cast<ItemBase*>(i);
    if (mine != nullptr && mine->kind == 33 && mine->Z == 580 && 1040 <= mine->X && mine->X < 1128)
      mine->CurState = 20;
  }
  StateCount = 0;
}

void ControlStage2Event5::show() { showBackFrame(1092, 849, CurFrame); }
