/*
 * Runs a conveyor machine whose controller drives its parts by hand. The first tick builds eyes,
 * belt and arrows; while the view is near, the eyes run at once, and after StateCount passes 70
 * the belt and arrows join and the belt's direction and speed are written to the map each tick.
 * The belt hands new chips to Enemy2List. Pausing or leaving the area returns before the parts are
 * run, so their counts wait.
 */
#include "objects/machines/conveyor.h"
#include "engine/system/hooks.h"

#include <cstdlib>

#include "engine/actors/process_lists.h"
#include "engine/files/sprites.h"
#include "engine/video/screen.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"

ConveyerChipFactory ConveyerChipMaker = nullptr;

namespace {

// One entry lasts four ticks, and the added 14 keeps the index in range: a count of -5 gives phase
// -1, which becomes 13.
constexpr short RollingEye[14] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
constexpr short OPENNINGEYELID[10] = {23, 23, 25, 25, 27, 27, 25, 25, 23, 23};
constexpr int MachineBank = 14;

// The hero the eyes watch: hero 1, or hero 2 when hero 1 has no object in play.
const Player* watchedHero() {
  if (CPUIsLive && PlayerCPUPTR != nullptr) return PlayerCPUPTR;
  if (FANIsLive && PlayerFANPTR != nullptr) return PlayerFANPTR;
  return nullptr;
}

// The pupil's roll; the start phase can be negative on machines placed far left.
int rollFrame(int count) { return RollingEye[((count / 4) % 14 + 14) % 14]; }

}  // namespace

MovingEYE::MovingEYE(int x0, int y0, int lidX, int lidY, int mode)
    : X0(x0), Y0(y0), LidX(lidX), LidY(lidY), Mode(mode) {
  X = x0;
  Y = y0;
  CurFrame = 0;
  StateCount = x0 - y0 + lidX + lidY;
}

// Walks a line from the eye toward the hero, i steps across and j down, until a limit stops it. A
// hero 100 across and 40 down gives i 9 and j 3, so the pupil lands 9 to the hero's side, less
// offset, and at Y0 - 1. The distances have no sign: only the sideways direction follows the hero,
// while j counts down from Y0 - 4.
void MovingEYE::aim(int offset) {
  int i = 0, j = 0;
  const Player* hero = watchedHero();
  if (hero != nullptr) {
    int dx = std::abs(hero->X - X0);
    int dy = std::abs(hero->Y - hero->Z + BaseHeight - Y0);
    int m = dy < 50 ? 8 : dy < 75 ? 7 : dy < 100 ? 6 : dy < 130 ? 5 : 4;
    int e = 0;
    if (dx > dy) {
      while (i + j < 14) {
        e += dy;
        if (e >= dx) {
          ++j;
          e -= dx;
          if (j > m) break;
        }
        if (++i > 8) break;
      }
    } else {
      // Steep aims also step sideways on every e >= 0, so the pupil moves diagonally.
      while (i + j < 14) {
        e += dx;
        if (e >= 0) {
          ++i;
          e -= dy;
          if (i > 8) break;
        }
        if (++j > m) break;
      }
    }
    X = X0 < hero->X ? X0 + i - offset : X0 - i - offset;
  } else {
    X = X0 - offset;
  }
  Y = Y0 + j - 4;
}

char MovingEYE::process() {
  CurFrame = rollFrame(StateCount);
  if (State == 2) {
    Lid = OPENNINGEYELID[StateTicks % 10];
    aim(4);
    if (StateTicks > 50) {
      State = 3;
      StateTicks = 10;
    }
  } else {
    // A blink starts every 256 ticks and takes ten: lid 25 for ticks 0 to 2, 27 for 3 to 7, 25 for
    // 8 and 9. Setting StateTicks to 0 restarts the wait.
    if ((StateTicks & 0xFF) == 0) {
      Blink = 1;
      StateTicks = 0;
    }
    if (!Blink) {
      Lid = 23;
    } else if (StateTicks < 3) {
      Lid = 25;
    } else if (StateTicks < 8) {
      Lid = 27;
    } else if (StateTicks < 10) {
      Lid = 25;
    } else {
      Blink = 0;
      StateTicks = 10;
      Lid = 23;
    }
    aim(5);
  }
  ++StateCount;
  ++StateTicks;
  return 1;
}

void MovingEYE::show() {
  putSprite(X, Y, MachineBank, CurFrame);
  if (Mode == 0)
    putSprite(Lid == 23 ? LidX : LidX - 1, LidY, MachineBank, Lid);
  else
    putSprite(LidX, LidY, MachineBank, Lid + 1);
}

// The belt drops one pixel for each pixel across, so RestartY is found by going back along that
// diagonal. The controller's three arrows all return to X - 52, Y + 30 this way.
ConveyArrow::ConveyArrow(int x0, int y0, int startX, int phase, int speed)
    : RestartX(startX), RestartY(y0 - (x0 - startX)), FixedX(x0 << 8), FixedY(y0 << 8), Speed(speed) {
  X = x0;
  Y = y0;
  CurFrame = 14;
  StateCount = phase;
}

namespace {

// The tumble off the belt's end by fall tick: sprite and step per tick (8.8 per unit of speed).
struct TumbleStep {
  int below;
  int sprite;
  int stepX, stepY;
};
// Rows must rise in below, as the first match wins. FallTicks grows by Speed, so a faster belt
// tumbles sooner: at 20 with speed 2, sprite 17 moves by 128, half a pixel each way. From 60 on no
// row matches and the arrow stays hidden until it restarts past 119.
constexpr TumbleStep Tumble[] = {{9, 15, 64, 64},  {16, 16, 64, 64}, {27, 17, 64, 64}, {36, 18, 0, 131},
                                 {45, 19, 0, 142}, {54, 20, 0, 142}, {60, 21, 0, 0}};

}  // namespace

