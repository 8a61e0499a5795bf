// Where the scene tests find their scenes: each stage entered bare, the floor the scene plays on
// raised, the heroes standing where the scene finds them and the scene listed. Shared by each
// scene's own tests and the table of scenes that pan the view.
#pragma once

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

#include "enemies/soldiers/high_quality.h"
#include "engine/maps/zmap.h"
#include "scripts/hints/stage_hints.h"
#include "scripts/kit/event_characters.h"
#include "scripts/stage0/arena_scene.h"
#include "scripts/stage0/capacitor_scene.h"
#include "scripts/stage0/island_scene.h"
#include "scripts/stage1/jail_scene.h"
#include "scripts/stage4/ledge_talk.h"
#include "stages/object_placement.h"
#include "tests/fixtures/dataset/stages/dataset_scripts.h"
#include "tests/scripts/script_fixture.h"
#include "world/stage_state.h"

namespace scripttest {

// A hint character at its place on its stage.
struct HintCase {
    const char* name;
    int stage;
    int x, y;
    char facing;
    int side;  // where the talker stands: -1 left, 1 right
    int viewX, viewY;
    int fullSteps;   // the highest talk step of a first hearing (the turn back not counted)
    int shortSteps;  // and of a second one
    // The pending state hero 1, the talker, is given in the tick of each talk step that gives one:
    // as the step's page starts, or as the dialogue ends.
    std::vector<std::pair<int, int>> poses;
    std::function<HintCharacter*(int, int, char, char*)> make;
};

// Test names and traces show the class, not the case's bytes.
inline void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }

// The byte a hint character clears once heard.
inline char HeardByte = 1;

inline const HintCase HintCases[] = {
    {"HintMan", 1, 705, 778, 1, -1, 550, 438, 21, 10, {{10, 85}, {12, 86}, {13, 85}, {14, 86}, {19, 85}, {21, 86}},
     [](int x, int y, char f, char* h) -> HintCharacter* { return new HintMan(x, y, f, h); }},
    {"HintVideo", 2, 1106, 1082, 0, 1, 950, 680, 14, 9, {{9, 85}, {10, 86}},
     [](int x, int y, char f, char* h) -> HintCharacter* { return new HintVideo(x, y, f, h); }},
    {"HintDenser", 4, 788, 2216, 0, -1, 620, 1820, 25, 10, {{11, 85}, {13, 86}, {16, 85}, {18, 86}, {24, 85}, {25, 86}},
     [](int x, int y, char f, char* h) -> HintCharacter* { return new HintDenser(x, y, f, h); }},
};

template <class Base>
class SceneSetups : public Base {
protected:
    static constexpr ScriptRect ArenaFloor{2560, 1080, 3200, 1200};
    // Stage 0's camera always follows the heroes; on the arena's floor they stand inside its still
    // zone when the view is on the scene's target, so the pan is not pulled back.
    static constexpr int ArenaHeight = fixtures::DatasetSceneFloor;
    static constexpr ScriptRect BoyYard{1380, 1270, 1700, 1400};
    static constexpr int Ledge = 1010;

