// The body that the piano, the nut, the bolts and the snowman share: a tick of state work then the
// commit (by default the tick's move carried into VelX/Y, InAir kept, the dying knock-down) and the
// tail (no loss by height: only a fall below the screen loses it), motion by the frame, the ground,
// air and fall steps, the walk step that climbs, the blow against the target from the frame's
// last or second-to-last part, the timed reactions, and the body drawn and hit by the class's own
// drawing and hit table.
#pragma once

#include "enemies/enemy.h"
#include "enemies/kit/enemy_drawing.h"
#include "enemies/kit/enemy_frames.h"
#include "enemies/kit/hit_table.h"
#include "enemies/kit/walk_step.h"

class PianoTemplate : public Enemy {
 public:
  char process() override;
  // The shadow and the body as the class draws it; a blow answered by the class's hit table.
  void show() override;
  char setAttacked(char damage, char fromFacing, char kind) override;

  // The target hero for this tick, or nullptr when no hero is live.
  Realactor* target() const;
  // The blow against the target only: `lastPart` 1 from the frame's last part with a depth reach
  // of HalfDepth, 0 from the part before it with twice that reach. 1 on a hit.
  char scanAttack(char power, char kind, char lastPart);
  // 13 against a hero in the air, else 11.
  char blowKind() const;

  char AttackHit = 0;
  int JumpCount = 0;
  int FallSpeed = 0;
  int VelX = 0, VelY = 0;  // 8.8: the commit's carried move, the walk's depth speed, the fall's drift

 protected:
  // `farPart`: the part from the end that a far blow (`lastPart` 0) strikes from.
  PianoTemplate(EnemyFrameSet set, const WalkStepRule& walk, const HitTable& hits, BodyDrawing body = {},
                int farPart = 1)
      : set_(set), walk_(walk), hits_(hits), body_(body), farPart_(farPart) {}
  // The common start: slot or respawner, the target, the position on its floor.
  void start(int x, int y, int speedX, int speedY, int slot, Enemycontrol* respawner);

  // The state's work; false when the enemy has left the game (dead or lost).
  virtual bool stateWork() = 0;
  // A blow chosen while thinking: the class goes into it and answers true.
  virtual bool chooseBlow() { return false; }
  // The commit of a state written by others during the tick.
  virtual void commit();

  // CurState = state, StateTime 0, OldState the state left.
  void go(char state);
  // x by the frame (× scale / 256 pixels), negated when facing left; z by the frame.
  void xByFrame(int scale = 256);
  void zByFrame();
  // Step patterns: each true when it started a fall (the state's work ends).
  bool dropCheck(int speed, char from, int velX = 0);
  void groundStepX();
  // Pushed by the frame in x and y: stops where the floor does not carry it, and falls (from
  // `fallFrom`, at speed 1, without drift) when it has gone. True when it fell.
  bool pushedStep(char fallFrom);
  void groundStepXY();
  void airStep();
  bool walkOffStep();
  // A stand-up's step in x: over lower floor it falls (carrying the move), against higher floor it
  // stops. True when it fell.
  bool standUpStep();
  // A blow's ground step: over an edge it falls from the blow at `fallSpeed`, carrying VelX/Y on
  // when `keepsVel`, else without drift.
  bool attackGroundStep(int fallSpeed = 0, bool keepsVel = true);
  void startFall(char from, int speed, int velX, int velY);
  // The blows from behind (51, 53, 55) turn it round into the reaction from the front.
  void turnFromBehind();