char ConveyArrow::process() {
  if (State == 1) {
    CurFrame = 14;
    StepX = StepY = Speed * 64;
    if (StateCount > 330) {
      State = 2;
      FallTicks = 0;
    }
  } else {
    Visible = 0;
    for (const TumbleStep& t : Tumble) {
      if (FallTicks < t.below) {
        CurFrame = t.sprite;
        StepX = Speed * t.stepX;
        StepY = Speed * t.stepY;
        Visible = 1;
        break;
      }
    }
    if (FallTicks > 119) {
      State = 1;
      StateCount = 0;
      FixedX = RestartX << 8;
      FixedY = RestartY << 8;
      Visible = 1;
    } else {
      FallTicks += Speed;
    }
  }
  StateCount += Speed;
  FixedX += StepX;
  FixedY += StepY;
  StepX = StepY = 0;
  X = FixedX >> 8;
  Y = FixedY >> 8;
  return 1;
}

void ConveyArrow::show() {
  if (Visible) putSprite(X, Y, MachineBank, CurFrame);
}

Conveyer::Conveyer(int chipX, int chipY, int drawX, int drawY, int chipArg, char makesChips)
    : ChipX(chipX), ChipY(chipY), DrawX(drawX), DrawY(drawY), ChipArg(chipArg), MakesChips(makesChips),
      Cycle((chipX - chipY) / 100) {
  X = drawX;
  Y = 10;  // behind everything
  CurFrame = 22;
  StateCount = chipX;
}

char Conveyer::process() {
  if (!MakesChips) return 1;
  if (StateCount % 80 == 10) {
    // C's remainder keeps the sign, so a negative position matches neither the Chip1 nor the
    // strong Chip2 and sends weak chips until it passes 0.
    int r = Cycle % 14;
    Realactor* chip = nullptr;
    if (r == 6) {
      chip = filledHook(ConveyerChipMaker, "ConveyerChipMaker")(1, ChipX, ChipY, 180, ChipArg, 11, 40, 4, 50);
    } else if (r == 13) {
      chip = filledHook(ConveyerChipMaker, "ConveyerChipMaker")(2, ChipX, ChipY, 100, ChipArg, 10, 40, 4, 51);
      // The increment below makes the next round start at 1, so Chip1 comes sixth and the strong
      // Chip2 thirteenth in each later round.
      Cycle = 0;
    } else {
      chip = filledHook(ConveyerChipMaker, "ConveyerChipMaker")(2, ChipX, ChipY, 80, ChipArg, 35, 40, 4, 0);
    }
    if (chip != nullptr) Enemy2List.addActor(chip);
    ++Cycle;
  }
  ++StateCount;
  return 1;
}

void Conveyer::show() { putSprite(DrawX, DrawY, MachineBank, 22); }

ConveyerController::ConveyerController(int x, int y, int chipX, int chipY, int chipArg, int speed, char makesChips,
                                       int beltX, int beltY, int direction)
    : BeltX(beltX), BeltY(beltY), Direction(direction), Speed(speed), ChipX(chipX), ChipY(chipY),
      ChipArg(chipArg), MakesChips(makesChips), RightEdge(x + 350) {
  X = x;
  Y = y;
  // The belt stands still until the machine first wakes.
  changeAttrConvey(beltX, beltY, 0, 0);
}

ConveyerController::~ConveyerController() {
  delete Eye1;
  delete Eye2;
  delete Belt;
  for (ConveyArrow* a : Arrows) delete a;
}

char ConveyerController::process() {
  // The parts take their places from X as constructed, so this has to come before the wake-up
  // moves X 300 to the left.
  if (FirstTick) {
    FirstTick = 0;
    Eye1 = new MovingEYE(X - 68, Y, X - 84, Y - 11, 0);
    Eye2 = new MovingEYE(X - 12, Y - 2, X - 27, Y - 12, 1);
    Belt = new Conveyer(ChipX, ChipY, X - 63, Y + 10, ChipArg, MakesChips);
    Arrows[0] = new ConveyArrow(X + 28, Y + 110, X - 52, 306, Speed);
    Arrows[1] = new ConveyArrow(X - 12, Y + 70, X - 52, 156, Speed);
    Arrows[2] = new ConveyArrow(X - 52, Y + 30, X - 52, 6, Speed);
  }
  if (PauseFlag) return 1;
  // With x 1000 the machine wakes for ViewX from 851 to 1199; afterwards the left limit is 550,
  // because only X has moved.
  Active = X - 150 < ViewX && ViewX < RightEdge - 150 && Y - 150 < ViewY && ViewY < Y + 150;
  if (!Active) return 1;
  Eye1->process();
  Eye2->process();
  if (StateCount > 70) {
    Belt->process();
    changeAttrConvey(BeltX, BeltY, Direction, Speed);
    for (ConveyArrow* a : Arrows) a->process();
  }
  // Once awake the machine keeps running while the view is up to 300 pixels further left.
  if (StateCount == 0) X -= 300;
  ++StateCount;
  return 1;
}

void ConveyerController::show() {
  if (Eye1 == nullptr) return;
  Eye1->show();
  Eye2->show();
  for (ConveyArrow* a : Arrows) a->show();
  Belt->show();
}
