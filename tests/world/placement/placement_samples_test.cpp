// Every placed object that plays one of a stage's own samples (the effect slots past 43, which
// only the stage loaders fill) finds it loaded by each stage that places it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/world/placement/placement_fixture.h"
#include "world/stage_module.h"

namespace {

using placementtest::Placement;
using placementtest::Scenario;

// The stage samples each placed class plays, itself or through what it leaves behind (a banana
// hatches the grey chip that cries 65).
const std::map<std::string, std::vector<int>>& stageSamplesOf()
{
    static const std::map<std::string, std::vector<int>> plays = {
        {"HighQuality", {44, 45}},
        {"Chip1", {47}},
        {"DiodRed", {48}},
        {"DiodPurple", {48}},
        {"DiodBlue", {48}},
        {"DiodGrey", {48}},
        {"DiskSaw", {54}},
        {"CreateRollingCondenser", {57, 58}},
        {"EffectRainServer", {60, 61}},
        {"Banana", {62, 65}},
        {"Rock", {63, 64}},
        {"BigRock", {63, 64}},
        {"CaveGate", {66}},
        {"WalkBomb", {70, 71}},
        {"Mouse", {72}},
    };
    return plays;
}

std::set<std::string> liveClasses()
{
    std::set<std::string> out;
    for (const auto& [cls, x, y] : placementtest::positions())
        out.insert(cls);
    return out;
}

TEST_F(Placement, EveryStageLoadsTheSamplesOfTheObjectsItPlaces)
{
    // Ways in that between them place every class of the table somewhere: the diodes come after
    // stage 2's event 3, the bananas before stage 4's waves.
    const Scenario scenarios[] = {
        {"stage 0", 0, 0, {}},
        {"stage 1", 1, 0, {}},
        {"stage 2", 2, 0, {}},
        {"stage 2, event 3 over", 2, 0, {{40, 0}}},
        {"stage 3, rain on", 3, 0, {{12, 0}}},
        {"stage 4, bananas", 4, 0, {{9, 0}, {10, 0}}},
        {"stage 6", 6, 0, {}},
    };
    std::set<std::string> seen;
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        enterWith(s);
        std::set<int> loaded;
        for (const StageEntry& e : stageModule(s.stage).samples)
            loaded.insert(e.target);
        for (const std::string& cls : liveClasses()) {
            const auto plays = stageSamplesOf().find(cls);
            if (plays == stageSamplesOf().end())
                continue;
            seen.insert(cls);
            for (int slot : plays->second)
                EXPECT_TRUE(loaded.count(slot)) << cls << " plays " << slot;
        }
    }
    // The scenarios reach every class of the table, so none of its checks goes unrun.
    EXPECT_EQ(seen.size(), stageSamplesOf().size());
}

}  // namespace
