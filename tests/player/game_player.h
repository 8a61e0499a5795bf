// The game played by keys from its first screen on: the front end answered as a player answers
// it (the title, the key selection, the hero select), then the stages of a plan, each by the
// goals of its way, with one pilot per hero. It runs the screen states one after the other as the
// program's driver does, and records what each leg showed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/player/hero_pilot.h"
#include "tests/player/key_clock.h"

namespace playtest {
class Fighter;
}

namespace autoplayer {

using ScreenState = char (*)();

// A stage of the plan: the screen entered through ProcessPTR[index], and the way through it.
struct LegPlan {
    const char* name;
    int index;
    Leg goals;
    bool boss = false;  // fought out by a fighter per hero in place of the goals
};

// What one leg showed.
struct LegRecord {
    std::string name;
    int frames = 0;
    int firstViewChanged = 0;     // pixels of the first view unlike the loading picture
    uint64_t firstView = 0;       // its hash
    bool heroesInPlay = true;     // every chosen hero in play in every frame
    bool goalsDone = false;       // every goal reached before the stage was left
    ScreenState handedTo = nullptr;
    std::string log;              // the pilots' account, for a failure's message
};

class GamePlayer {
public:
    GamePlayer(KeyClock& clock, int heroes);
    ~GamePlayer();

    // Plays from the screen state now on through the plan's legs; returns when the last leg
    // has been left, when the game leaves the plan (another stage, the title, a game over), or
    // when a leg takes more than `legFrames` frames (then it quits by the quit prompt).
    std::vector<LegRecord> play(const std::vector<LegPlan>& plan, int legFrames);

    // The game is started from the title by loading the first save of the one-player set, in
    // place of a new game.
    void startFromSave() { fromSave_ = true; }

    // The screen states run before the first leg.
    const std::vector<ScreenState>& frontEnd() const { return frontEnd_; }

private:
    void answerFrontEnd(ScreenState s);
    void onFrame();
    // A frame of a boss leg: each hero's fighter goes for the nearest enemy.
    void fightBoss();
    // With ZINDLE_PLAYER_TRACE set, where the heroes are and what they do, every 30 frames.
    void trace(int frame) const;
    // Pauses with F12, types `word` and plays on; one key a frame.
    void typeCheat(const char* word);
    // Types the next key of a cheat word; false when none is left.
    bool typeNext();

    KeyClock& clock_;
    int heroes_;
    std::vector<HeroPilot> pilots_;
    std::vector<ScreenState> frontEnd_;
    LegRecord* leg_ = nullptr;   // the leg being played, while its play state runs
    std::vector<uint8_t> loading_;
    int tick_ = 0;
    int paletCount_ = 0;
    int legFrames_ = 0;
    bool quitting_ = false;
    bool arrivalOnly_ = false;
    std::vector<uint8_t> typing_;  // the keys of a cheat word still to type, the next last
    uint8_t down_ = 0;             // the typed key held since the last frame
    bool fromSave_ = false;
    std::vector<std::unique_ptr<playtest::Fighter>> fighters_;  // in a boss leg
};

// The ways from a new game, as the data set lays them out: stage 0, stage 1, stage 2 to its exit
// gate, boss 1 fought out, and stage 3's arrival (with two heroes: up to stage 2's arrival).
std::vector<LegPlan> firstStagesPlan(int heroes = 1);
// From a game saved at stage 3 before its key disk is won and loaded there: stage 3 to the door
// of the event stage, the event stage, stage 3 again to its last gate, stage 4 to the cave, and
// boss 3's arrival.
std::vector<LegPlan> middleStagesPlan();

}  // namespace autoplayer
