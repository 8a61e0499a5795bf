#include "scripts/stage6/snow_weather.h"

#include "engine/actors/process_lists.h"
#include "engine/system/random.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "engine/files/sprites.h"
#include "engine/maps/zmap.h"
#include "scripts/kit/script_heroes.h"
#include "world/stage_state.h"

char WeatherByControl = 0;

namespace {

// Each size class draws its own spread of flakes, reusing the band's ten parameter pairs.
struct FlakeLayout {
  int count;
  int depthScale;
  int dx[20];
  int pair[20];
};
constexpr FlakeLayout kLayouts[3] = {
    {20, 1, {-290, -260, -230, -200, -170, -140, -110, -80, -50, -20, 10, 40, 70, 100, 130, 160, 190, 220, 250, 280},
     {0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 5, 6, 7, 8, 9}},
    {18, 3, {-480, -440, -380, -340, -280, -220, -160, -100, -40, 40, 100, 160, 220, 280, 340, 380, 440, 480},
     {1, 2, 3, 4, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 5, 6, 7, 8}},
    {12, 4, {-480, -400, -320, -240, -150, -60, 60, 150, 240, 320, 400, 480}, {3, 4, 1, 2, 3, 4, 5, 6, 7, 8, 5, 6}},
};

// The prints of one hero in one state: a period of its state counter and the two ticks of it at
// which the first (2 rows nearer) and the second (2 rows farther) print is made.
struct StepRule {
  int hero;
  char states[2];
  int period, first, second;
};
constexpr StepRule kStepRules[] = {
    {1, {2, 76}, 30, 6, 22}, {1, {3, 3}, 30, 6, 20},   {1, {18, 18}, 23, 11, 0},
    {2, {2, 76}, 44, 14, 35}, {2, {3, 3}, 44, 13, 35}, {2, {18, 18}, 32, 9, 27},
};

}  // namespace

const int Snow_FallX[200] = {
#define ROW(v) v, v, v, v, v, v, v, v, v, v
    ROW(-1), ROW(-2), ROW(-3), ROW(-4), ROW(-5), ROW(-4), ROW(-3), ROW(-2), ROW(-1), ROW(0),
    ROW(1),  ROW(2),  ROW(3),  ROW(4),  ROW(5),  ROW(4),  ROW(3),  ROW(2),  ROW(1),  ROW(0),
#undef ROW
};

Snow_Control::Snow_Control(char storm)
{
  if (storm != 0) {
    WeatherByControl = 3;
    Stage6SAVE[14] = 0;
  } else {
    WeatherByControl = 0;
  }
}

char Snow_Control::process()
{
  if (WeatherByControl == 0) {
    ++counter;
    return 1;
  }
  if (Stage6SAVE[14] == 0 && counter % 200 == 0) {
    const int draw = rand() % 20;
    if (draw == 0) WeatherByControl = static_cast<char>(counter % 3 + 1);
  }
  const int period = WeatherByControl == 1 ? 30 : 5;
  const bool one = hero(1).isLive(), two = hero(2).isLive();
  if (counter % period == 0 && (one || two)) {
    const int x = ViewX + 160;
    int y;
    if (one && two)
      y = (hero(1).object->Y + hero(2).object->Y) / 2;
    else
      y = hero(one ? 1 : 2).object->Y;
    const int quadrant = (counter / period) % 4;
    const int a = rand() % 50;
    const int b = rand() % 25;
    const int bandX = quadrant == 0 || quadrant == 2 ? x - 6 * a : x + 6 * a;
    const int bandY = quadrant == 0 || quadrant == 3 ? y - 2 * b : y + 2 * b;
    const char size = bandY > y + 15 ? 2 : bandY > y - 8 ? 1 : 0;
    EffectList.addActor(new Snow_St6(bandX, bandY, size));
  }
  ++counter;
  return 1;
}

Snow_St6::Snow_St6(int x, int y, char size) : Size(size)
{
  X = x;
  Y = y;
  CurFrame = 11;
  // The band starts above the top of the view, whatever the ground under it.
  Height = BaseHeight + y - ViewY + 50 + (getZHeight(x, y) >> 4);
  for (int p = 0; p < 10; ++p) {
    const int r = rand() % 50;
    Phase[p] = 4 * r;
    Offset[p] = r;
  }
}

char Snow_St6::process()
{
  switch (WeatherByControl) {
    case 0:
      return 1;
    case 1:
      CurFrame = 11 + Size;
      if (StateCount % (3 - Size) == 0) --Height;
      break;
    case 2:
      CurFrame = 14 + Size;
      X -= Size + 1;
      Height -= Size + 1;
      break;
    default:
      CurFrame = 17 + Size;
      X += Size + 1;
      Height -= Size + 1;
      break;
  }
  if (Height < 300 || ViewY - (Y + BaseHeight - Height) > 500) return 0;
  ++StateCount;
  for (int& phase : Phase) phase = phase == 199 ? 0 : phase + 1;
  return 1;
}

void Snow_St6::show()
{
  const FlakeLayout& layout = kLayouts[static_cast<size_t>(Size)];
  const int top = Y + BaseHeight - Height;
  for (int k = 0; k < layout.count; ++k) {
    const int p = layout.pair[k];
    putSprite(X + layout.dx[k] + Snow_FallX[Phase[p]], top + layout.depthScale * Offset[p], 14, CurFrame);
  }
}

char Snow_StepPrints_Control::process()
{
  const ScriptHero h = hero(HeroNumber);
  if (!h.isLive()) return 1;
  const Player* p = h.object;
  for (const StepRule& rule : kStepRules) {
    if (rule.hero != HeroNumber || (p->CurState != rule.states[0] && p->CurState != rule.states[1])) continue;
    const int tick = p->ActCount % rule.period;
    const int side = tick == rule.first ? 2 : tick == rule.second ? -2 : 0;
    if (side != 0)
      EffectList.addActor(new Snow_StepPrints(p->X, p->Y + side - p->Z + BaseHeight, p->Flip, p->Y));
    break;
  }
  return 1;
}

Snow_StepPrints::Snow_StepPrints(int x, int drawRow, char facing, int y) : DrawRow(drawRow - 2)
{
  X = x;
  Y = y - 8;
  Flip = facing;
  playSoundStereo(67, x, y, 0);
  CurFrame = getAttrWarp(x, y) == 60 ? 0 : 20;
}

char Snow_StepPrints::process()
{
  if (CurFrame == 0 || StateCount >= 140) return 0;
  CurFrame = (StateCount < 100 ? 20 : StateCount < 120 ? 22 : 24) + Flip;
  ++StateCount;
  return 1;
}

void Snow_StepPrints::show()
{
  if (CurFrame != 0) putSprite(X - 9, DrawRow, 14, CurFrame);
}