  // The jump (state 4): frames from `firstFrame` by JumpCount, the take-off velocity carried on
  // the frames moveFrom-moveTo; it may land past `landAfter` ticks, and falls past `fallAfter`
  // (counting first, then testing, when `countFirst`).
  struct JumpShape {
    int firstFrame, moveFrom, moveTo, landAfter, fallAfter;
    bool countFirst = false;
    bool fallDrifts = true;  // the fall past `fallAfter` carries half the tick's move on
  };
  void jumpState(const JumpShape& jump);
  // The end of the knock-down's flight: landed past `landAfter` ticks it lies (180) or is dead
  // (81); still flying past `airLimit` it falls into the same (drifting on half its move when
  // `drifts`), and a holder of a beaten one lets go.
  void knockDownFlight(int landAfter, int airLimit, bool resetsCount, bool drifts = true);
  // Thinking (30): walking at the target, `frames` frames by StateCount with the facing's dead
  // band `faceBand`; a blow the class chooses ends it, a target more than `runFrom` away in x
  // starts the run (31) unless it ran in the last 100 ticks, and each 700th count it stands (1).
  void thinkingState(int frames, int faceBand, int runFrom);
  // The run at the target (31): `frames` frames from `firstFrame`, three times the walking speed,
  // the depth followed outside `depthBand`; back to thinking within `closeX` or against an
  // obstacle.
  void runState(int firstFrame, int frames, int depthBand, int closeX);
  // Thrown (70, 71): flying by its frames and striking others with its body, it lands past
  // `landAfter` (dead, or falling into `standUp`), or falls past `airLimit`. `sound` at the
  // start (-1 none); the fall drifts on half the move when `drifts`.
  void thrownState(int firstFrame, int landAfter, int airLimit, char standUp, int sound, bool drifts);
  // Launched (79): frozen by HitStop, it flies by its frames and lands into its stand-up (183)
  // past `landAfter`, or falls past `airLimit`.
  void thrownUpState(int firstFrame, int landAfter, int airLimit);
  // Kneed while held (72): frame from `firstFrame`, `sound` at the start; a beaten one is thrown
  // (71) at tick 9 and the holder lets go, else held again (80) after 20 ticks.
  void catchHitState(int firstFrame, int sound);
  // Held (80): kept 25 pixels in front of the holder; past `limit` ticks it breaks free into
  // thinking and the holder staggers (2).
  void heldState(int frame, int limit);
  // Dying (81): frames from `firstFrame` at half speed up to `lastFrame`, sliding on odd ticks;
  // gone past `limit` ticks. False when it is gone.
  bool deadState(int firstFrame, int lastFrame, int limit);
  // Timed reactions: each counts StateTime and answers Done once it has passed `last`, when the
  // class picks how it recovers; Fell when it started a fall (the state's work ends).
  enum class Timed { Going, Fell, Done };
  // Flinched (50, 52): frames from `firstFrame`, frozen by HitStop (still counting when
  // `countsFrozen`), pushed by the frame (× scale / 256) and falling into `fallFrom` where the
  // floor has gone. With `guardLast`, a frame past it ends the program naming `guardName`.
  Timed flinchStep(int firstFrame, int last, int scale, bool countsFrozen, char fallFrom, int guardLast = -1,
                   const char* guardName = nullptr);
  // Pushed along the ground by its frames: the stand-up after a knock-down (180), thundered (74).
  Timed groundPushStep(int firstFrame, int last, int guardLast = -1, const char* guardName = nullptr);
  // Stepped on (73): it stays where it stands, falling (drifting by velX) where the floor has gone.
  Timed steppedStep(int firstFrame, int last, int velX);
  // The stand-up after a throw: out of reach, walked by its frames, and off an edge it falls.
  Timed thrownStandUpStep(int firstFrame, int last);
  // Past `lastFrame` the program ends with the state's name: the frames come from a fixed table.
  void guardFrame(int lastFrame, const char* name) const;
  // The fall state; false when lost.
  bool fallState();
  // Faces the target (dead band `faceBand`), aims the move and steps; the result of the step.
  WalkStep walkAtTarget(int faceBand);
  // The class's walk step with MoveX/Y already aimed; its fall and jump come back to `fromState`
  // (0: the current state).
  WalkStep walkStep(char fromState = 0);
  // The death: the burst, the slot forgets it, the drop. Returns false for stateWork.
  bool die();

 private:
  // A timed state's count: Done once StateTime has passed `last`, else one more tick.
  Timed countPast(int last);

  EnemyFrameSet set_;
  WalkStepRule walk_;
  HitTable hits_;
  BodyDrawing body_;
  int farPart_;
};
