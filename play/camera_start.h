// The start of the view of every stage, boss stage and event stage: each places the view, the
// background origin and the live heroes by StartPoint, then prepares the heroes for the way they
// come in.
#pragma once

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
