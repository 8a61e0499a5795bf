// One stage module, described by tables: every normal stage runs the same load, init, play and
// delete steps over its own descriptor.
#pragma once

#include <span>

#include "engine/frames.h"

struct StageEntry {
    int entry;
    int target;  // sprite bank, or which frame set (below), or WavSlot index
};

// Frame-set targets: 1 to 8 the enemy sets, EventSet the event set.
constexpr int EventSet = 0;

// The pictures that differ with a flag byte (stage 3's two looks).
struct StageLook {
    int backLayered, backFlat;  // back picture with MultiScroll on / off
    int palette;
    int fontSprites[2], fontFrames[2];  // by Language; fontSprites 0: the stage has no font
};

enum class GateSet { None, BeforeObjects, WithFlags, AfterView };

struct StageModule {
    int number;  // 0, 1, 2, 3, 4, 6 or 7
    // Load step.
    int zmap, map, tiles;
    StageLook look;
    const char* altLookFlag;  // when this byte is 1 the stage wears altLook
    StageLook altLook;
    std::span<const StageEntry> sprites;
    std::span<const StageEntry> frameSets;
    int sceneryBank14, sceneryFrames;
    int trashSprites, trashFrames;  // 0: no trash
    std::span<const StageEntry> samples;
    char (*init)();
    // Init step.
    char curStage;
    char cdTrack;
    int paletCount;
    char* gate;  // the camera follow gate; null: the heroes always push the view
    GateSet gateSet;
    bool objectsFirst;
    bool clearsEventRequest;
    void (*createObjects)();
    void (*initView)();
    char (*play)();
    // Play step.
    void (*view)();
    void (*backScroll)();     // when MultiScroll is on
    void (*palette)();        // before PaletCount moves on
    void (*paletteAfter)();   // after it has
    bool skipsEnemiesOnPause;
    void (*afterFrameWait)();
    void (*deleteStep)();
};

char loadStageModule(const StageModule& m);
char initStageModule(const StageModule& m);
// The play step: beginStagePlay, then stagePass until it says the stage is over, then
// endStagePlay. Test fixtures drive the same three pieces a few passes at a time.
char playStageModule(const StageModule& m);

// How one pass of the frame loop ended.
enum class StagePass {
    Go,        // the stage goes on
    Leave,     // NextStage is set
    GameOver,  // both heroes are out of play
    Quit,      // the quit prompt was answered YES
};
// The music, the first picture and the fade-in.
void beginStagePlay(const StageModule& m);
// One pass: the keyboard, the music's restart, then a paused frame or a running frame with its
// frame wait and the stage's extras after it.
StagePass stagePass(const StageModule& m);
// The way out: the delete steps and the next screen state. NextStage, when set, wins over the
// end that the last pass named.
char endStagePlay(const StageModule& m, StagePass end);
void deleteStageModule(const StageModule& m);

// One running frame of the loop, from the pause keys to the blit; the loop reads the keyboard
// before it and waits for the timer after it. false: both heroes are out of play, and the frame
// stopped before the object lists ran.
bool playStageFrame(const StageModule& m);

// The descriptor of normal stage `number` (0, 1, 2, 3, 4, 6 or 7).
const StageModule& stageModule(int number);
