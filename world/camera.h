// The camera of every stage, boss stage and event stage: a per-frame function that clamps the
// view to the stage's limits after the heroes have pushed it and derives the parallax origin
// (_BackX, _BackY) from it. The start of each stage's view, which places the heroes too, is
// play/camera_start.h.
#pragma once

// Stage 0's view never goes left of this column: the part of the map left of it is not shown.
constexpr int Stage0ViewLeft = 1112;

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
