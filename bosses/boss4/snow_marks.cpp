/*
 * Hands the snow of the boss stage to stage 6's objects: footprints go on EffectList, the trail
 * and snowfall controllers on ControlList.
 */
#include "bosses/boss4/snow_marks.h"

#include "engine/actors/process_lists.h"
#include "scripts/stage6/snow_weather.h"

void leaveSnowPrint(int x, int row, char flip, int y) { EffectList.addActor(new Snow_StepPrints(x, row, flip, y)); }

void addSnowTrails()
{
  ControlList.addControl(new Snow_StepPrints_Control(1));
  ControlList.addControl(new Snow_StepPrints_Control(2));
}

// The boss stage is always in a storm.
void addSnowfall() { ControlList.addControl(new Snow_Control(1)); }
