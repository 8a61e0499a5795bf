/*
 * Makes the rain swell, peak in a windy storm and ease again, over and over. Each tick the server
 * picks starting offsets from a table and adds falling drops there; a drop then drifts left on its
 * own until it meets the floor, where it adds a splash, or leaves the view. g_WindBlows links the
 * two: the server sets it, and drops already in the air bend to it. Nothing here looks at the
 * pause.
 */
#include "scripts/stage3/rain.h"

#include <cstdlib>

#include "engine/actors/process_lists.h"
#include "engine/system/random.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "engine/files/sprites.h"
#include "engine/system/timer.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"

int g_WindBlows = 0;

// Spread over the view without a pattern, so that the drops never fall in visible rows.
const int Rains[MAX_RAINTABLE][2] = {
    {38, -58}, {115, -51}, {210, 19}, {486, -49}, {84, -60}, {143, -89}, {537, 66}, {178, -95}, {277, -22},
    {292, -74}, {162, 77}, {499, 64}, {555, 58}, {14, -78}, {134, -6}, {476, -40}, {505, -3}, {302, 50},
    {101, 31}, {444, 41}, {504, 11}, {274, -14}, {319, 48}, {98, -76}, {573, 97}, {183, -83}, {352, -3},
    {132, -63}, {245, -98}, {106, -96}, {105, -33}, {120, -58}, {417, 9}, {267, 79}, {522, 34}, {548, -90},
    {357, -65}, {361, -36}, {276, 79}, {431, 4}, {457, 70}, {203, -46}, {361, 92}, {83, -78}, {372, -34},
    {283, -28}, {500, -31}, {470, -5}, {232, 16}, {182, -66}, {561, -18}, {92, 31}, {532, 29}, {345, -46},
    {329, 25}, {340, 0}, {395, -37}, {49, 31}, {320, -45}, {134, 92}, {243, 74}, {227, 56}, {503, 96},
    {279, 49}, {249, -31}, {311, 85}, {324, -92}, {294, 87}, {426, -8}, {251, 69}, {378, 38}, {512, -33},
    {4, -25}, {254, 52}, {250, 54}, {40, 49}, {227, -52}, {25, 55}, {375, -20}, {537, 41}, {224, -16},
    {240, 12}, {91, 39}, {272, 55}, {397, -6}, {161, -45}, {336, -35}, {224, 39}, {298, -46}, {492, 2},
    {517, -48}, {473, -27}, {495, 55}, {330, 27}, {536, -3}, {42, 10}, {473, -61}, {177, 66}, {252, 4},
    {237, -68},
};

namespace {

constexpr char SceneryBank = 14;
constexpr int RainSample = 60, StormSample = 61;
constexpr int RainChannel = 0, StormChannel = 3;

// Steps of a drop of speed s, in 8.8: horizontal s * factor + add, fall s + add.
struct DropKind {
  char kind;
  int stepFactor, stepAdd, fallAdd, sprite;
};
// A drop of kind 0x31 and speed 1792 moves 2 * 1792 + 2048 = 5632 sideways, 22 pixels a tick, and
// falls 1792 + 256 = 2048, 8 pixels. The sprites are ordered in pairs by slant, which the wind
// relies on when it adds 2 to a frame.
constexpr DropKind DropKinds[] = {
    {0x11, 1, 256, 512, 44}, {0x12, 1, 256, 512, 45}, {0x21, 1, 512, 256, 46},
    {0x22, 1, 512, 512, 47}, {0x31, 2, 2048, 256, 48}, {0x32, 2, 2048, 512, 49},
};

const DropKind& dropKind(char kind) {
  for (const DropKind& k : DropKinds)
    if (k.kind == kind) return k;
  // An unlisted kind falls like the first row.
  return DropKinds[0];
}

}  // namespace

// A light start builds up through phases 0 and 1; otherwise the rain begins in phase 2, at the
// speed phase 1 would hand over.
EffectRainServer::EffectRainServer(char startLight)
    : Phase(startLight != 0 ? 0 : 2), Speed(startLight != 0 ? 768 : 1280) {
  StateCount = 0;
}

void EffectRainServer::drop(int index, int speed, char kind) {
  EffectList.addActor(new EffectRainClient(X + Rains[index][0], Y + Rains[index][1], 0, speed, kind));
}

