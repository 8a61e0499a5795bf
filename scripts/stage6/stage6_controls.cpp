#include "scripts/stage6/stage6_controls.h"

#include "enemies/motors/mouse.h"
#include "enemies/walk_bomb/walk_bomb.h"
#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "scripts/kit/script_heroes.h"
#include "scripts/kit/script_slots.h"
#include "scripts/stage6/snow_weather.h"
#include "objects/items/gems.h"
#include "objects/items/item_drops.h"
#include "objects/items/pickups.h"
#include "world/stage_state.h"

namespace {

constexpr char StandState = 1, FirstBlowState = 100;
constexpr int MaxDrops = 20;

}  // namespace

char Stage6Control1::process()
{
  for (int n : {1, 2}) {
    const ScriptHero h = hero(n);
    if (!h.isLive()) continue;
    Player& p = *h.object;
    char& ready = n == 1 ? CPUReady : FANReady;
    if (p.CurState == StandState) ready = 1;
    if (ready != 1 || p.X >= 32 || p.Y < 1710 || p.CurState != FirstBlowState) continue;
    processItemCreate(65, 1689, 4);
    Stage6SAVE[6] = 0;
    ready = 0;
    ++counter;
    playSoundStereo(41, 65, 1689, 0);
    if (counter >= MaxDrops) return 0;
  }
  return 1;
}

char Stage6Control2::process()
{
  if (counter == 0) {
    if (ViewX > 350 && ViewY < 1420) {
      ControlList.addControl(new ControlMouse(610, 1610, static_cast<char>(1), 1, 1, 0, 0, Slot, 14975));
      reserve(Slot);
      counter = 1;
    }
    return 1;
  }
  if (slotAlive(Slot)) return 1;
  ItemList.addActor(new ItemPowerGlove1(762, 1665, 0, 2, nullptr));
  return 0;
}

char Stage6Control4::process()
{
  if (ViewY >= 1150 || ViewX >= 1040) return 1;
  struct Spot {
    int x, y;
  };
  constexpr Spot spots[] = {{1227, 1500}, {1096, 1517}, {1312, 1608}, {1141, 1574}, {902, 1550}};
  for (int k = 0; k < 5; ++k)
    ControlList.addControl(new ControlWalkBomb(spots[k].x, spots[k].y, 0, FirstSlot + k, static_cast<char>(k),
                                               static_cast<char>(1), 14975));
  ItemList.addActor(new ItemEnergy1(1535, 1498, 0, nullptr));
  ItemList.addActor(new ItemDrink(1474, 1593, 0, -80, nullptr));
  ItemList.addActor(new ItemDrink(1141, 1451, 0, -80, nullptr));
  return 0;
}

char Stage6Control5::process()
{
  for (int n : {1, 2}) {
    const ScriptHero h = hero(n);
    if (!h.isLive()) continue;
    const Player& p = *h.object;
    if (1095 < p.X && p.X < 1117 && 1451 < p.Y && p.Y < 1461) {
      ItemList.addActor(new ItemBonus(1098, 1453, 0, 1, &Stage6SAVE[16]));
      return 0;
    }
  }
  return 1;
}

char Stage6Control6::process()
{
  if (Stage6SAVE[3] != 0 && Stage6SAVE[4] != 0) return 1;
  WeatherByControl = 1;
  return 0;
}

char ControlWarp_Ruzidozi::process()
{
  constexpr char kWarping = 79;
  // A blow that lands in the frame the platform takes a hero commits its hit state over the warp,
  // and an ended platform then left the hero held on it for good. So the platform ends only once
  // the hero it took is warping; one whose warp was cut off is given back to its player, and taken
  // again while it is still on the platform.
  if (Taken != 0) {
    const ScriptHero taken = hero(Taken);
    if (taken.isLive() && taken.object->CurState == kWarping) return 0;
    release(Taken, {.setStand = false, .evenIfOut = true});
    Taken = 0;
  }
  for (int n : {1, 2}) {
    const ScriptHero h = hero(n);
    if (!h.isLive()) continue;
    Player& p = *h.object;
    if (!(Left < p.X && p.X < Right && Top < p.Y && p.Y < Bottom && p.Z == Height)) continue;
    p.CurState = kWarping;
    p.ActCount = 0;
    p.WarpCode = 100;
    char noWait1 = 0, noWait2 = 0;
    freeze(n, {noWait1, noWait2}, {.setStand = false, .markHere = true});
    Taken = n;
    return 1;
  }
  return 1;
}
