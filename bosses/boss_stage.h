// The frame loop of the boss stages: one loop for all five bosses, driven by a row that holds
// what each boss stage does differently (its music, its camera, its palette step, the place of
// its script list, its enemy step, its extra keys and its ways out) and the stage's own hooks.
#pragma once

// Camera follow gates of the boss stages: while 0 the heroes do not push the view.
extern char BossScrollFlag, BSstageViewFlag, ViewFlag, BS4stageViewFlag;
// Set by the end scripts of bosses 2 and 4; the loop turns them into a NextStage.
extern char BossStageOver, Boss4StageOver;
// Final boss stage: 1 ends the running step.
extern char EndFlag;
// Boss 3: the length in ticks of the track now playing; its scripts change track and length.
extern int Boss3Mcount;
// Boss 3: the view limits the loop enforces every frame; its scripts move them.
extern int LeftEndViewX, RightEndViewX, LowerEndViewY;

struct BossStageRow;
struct BossStageRow {
  int number;  // 1 to 4, 5 the final boss; bossStageRow finds the row by it
  // Music: the track played and restarted; the init step of bosses 1 to 4 also makes it
  // CDTrackNumber.
  int track;
  // Boss 3: the loop plays CDTrackNumber, which its scripts change, and keeps the length in
  // Boss3Mcount, which the restart then tests.
  bool scriptsChangeTrack = false;
  // The first picture. A stage whose intro step has already shown the arena (the final boss)
  // skips the screen size, the warm-up frame, the fade-in, the heat palettes and SBPLAY.
  bool opensItself;
  int fadeWaitMs;             // wait per step of the fade-in
  void (*beforeMusic)();      // before the track starts
  void (*beforeWarmUp)();     // before the heroes' warm-up step
  void (*warmUpEnemies)();    // the warm-up's enemy step; null: EnemyList
  // The view function: in the warm-up, in every frame and once more on the game over.
  void (*view)();
  void (*frameView)();        // what runs in its place in the frames; null: view
  char* cameraFlag;           // the camera follows the heroes while this is 1; null: always
  bool pauseFeedsMixer;       // a pause frame feeds the mixer before its blit
  void (*palette)();          // before PaletCount moves on
  void (*paletteAfter)();     // after it has
  bool scriptsBeforeEnemies;  // ControlList runs right after the palette step, not after EffectList
  void (*enemyStep)();        // while PauseFlag is 0; null: EnemyList then Enemy2List
  bool joinKey;               // F4 lets a second player join
  bool (*endsProgram)();      // tested after F8 in every frame; true ends the program
  void (*afterWait)();        // after the frame's wait (an over flag turned into NextStage)
  // Ways out.
  int exitStartPoint;         // StartPoint on the NextStage exit; -1 leaves it
  bool exitSetsFacings;       // a live CPU faces right and a live FAN left in the next stage
  char* endFlag;              // non-null: the loop ends on this flag, not on NextStage,
  char (*endStep)();          //   and leaves for endStep without a delete step
  // On a confirmed quit, before the usual way; true: it took its own way out.
  bool (*quitDetour)(const BossStageRow& row);
  bool deleteStageBeforeDeleteStep;  // on the quit exit
  void (*deleteStep)();       // the stage's own delete step; null while not built
};

enum class BossPass {
  Go,
  Leave,        // NextStage (or the row's end flag) is set
  GameOver,     // both heroes are out of play
  Quit,         // the quit prompt was answered YES
  EndProgram,   // a key of the row ends the program
};

// The music, the first picture and the fade-in.
void beginBossPlay(const BossStageRow& row);
// One pass: the keyboard, the music's restart, then a pause frame or a game frame with its wait.
BossPass bossPass(const BossStageRow& row);
// The way out; returns what the play step returns (0 only when the program ends).
char endBossPlay(const BossStageRow& row, BossPass end);
// The whole play step: begin, passes until the stage is left, end.
char playBossStage(const BossStageRow& row);

// One game frame, from the pause keys to the blit; false when both heroes are out of play (the
// frame stopped after the view function), EndProgram through `ended` when a key ended it.
bool playBossFrame(const BossStageRow& row, bool& ended);

const BossStageRow& bossStageRow(int number);

char playBoss1Stage();
char playBoss2Stage();
char playBoss3Stage();
char playBoss4Stage();
char playBossOckStage();