    // Stage 0's arena, the heroes on its floor.
    void enterArena(bool two)
    {
        this->enterBare(0, true, two, 2900, 1140, 2940, 1150);
        this->raiseFloor(ArenaFloor, ArenaHeight);
        PlayerCPUPTR->initPosition(2900, 1140);
        if (two) PlayerFANPTR->initPosition(2940, 1150);
        this->lookAt(2900, 1140);
    }
    // Stage 0's gate with the capacitor pair's scene; `talkByte` 0 once its talk was heard.
    ControlEvent3* enterCapacitorGate(bool two, char talkByte)
    {
        this->enterBare(0, true, two, 3020, 960, 3060, 970);
        this->raiseFloor({2880, 900, 3200, 1010}, fixtures::DatasetLedgeFloor);  // high enough for the view to rest
        PlayerCPUPTR->initPosition(3020, 960);
        if (two) PlayerFANPTR->initPosition(3060, 970);
        this->lookAt(3020, 960);
        Stage1SAVE[28] = 1;
        Stage1SAVE[29] = talkByte;
        auto* scene = new ControlEvent3(38, 39);
        EffectList.addActor(scene);
        return scene;
    }
    // Stage 0's island with its scene; `burstByte` 0 once the capacitor has burst.
    ControlEvent4* enterIsland(bool two, char burstByte, int height = fixtures::DatasetIslandFloor)
    {
        this->enterBare(0, true, two, 1400, 1150, 1450, 1160);
        // Low enough that the heroes stay in the camera's still zone at the scene's view.
        this->raiseFloor(ScriptFixture::FloorArea, height);
        PlayerCPUPTR->initPosition(1400, 1150);
        if (two) PlayerFANPTR->initPosition(1450, 1160);
        this->lookAt(1400, 1150);
        Stage1SAVE[20] = burstByte;
        Stage1SAVE[21] = 1;
        auto* scene = new ControlEvent4(99);
        EffectList.addActor(scene);
        return scene;
    }
    // Stage 1's jail with its scene waiting on the guards of slots 7 and 8.
    ControlEvent2* enterJail(bool two, char jailByte, bool withOldMan = true)
    {
        this->enterBare(1, true, two, 900, 1000, 930, 1010);
        Stage1SAVE[14] = jailByte;
        JailPTR = new Jail(845, 602, 773);
        EffectList.addActor(JailPTR);
        if (withOldMan) {
            OldManPTR = new OldMan(871, 600, 820, 438);
            EffectList.addActor(OldManPTR);
        }
        reserve(7);
        reserve(8);
        auto* scene = new ControlEvent2(7, 8);
        EffectList.addActor(scene);
        return scene;
    }
    // Stage 2's yard below the boy's ledge, with the boy.
    void enterBoyYard(bool cpu, bool fan)
    {
        this->enterBare(2, cpu, fan, 1500, 1330, 1480, 1320);
        this->raiseFloor(BoyYard);
        // Stood again on the raised yard.
        if (cpu) PlayerCPUPTR->initPosition(1500, 1330);
        if (fan) PlayerFANPTR->initPosition(1480, 1320);
        LittleKidPTR = new LittleKid(1570, 1090, 1180);
        EffectList.addActor(LittleKidPTR);
    }
    // Stage 3 bare with a yard high enough to be in the scenes' views, and below it a lower
    // floor the condenser's way out leads down to, out of the view.
    void enterStage3Yard(bool cpu, bool fan, int x1 = 1300, int y1 = 900, int x2 = 1320, int y2 = 930)
    {
        this->enterBare(3, cpu, fan, 400, 1100, 440, 1120);
        this->raiseFloor({1200, 840, 1600, 952}, 560);
        this->raiseFloor({1200, 952, 1600, 1016}, 400);
        if (cpu) PlayerCPUPTR->initPosition(x1, y1);
        if (fan) PlayerFANPTR->initPosition(x2, y2);
        this->lookAt(1300, 440);
    }
    // Stage 4's ledge talk, the heroes on the ledge at its trigger.
    Control8Stage4* enterLedge(bool two)
    {
        this->enterBare(4, true, two);
        // Where the stage's own map puts its ground row: the ledge and HighQuality in the view the
        // scene pans to, so that he acts while the heroes listen.
        BaseHeight = 200;
        this->raiseFloor({440, 860, 900, 1060}, Ledge);
        PlayerCPUPTR->initPosition(560, 960);
        if (two) PlayerFANPTR->initPosition(600, 1000);
        this->lookAt(560, 960 + PlayerCPUPTR->ViewOffsetY);
        Stage4SAVE[12] = Stage4SAVE[13] = 1;
        auto* scene = new Control8Stage4(30);
        EffectList.addActor(scene);
        return scene;
    }
    // Hint character `c` at its place, hero 1 beside it `dx` along on its side and `dy` lower,
    // hero 2 just behind; `heard` 0 once its talk was heard.
    HintCharacter* enterBesideHint(const HintCase& c, bool two, char heard, int dx = 35, int dy = 0)
    {
        const int hx = c.x + c.side * dx;
        this->enterBare(c.stage, true, two, hx, c.y + dy, hx - c.side * 4, c.y + 20);
        HeardByte = heard;
        HintCharacter* hint = c.make(c.x, c.y, c.facing, &HeardByte);
        BackList.addActor(hint);
        this->tick();
        return hint;
    }
};

}  // namespace scripttest
