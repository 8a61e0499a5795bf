// One stage module, described by tables: every normal stage runs the same load, init, play and
// delete steps over its own descriptor.
#pragma once

#include <span>

#include "engine/files/frames.h"

struct StageEntry {
    int entry;
    int target;  // sprite bank, or which frame set (below), or WavSlot index
};

// Frame-set targets: 1 to 8 the enemy sets, EventSet the event set, BossSet the boss set.
constexpr int EventSet = 0;
constexpr int BossSet = 9;
// Loads one archive-3 frame set into its target.
void loadStageFrameSet(const StageEntry& set);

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
    // A stage entered from another one without a track of its own: it neither starts, restarts
    // nor stops the CD.
    bool noMusic = false;
    // Runs in each running frame after the pause keys, before the heroes move.
    void (*beforeHeroes)() = nullptr;
    int fadeInWait = 1;  // delay per step of the first fade-in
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
// The first picture, already sorted, drawn and faded in (waitMs after each step), then the heroes'
// body colours and the mixer started.
void fadeInFirstPicture(int waitMs);
// The stick of the player who plays with it (JoystickFlag 1 or 2).
void pollJoystick();
// One pass: the keyboard, the music's restart, then a paused frame or a running frame with its
// frame wait and the stage's extras after it.
StagePass stagePass(const StageModule& m);
// The way out: the delete steps and the next screen state. NextStage, when set, wins over the
// end that the last pass named.
char endStagePlay(const StageModule& m, StagePass end);
void deleteStageModule(const StageModule& m);
// A stage's samples (archive-2 entry -> WavSlot index), when SoundFlag is set: loaded into their
// entries, and unloaded with each entry set back to -1.
void loadStageSamples(std::span<const StageEntry> samples);
void unloadStageSamples(std::span<const StageEntry> samples);

// One running frame of the loop, from the pause keys to the blit; the loop reads the keyboard
// before it and waits for the timer after it. false: both heroes are out of play, and the frame
// stopped before the object lists ran.
bool playStageFrame(const StageModule& m);

// The pieces of a frame that every stage loop and boss loop shares. One paused frame: the quit
// prompt, or the cheat letters and the pause sign; `pumpMixer` feeds the mixer before the blit.
// true: the quit was confirmed.
// Starts a CD track from its beginning and restarts the track clock; a length of 0 or less
// (a track the disc lacks) plays nothing.
void startMusic(int track, int trackTicks);
// Without `cheats` (a scene's pause) no letter is taken as cheat input.
bool pausedFrame(bool pumpMixer, bool cheats = true);
// A running track past its length starts again (trackTicks 0 or less: no music).
void restartMusicWhenOver(int track, int trackTicks);
// The frame's first steps after the pause keys: the heroes (the view follows them where `gate`
// is set), the view, the item key and the palette's work around PaletCount (a palette step null:
// none). False when both heroes are out of play, before the item key.
bool stepHeroesAndPalette(const char* gate, void (*view)(), void (*palette)(), void (*paletteAfter)());
// The sorted scene drawn into the view page with the heroes' status, then the join keys.
void drawFrame(bool joinKey);
// The drawn frame put on the screen, with the mixer fed first.
void showFrame();
// F12 pauses, Esc opens the quit prompt; either takes effect from the next frame.
void takePauseKeys(bool cheats = true);
// F4 (only where `joinKey`) lets a second player join in a one-player game; F8 revives a hero on
// its partner's life in a two-player game. Both keys are consumed whenever pressed.
void takeJoinKeys(bool joinKey);

// The loading picture fades in (after a second black fade where `fadesTwice`).
void showLoadingPicture(bool fadesTwice);
// Sprite sets into their banks, then frame sets into their targets.
void loadStageBanks(std::span<const StageEntry> sprites, std::span<const StageEntry> frameSets);
// The way out after a confirmed quit: the music stops, the stage's delete step (null: none) and
// deleteStage (also before the delete step where `deleteStageFirst`), then the title.
char quitToTitle(void (*deleteStep)(), bool deleteStageFirst);

// The descriptor of normal stage `number` (0, 1, 2, 3, 4, 6 or 7).
const StageModule& stageModule(int number);
