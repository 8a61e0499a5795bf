/*
 * Looks up the screen state to leave for and updates the warp map from a small table of rules.
 */
#include "world/stage_table.h"

#include "engine/system/fatal.h"
#include "world/stage_state.h"

namespace {

struct WarpRule {
    int stage;
    int position;
    int finishingExit;  // 0: none
};
constexpr WarpRule kWarpRules[] = {
    {1, 1, 4}, {2, 2, 5}, {3, 3, 7}, {4, 4, 0}, {6, 5, 13}, {7, 6, 10},
};
constexpr int kWarpMap = 1;

}  // namespace

char (*ProcessPTR[ProcessStateCount])() = {};

char (*processState(int next))()
{
    // The range tests come first, so the table is never read outside its bounds.
    if (next <= 0 || next >= ProcessStateCount || ProcessPTR[next] == nullptr)
        fatalError("\nScreen state %d is not available", next);
    return ProcessPTR[next];
}

void markWarpOnLeaving(int stage, int next)
{
    for (const WarpRule& rule : kWarpRules) {
        // A stage without a rule, such as 0, changes nothing. Stage 6 uses position 5: exit 13
        // opens it, exit 1 also moves the cursor there.
        if (rule.stage != stage)
            continue;
        if (next == kWarpMap) {
            WarpPosition = static_cast<char>(rule.position);
            WarpStage[rule.position].Unlocked = 1;
        } else if (next == rule.finishingExit) {
            WarpStage[rule.position].Unlocked = 1;
        }
    }
}
