#include "world/effects/strip_sparks.h"

#include "engine/actors/process_lists.h"
#include "world/effects/bursts.h"

namespace {
constexpr int SparkX[2][5] = {{453, 459, 485, 491, 517}, {1974, 1980, 2006, 2012, 2038}};
constexpr int SparkY[2][5] = {{782, 798, 814, 830, 846}, {1102, 1118, 1134, 1150, 1166}};
// The depth rows that divide each strip's five spark points.
constexpr int SparkBands[2][4] = {{788, 804, 820, 836}, {1107, 1123, 1139, 1155}};
// Strip 0 is drawn from rows 208 above its depth rows.
constexpr int StripRowShift[2] = {208, 0};
}  // namespace

void processStage1Spark(int x, int y)
{
    const int strip = x < 550 ? 0 : 1;
    int i = 0;
    while (i < 4 && y >= SparkBands[strip][i])
        ++i;
    EffectList.addActor(new EffectSpark(SparkX[strip][i], SparkY[strip][i] - StripRowShift[strip]));
}
