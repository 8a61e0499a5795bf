// Every placed object that plays one of the stage samples (above the common 43) finds it loaded
// by each stage that places it, whichever way the stage's bytes build it.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/stages/placement/census.h"
#include "tests/stages/placement/placement_fixture.h"
#include "play/stage_module.h"
#include "stages/stage_modules.h"

namespace {

using placementtest::Placement;
using placementtest::Scenario;

struct Voice {
    const char* cls;
    std::vector<int> samples;
};

// The placed classes with stage samples of their own. (The key place and the electric wall play
// theirs too, but scripts build them, not the placement.)
const Voice kVoices[] = {
    {"HighQuality", {44, 45}},
    {"Chip1", {47}},
    {"DiodRed", {48}}, {"DiodPurple", {48}}, {"DiodBlue", {48}}, {"DiodGrey", {48}},
    {"DiskSaw", {54}},
    {"CreateRollingCondenser", {57, 58}},
    {"EffectRainServer", {60, 61}},
    {"Banana", {62, 65}},  // and the grey chip it hatches
    {"Rock", {63, 64}}, {"BigRock", {63, 64}},
    {"CaveGate", {66}},
    {"WalkBomb", {70, 71}},
    {"Mouse", {72}},
    {"Piano", {73, 74}},
    {"PlayButton", {53}}, {"KeyButton", {76}}, {"ControlPianoKeyboard", {75}}, {"Piano_WAY", {75}},
};

// Stage 4's sample table leaves out HighQuality's voice: in its talk scene it poses and runs off
// without a sound.
bool silentOn(int stage, const std::string& cls) { return stage == 4 && cls == "HighQuality"; }

// Every byte of the stage's flags, so rows guarded by the last bytes (stage 2's diodes) are reached.
std::vector<std::pair<int, char>> allBytes(int stage, char value)
{
    std::vector<std::pair<int, char>> bytes;
    for (int i = 0; i < placementtest::flagCount(stage); ++i)
        bytes.emplace_back(i, value);
    return bytes;
}

// The classes on the lists now.
std::set<std::string> placedClasses()
{
    std::set<std::string> out;
    census::eachList([&](const char*, auto* head) {
        for (const std::string& c : census::classesOf(head))
            out.insert(c);
    });
    return out;
}

TEST_F(Placement, EachStageLoadsTheSamplesItsPlacedObjectsPlay)
{
    std::set<std::string> voiced;
    for (int stage : {0, 1, 2, 3, 4, 6, 7})
        for (char value : {1, 0}) {
            SCOPED_TRACE(testing::Message() << "stage " << stage << ", bytes " << static_cast<int>(value));
            enterWith({"", stage, 0, allBytes(stage, value)});
            std::set<int> loaded;
            for (const StageEntry& s : stageModule(stage).samples)
                loaded.insert(s.target);
            const std::set<std::string> placed = placedClasses();
            for (const Voice& v : kVoices)
                if (placed.count(v.cls) != 0 && !silentOn(stage, v.cls)) {
                    voiced.insert(v.cls);
                    for (int sample : v.samples)
                        EXPECT_EQ(loaded.count(sample), 1u) << v.cls << " plays " << sample;
                }
        }
    // Every row of the table was checked somewhere.
    EXPECT_EQ(voiced.size(), std::size(kVoices));
}

}  // namespace
