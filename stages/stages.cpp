// The seven normal stages as descriptors of the one stage module: what each loads, how its init
// step orders its objects and its camera, and what its frame adds to the common loop.
#include "engine/system/fatal.h"
#include "engine/video/palettes.h"
#include "engine/video/parallax.h"
#include "heroes/player.h"
#include "play/camera_start.h"
#include "world/camera.h"
#include "stages/object_placement.h"
#include "play/stage_module.h"
#include "scripts/stage6/stage6_lights.h"
#include "stages/stage_modules.h"
#include "world/stage_state.h"

namespace {

// Frame-set targets.
constexpr int E1 = 1, E2 = 2, E3 = 3, E4 = 4, E6 = 6, E7 = 7, E8 = 8, EV = EventSet;

// Each second number appears once within a table, so no two entries of one stage share a target.
// The same target takes different entries from stage to stage: 6 goes with 91 here and with 82 in
// kSprites4.
constexpr StageEntry kSprites0[] = {{91, 6}, {99, 7}, {16, 8}, {31, 9}, {76, 15}, {17, 13}};
constexpr StageEntry kFrames0[] = {{39, E1}, {70, E2}, {4, E3}, {13, E4}, {25, EV}, {5, E8}};
constexpr StageEntry kSamples0[] = {{36, 44}, {35, 45}, {20, 46}, {18, 47}};

constexpr StageEntry kSprites1[] = {{91, 6}, {99, 7}, {16, 8}, {31, 9}, {30, 12}, {17, 13}, {89, 15}};
constexpr StageEntry kFrames1[] = {{39, E1}, {70, E2}, {4, E3}, {13, E4}, {12, E7}, {5, E8}, {37, EV}};
// The pairs agree between stages where an entry recurs: 20 goes with 46 in stages 0, 1 and 2, and
// 49 goes with 51 in stages 1, 2 and 7.
constexpr StageEntry kSamples1[] = {{20, 46}, {18, 47}, {14, 48}, {50, 49}, {49, 51}};

constexpr StageEntry kSprites2[] = {{91, 6}, {99, 7}, {16, 8}, {31, 9}, {30, 12}, {17, 13}, {79, 15}};
constexpr StageEntry kFrames2[] = {{39, E1}, {70, E2}, {4, E3}, {13, E4}, {12, E7}, {5, E8}, {27, EV}};
constexpr StageEntry kSamples2[] = {{20, 46}, {18, 47}, {14, 48}, {49, 51}, {21, 52}, {10, 53},
                                    {19, 54}, {9, 55},   {15, 56}, {17, 57}, {16, 58}};

constexpr StageEntry kSprites3[] = {{87, 6}, {98, 7}, {14, 8}, {85, 9}, {33, 11}};
constexpr StageEntry kFrames3[] = {{35, E1}, {2, E3}, {33, E4}, {69, E2}, {15, E6}};
constexpr StageEntry kSamples3[] = {{77, 60}, {78, 61}};

constexpr StageEntry kSprites4[] = {{82, 6}, {15, 7}, {74, 11}, {13, 9}, {12, 12}, {80, 15}};
constexpr StageEntry kFrames4[] = {{30, E1}, {3, E2}, {23, E6}, {1, E4}, {0, E7}, {28, EV}};
constexpr StageEntry kSamples4[] = {{3, 62}, {83, 63}, {81, 64}, {29, 65}, {37, 66}};

constexpr StageEntry kSprites6[] = {{87, 6}, {86, 7}, {95, 8}, {103, 9}};
constexpr StageEntry kFrames6[] = {{35, E1}, {34, E2}, {41, E3}, {71, E4}};
// Number 66 goes with entry 103 here but with 37 in kSamples4, so it does not identify one sound
// across stages. 83 and 81 keep their numbers 63 and 64 in both tables.
constexpr StageEntry kSamples6[] = {{83, 63}, {81, 64}, {88, 67}, {87, 68}, {98, 70}, {30, 71}, {102, 72}, {103, 66}};

constexpr StageEntry kSprites7[] = {{90, 8}, {83, 7}, {78, 6}, {34, 9}};
constexpr StageEntry kFrames7[] = {{38, E3}, {31, E2}, {26, E1}, {16, E4}};
constexpr StageEntry kSamples7[] = {{49, 51}, {10, 53}, {60, 73}, {61, 74}, {62, 75}, {48, 76}};

// Hero 2's fan cycles in its own colours only while hero 2 is out of play.
void fanWhileAlone()
{
    // Stages 2, 3 and 7 use this as their whole palette step, and stage 1 runs it after its own
    // colour change. PaletCount is read at the call, so each call passes on the current count.
    if (!FANIsLive)
        changeFanPalette1(PaletCount);
}

// Runs as stage 3's afterFrameWait step and turns a pending event request into a change of screen.
void stage3ToEvent()
{
    // Only the value 1 counts as a request. Stages 3 and 6, whose steps test this flag, are also
    // the two descriptors with clearsEventRequest set, since a 1 left over from before would send
    // the stage away at the first test.
    if (ChangeStageToEvent != 1)
        return;
    StartPoint = 0;
    // Each hero's pointer is followed only while that hero is live. The two get opposite Flip
    // values, 0 and 1, and with one hero out the other is still set.
    if (CPUIsLive)
        PlayerCPUPTR->Flip = 0;
    if (FANIsLive)
        PlayerFANPTR->Flip = 1;
    NextStage = 11;
}

// Stage 6's counterpart of stage3ToEvent. It picks the next screen alone and leaves StartPoint and
// the heroes' Flip as they are.
void stage6ToSpecialRoom()
{
    if (ChangeStageToEvent == 1)
        NextStage = 14;
}

// Number and curStage are separate: this is stage 0, yet it sets curStage 1 and shares the CD
// track, look and scenery of stage 1. A null gate goes with GateSet::None, as in stage 6.
// Designated initializers must follow the order in which StageModule declares its fields, so a new
// field belongs in the same place in all the descriptors.
const StageModule Stage0 = {
    .number = 0, .zmap = 0, .map = 14, .tiles = 30,
    .look = {59, 60, 21, {48, 47}, {44, 43}}, .altLookFlag = nullptr, .altLook = {},
    .sprites = kSprites0, .frameSets = kFrames0, .sceneryBank14 = 6, .sceneryFrames = 74,
    .trashSprites = 100, .trashFrames = 96, .samples = kSamples0, .init = initStage0,
    .curStage = 1, .cdTrack = 3, .paletCount = 100, .gate = nullptr, .gateSet = GateSet::None,
    .objectsFirst = true, .clearsEventRequest = false, .createObjects = createObjects0,
    .initView = initViewPlayerStage0, .play = playStage0,
    .view = processStage0ViewBackXY, .backScroll = [] { makeBackScroll1(102); },
    .palette = [] { changePaletteStage1(PaletCount); }, .paletteAfter = nullptr,
    .skipsEnemiesOnPause = false, .afterFrameWait = nullptr, .deleteStep = deleteStage0,
};

// Differs from stage 0 mainly in its entries, its view step and its gate, CanScroll, which is
// marked to be set before the objects. In the palette step the stage's colours change first and
// the fan's cycle follows.
const StageModule Stage1 = {
    .number = 1, .zmap = 1, .map = 15, .tiles = 31,
    .look = {59, 60, 21, {48, 47}, {44, 43}}, .altLookFlag = nullptr, .altLook = {},
    .sprites = kSprites1, .frameSets = kFrames1, .sceneryBank14 = 6, .sceneryFrames = 74,
    .trashSprites = 100, .trashFrames = 96, .samples = kSamples1, .init = initStage1,
    .curStage = 1, .cdTrack = 3, .paletCount = 100, .gate = &CanScroll, .gateSet = GateSet::BeforeObjects,
    .objectsFirst = true, .clearsEventRequest = false, .createObjects = createObjects1,
    .initView = initViewPlayerStage1, .play = playStage1,
    .view = processViewBackXY, .backScroll = [] { makeBackScroll1(102); },
    .palette = [] { changePaletteStage1(PaletCount); fanWhileAlone(); }, .paletteAfter = nullptr,
    .skipsEnemiesOnPause = false, .afterFrameWait = nullptr, .deleteStep = deleteStage1,
};

// The palette field takes fanWhileAlone itself, as no stage colours cycle here. The trash numbers
// are both 0 from this stage on, where stages 0 and 1 have 100 and 96.
const StageModule Stage2 = {
    .number = 2, .zmap = 2, .map = 16, .tiles = 32,
    .look = {61, 62, 22, {50, 49}, {46, 45}}, .altLookFlag = nullptr, .altLook = {},
    .sprites = kSprites2, .frameSets = kFrames2, .sceneryBank14 = 7, .sceneryFrames = 75,
    .trashSprites = 0, .trashFrames = 0, .samples = kSamples2, .init = initStage2,
    .curStage = 2, .cdTrack = 4, .paletCount = 100, .gate = &CanScroll, .gateSet = GateSet::BeforeObjects,
    .objectsFirst = true, .clearsEventRequest = false, .createObjects = createObjects2,
    .initView = initViewPlayerStage2, .play = playStage2,
    .view = processViewBackXY, .backScroll = [] { makeBackScroll2(268); },
    .palette = fanWhileAlone, .paletteAfter = nullptr,
    .skipsEnemiesOnPause = true, .afterFrameWait = nullptr, .deleteStep = deleteStage2,
};

// Stage 3 has two looks: the second once its byte 11 says so.
const StageModule Stage3 = {
    .number = 3, .zmap = 3, .map = 17, .tiles = 33,
    .look = {65, 63, 20, {52, 51}, {48, 47}}, .altLookFlag = &Stage3SAVE[11],
    .altLook = {64, 66, 23, {56, 53}, {52, 49}},
    .sprites = kSprites3, .frameSets = kFrames3, .sceneryBank14 = 8, .sceneryFrames = 76,
    .trashSprites = 0, .trashFrames = 0, .samples = kSamples3, .init = initStage3,
    .curStage = 3, .cdTrack = 6, .paletCount = 100, .gate = &MoveViewFlagSt3, .gateSet = GateSet::AfterView,
    .objectsFirst = true, .clearsEventRequest = true, .createObjects = createObjects3,
    .initView = initViewPlayerStage3, .play = playStage3,
    .view = processStage3ViewBackXY, .backScroll = [] { makeBackScroll3(PaletCount); },
    .palette = fanWhileAlone, .paletteAfter = nullptr,
    .skipsEnemiesOnPause = true, .afterFrameWait = stage3ToEvent, .deleteStep = deleteStage3,
};

// The one descriptor that starts paletCount at 0 instead of 100. It has no backScroll or palette
// step; its view step is handed PaletCount instead, through a lambda because the field's function
// takes no arguments.
const StageModule Stage4 = {
    .number = 4, .zmap = 4, .map = 19, .tiles = 35,
    .look = {67, 67, 24, {58, 57}, {54, 53}}, .altLookFlag = nullptr, .altLook = {},
    .sprites = kSprites4, .frameSets = kFrames4, .sceneryBank14 = 9, .sceneryFrames = 77,
    .trashSprites = 0, .trashFrames = 0, .samples = kSamples4, .init = initStage4,
    .curStage = 4, .cdTrack = 7, .paletCount = 0, .gate = &CanScroll, .gateSet = GateSet::WithFlags,
    .objectsFirst = false, .clearsEventRequest = false, .createObjects = createObjects4,
    .initView = initViewPlayerStage4, .play = playStage4,
    .view = [] { processStage4ViewBackXY(PaletCount); }, .backScroll = nullptr,
    .palette = nullptr, .paletteAfter = nullptr,
    .skipsEnemiesOnPause = true, .afterFrameWait = nullptr, .deleteStep = deleteStage4,
};

// There is no stage 5 here, so zmap falls one behind the stage number: 5 for stage 6 and 6 for
// stage 7. The colour change sits in paletteAfter, with palette left null, so it belongs to the
// later of the two palette steps.
const StageModule Stage6 = {
    .number = 6, .zmap = 5, .map = 20, .tiles = 36,
    .look = {68, 69, 25, {0, 0}, {0, 0}}, .altLookFlag = nullptr, .altLook = {},
    .sprites = kSprites6, .frameSets = kFrames6, .sceneryBank14 = 10, .sceneryFrames = 78,
    .trashSprites = 0, .trashFrames = 0, .samples = kSamples6, .init = initStage6,
    .curStage = 6, .cdTrack = 13, .paletCount = 100, .gate = nullptr, .gateSet = GateSet::None,
    .objectsFirst = false, .clearsEventRequest = true, .createObjects = createObjects6,
    .initView = initViewPlayerStage6, .play = playStage6,
    .view = processStage6ViewBackXY, .backScroll = makeBackScroll6,
    .palette = nullptr, .paletteAfter = [] { changeStage6Palette(PaletCount); },
    .skipsEnemiesOnPause = true, .afterFrameWait = stage6ToSpecialRoom, .deleteStep = deleteStage6,
};

// Like stage 4 it has its gate set with the flags and objectsFirst off, but the gate is its own
// Stage7MovFlag.
const StageModule Stage7 = {
    .number = 7, .zmap = 6, .map = 21, .tiles = 37,
    .look = {70, 71, 26, {60, 59}, {56, 55}}, .altLookFlag = nullptr, .altLook = {},
    .sprites = kSprites7, .frameSets = kFrames7, .sceneryBank14 = 11, .sceneryFrames = 79,
    .trashSprites = 0, .trashFrames = 0, .samples = kSamples7, .init = initStage7,
    .curStage = 7, .cdTrack = 15, .paletCount = 100, .gate = &Stage7MovFlag, .gateSet = GateSet::WithFlags,
    .objectsFirst = false, .clearsEventRequest = false, .createObjects = createObjects7,
    .initView = initViewPlayerStage7, .play = playStage7,
    .view = processStage7ViewBackXY, .backScroll = makeBackScroll7,
    .palette = fanWhileAlone, .paletteAfter = nullptr,
    .skipsEnemiesOnPause = false, .afterFrameWait = nullptr, .deleteStep = deleteStage7,
};

}  // namespace

