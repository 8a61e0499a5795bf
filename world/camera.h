// The camera of every stage, boss stage and event stage: a start function that places the view,
// the background origin and the live heroes by StartPoint, and a per-frame function that clamps
// the view to the stage's limits after the heroes have pushed it and derives the parallax origin
// (_BackX, _BackY) from it.
#pragma once

// Stage 0's view never goes left of this column: the part of the map left of it is not shown.
constexpr int Stage0ViewLeft = 1112;

void initViewPlayerStage0();
void initViewPlayerStage1();
void initViewPlayerStage2();
void initViewPlayerStage3();
void initViewPlayerStage4();
void initViewPlayerStage6();
void initViewPlayerStage7();
void initViewPlayerBoss1();
void initViewPlayerBoss2();
void initViewPlayerBoss3();
void initViewPlayerBoss4();
void initViewPlayerBossOck();
void initViewPlayerStage3Event();
void initViewPlayerStageSpecial_Event();

void processViewBackXY();  // stages 1 and 2
void processStage0ViewBackXY();
void processStage3ViewBackXY();
// The stage-4 background drifts on its own: frame is the stage's frame counter.
void processStage4ViewBackXY(int frame);
void processStage6ViewBackXY();
void processStage7ViewBackXY();
void processBossViewBackXY();  // boss 1
void processBoss2ViewBackXY();
void processBoss3ViewBackXY();
void processBoss4ViewBackXY();
void processStage3EventViewBackXY();
void processStageSpecial_EventViewBackXY();
// The final boss's arena does not scroll: the view is pinned every frame.
void processBossOckViewBackXY();
