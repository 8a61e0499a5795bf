// The whole game's plan: the ways of each stretch of the game's order, joined where a stretch's
// last leg, only arrived in, is the first leg of the next.
#include "tests/player/game_player.h"

namespace autoplayer {

std::vector<LegPlan> wholeGamePlan(int /*heroes*/)
{
    const std::vector<std::vector<LegPlan>> stretches = {
        firstStagesPlan(), middleStagesPlan(true), bossThreeToStageSevenPlan(), stageSevenToBossFourPlan()};
    std::vector<LegPlan> plan;
    for (const std::vector<LegPlan>& stretch : stretches) {
        if (!plan.empty()) {
            // A stretch the ways do not join yet ends the plan at the arrival before it.
            if (!plan.back().goals.empty() || plan.back().index != stretch.front().index)
                break;
            plan.pop_back();
        }
        plan.insert(plan.end(), stretch.begin(), stretch.end());
    }
    return plan;
}

}  // namespace autoplayer