char EffectRainServer::process() {
  // A level-up replaces the hero object, so the hero is looked up afresh each tick.
  if (CPUIsLive != 0 && PlayerCPUPTR != nullptr) {
    X = ViewX;
    Y = PlayerCPUPTR->Y;
  } else if (FANIsLive != 0 && PlayerFANPTR != nullptr) {
    X = ViewX;
    Y = PlayerFANPTR->Y;
  }
  // Clock and tick count together keep the three picks wandering through the table, and the modulo
  // keeps them inside it.
  Index1 = (CurTimeCount + StateCount) % MAX_RAINTABLE;
  Index2 = (Index1 + CurTimeCount) % MAX_RAINTABLE;
  Index3 = (Index2 + StateCount) % MAX_RAINTABLE;
  const char mixed = Index1 % 2 == 0 ? 0x11 : 0x12;
  const char stormMixed = Index1 % 2 == 0 ? 0x31 : 0x32;
  switch (Phase) {
    case 0:
      if (StateCount % Period == 0) drop(Index1, Speed, 0x11);
      if (Period == 50) {
        Phase = 1;
        Speed = 1024;
        // The increment at the end still follows, so the next phase begins with count 1.
        StateCount = 0;
      } else if (StateCount % 8 == 0) {
        --Period;
      }
      break;
    case 1:
      if (StateCount % Period == 0) drop(Index1, Speed, mixed);
      // From 50, Period falls by 1 every 20 ticks, so the 49 steps down to a drop on every tick
      // take 980 ticks.
      if (Period == 1) {
        Phase = 2;
        Speed = 1280;
        StateCount = 0;
      } else if (StateCount % 20 == 0) {
        --Period;
      }
      break;
    case 2:
      // Started again only once the channel is silent, so the sample repeats without cutting
      // itself off.
      if (SBCHISPLAYING(RainChannel) == 0) playChSound(RainSample, RainChannel);
      drop(Index1, Speed, 0x12);
      drop(Index2, Speed - 256, mixed);
      drop(Index3, Speed + 256, 0x22);
      // The wind rises 11 ticks before the change to phase 3, so drops of this phase are already
      // slanting when the storm's own arrive.
      if (StateCount == 400) g_WindBlows = 1;
      if (StateCount > 410) {
        Phase = 3;
        Speed = 1536;
        StateCount = 0;
      }
      break;
    case 3:
      if (SBCHISPLAYING(RainChannel) == 0) {
        playChSound(RainSample, RainChannel);
        // Tied to the restart of the rain sample, so the one in four chance is taken once per run
        // of that sample and not on every tick.
        if ((rand() & 3) == 0) playChSound(StormSample, StormChannel);
      }
      drop(Index1, Speed, 0x22);
      drop(Index2, Speed + 256, stormMixed);
      drop(Index3, Speed + 512, 0x32);
      // The fourth drop loses its extra speed and its steepest slant from count 400 on, so the
      // storm eases before phase 2 returns.
      if (StateCount < 400) {
        drop(StateCount % MAX_RAINTABLE, Speed + 768, 0x32);
      } else {
        drop(Index3, Speed, 0x22);
      }
      if (StateCount > 500) {
        Phase = 2;
        Speed = 1280;
        StateCount = 0;
        g_WindBlows = 0;
      }
      break;
  }
  ++StateCount;
  return 1;
}

// X is kept in 8.8 here, while Y stays in pixels. With z 0 the height is solved from the drawing
// rule Y - Height + BaseHeight so that the drop starts at row ViewY - 20, above the view. A z at
// or under the floor is raised to 10 above it.
EffectRainClient::EffectRainClient(int x, int y, int z, int speed, char kind) : Kind(kind) {
  X = x * 256;
  Y = y;
  Flip = 0;
  StateCount = 0;
  if (z != 0) {
    Height = z;
    const int floor = getZHeight(x, y);
    if (floor >= z) Height = floor + 10;
  } else {
    Height = y - ViewY + BaseHeight + 20;
  }
  FixedZ = Height * 256;
  const DropKind& k = dropKind(kind);
  StepX = k.stepFactor * speed + k.stepAdd;
  StepZ = speed + k.fallAdd;
  CurFrame = k.sprite;
}

char EffectRainClient::process() {
  FixedZ -= StepZ;
  Height = FixedZ / 256;
  // Frames 44 and 45 become 46 and 47 with the count set back, then 48 and 49 at count 3. Drops
  // created as 46 or 47 take that second turn only if the wind blows at their count 3; older ones
  // keep their slant.
  if (g_WindBlows != 0) {
    // Straight drops turn slanted at once and most slanted three ticks later.
    if (StateCount == 3 && CurFrame < 48) {
      CurFrame += 2;
      StepX += 512;
    }
    if (CurFrame < 46) {
      StateCount = 0;
      CurFrame += 2;
      StepX += 256;
    }
  }
  const int x = X / 256;
  if (Height - 8 <= getZHeight(x, Y)) {
    EffectList.addActor(new EffectRainDrop(x - 4, Y + 5, Height, static_cast<char>(StateCount & 1)));
    return 0;
  }
  // The right side needs no test: drops start up to 573 pixels right of the view's left edge and
  // move left.
  if (Y - Height + BaseHeight > ViewY + 240 || x < ViewX - 50) return 0;
  X -= StepX;
  ++StateCount;
  return 1;
}

void EffectRainClient::show() { putSprite(X / 256, Y - Height + BaseHeight, SceneryBank, CurFrame); }

EffectRainDrop::EffectRainDrop(int x, int y, int z, char kind)
    : Kind(kind), FirstSprite(kind != 0 ? 53 : 50), LastSprite(kind != 0 ? 56 : 52), Height(z) {
  X = x;
  Y = y;
  StateCount = 0;
  CurFrame = FirstSprite;
}

// Each picture lasts two ticks: kind 0 shows 50 to 52 for six ticks and ends on the seventh call,
// other kinds show 53 to 56 for eight.
char EffectRainDrop::process() {
  CurFrame = FirstSprite + StateCount / 2;
  if (CurFrame > LastSprite) return 0;
  ++StateCount;
  return 1;
}

void EffectRainDrop::show() { putSprite(X, Y - Height + BaseHeight, SceneryBank, CurFrame); }