// Finds a descriptor by its number field, not by its place in the list, because the numbers have a
// gap: stage 6 stands at index 5. The reference stays valid for the whole run, as the descriptors
// are static constants.
const StageModule& stageModule(int number)
{
    for (const StageModule* m : {&Stage0, &Stage1, &Stage2, &Stage3, &Stage4, &Stage6, &Stage7})
        if (m->number == number)
            return *m;
    // Reached for 5, for negative numbers and for anything above 7. No return follows, so the
    // function relies on fatalError not coming back.
    fatalError("\nStage %d does not exist", number);
}

// Pastes the number into the names: 3 gives loadStage3, which passes Stage3 to loadStageModule.
// The argument must be a plain digit, as a macro or constant name would be pasted unexpanded. The
// descriptors point back at the init, play and delete functions made here, which works because
// stage_modules.h declares them beforehand.
#define ZINDLE_STAGE_STEPS(n)                                  \
    char loadStage##n() { return loadStageModule(Stage##n); }  \
    char initStage##n() { return initStageModule(Stage##n); }  \
    char playStage##n() { return playStageModule(Stage##n); }  \
    void deleteStage##n() { deleteStageModule(Stage##n); }
// These stand outside the unnamed namespace so that they define the functions of the header,
// visible to other files. A new stage needs a descriptor, a place in stageModule's list, a line
// here and its four declarations.
ZINDLE_STAGE_STEPS(0)
ZINDLE_STAGE_STEPS(1)
ZINDLE_STAGE_STEPS(2)
ZINDLE_STAGE_STEPS(3)
ZINDLE_STAGE_STEPS(4)
ZINDLE_STAGE_STEPS(6)
ZINDLE_STAGE_STEPS(7)
#undef ZINDLE_STAGE_STEPS
