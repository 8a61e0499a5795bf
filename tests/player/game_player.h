// The game played by keys from its first screen on: the front end answered as a player answers
// it (the title, the key selection, the hero select), then the stages of a plan, each by the
// goals of its way, with one pilot per hero. It runs the screen states one after the other as the
// program's driver does, and records what each leg showed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/player/hero_pilot.h"
#include "tests/player/key_clock.h"

namespace autoplayer {

using ScreenState = char (*)();

// A stage of the plan: the screen entered through ProcessPTR[index], and the way through it.
struct LegPlan {
    const char* name;
    int index;
    Leg goals;
    // Whether the player still keeps its heroes unhurt by the cheat words in this leg; a leg it
    // wins as a player does is marked false.
    bool words = true;
    // Whether two heroes fight a foe by turns in it: the one further off waits out of reach while
    // its partner fights (played without the words only).
    bool inTurn = false;
    // In a leg with the words, whether the heroes still turn on the foes that come near their
    // walks, for the gems they drop.
    bool forGems = false;
    // In a leg with the words, the goal they are typed from: the goals before it are played
    // without them (0: all of the leg is played with them).
    size_t wordsFrom = 0;
    // The lives the leg may cost: once it has cost one more, or has left the heroes their last
    // life, the player quits the game by the quit prompt, loads the game it saved last and plays
    // the leg again from there, as a player who saved before a hard stretch does (-1: it plays on
    // whatever the leg costs).
    int livesItMayCost = -1;
    // A leg that only grows the heroes: played while a hero in play is short of this level, and
    // passed by once none is (0: always played). Not the plan's first leg.
    int untilLevel = 0;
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
    std::vector<ScreenState> after;  // states of the leg's own that its play handed over to, in order
    bool programEnded = false;       // its last state ended the program
    int livesLost = 0;               // lives the heroes lost in it
    int energyTaken = 0;             // energy the heroes' bars lost: blows, falls, a life's end
    int energyGiven = 0;             // energy they got: items eaten, level-ups, a new life's bar
    int levels[2] = {};              // each hero's level when it was last in play in the leg (0: never)
    int gemsGiven = 0;               // gems the leg laid out or dropped, counted as a hero would get them
    int gemsTaken = 0;               // gems the heroes got
    bool words = true;               // the leg was played with the cheat words
    std::string wordsFrom;           // the goal they were typed from, when not from the leg's start
    int wordsTypedAt = 0;            // the frame a cheat word was first typed in (0: none was)
    bool outOfTime = false;          // its frame limit was reached and the player quit
    bool lostAndLoadedAgain = false;  // played in a game that was lost and loaded again
    bool givenUp = false;             // it cost more lives than it may (or the last), and the player quit the game
    bool givenUpAndLoadedAgain = false;  // played in a game quit at a leg given up, and loaded again
    bool notNeeded = false;           // passed by, its heroes grown to its level: not played
};

// A leg's name as a run's account shows it: marked when the leg was played in a game that was
// lost and loaded again.
std::string legName(const LegRecord& r);

// The legs of a run as a table a note can quote: the frames, the lives lost, the energy taken and
// given, each hero's level at each leg's end and the gems taken of those given.
std::string legTable(const std::vector<LegRecord>& legs);

// Whether a scene's talk waits for Enter: a scene holds a hero as its pilot reads the hold. (A
// speed glove that ran out in the middle of a talk gave the hero its own stand back; read off the
// stand alone, the talk looked over and waited on its page for good.)
bool talkWaits(const std::vector<HeroPilot>& pilots);

class GamePlayer {
public:
    GamePlayer(KeyClock& clock, int heroes);
    ~GamePlayer();

    // Plays from the screen state now on through the plan's legs; returns when the last leg
    // has been left, when the game leaves the plan (another stage, the title, a game over), or
    // when a leg takes more than `legFrames` frames (then it quits by the quit prompt).
    std::vector<LegRecord> play(const std::vector<LegPlan>& plan, int legFrames);

    // The game is started from the title by loading the first save of the set of as many
    // players as there are heroes (two once a second hero has joined), in place of a new game.
    void startFromSave() { fromSave_ = true; }
    // Whether there is a game to load: one started from a save, or saved in a save zone.
    bool hasSave() const;
    // Whether a hero is in play and every hero in play is at `level` or above.
    bool grownTo(int level) const;

    // Before the first game of one player the title's other screens are visited by keys as well:
    // the options (each value moved and moved back, the settings saved), the credits, the read-me,
    // the two players' key selection and load screen, and the one player's load screen, each load
    // screen while it holds no save; each key selection's control type (player 1's) is turned round
    // once and the hero select's marks moved to the other hero and back. The game then starts as
    // it would have without the visits, at the same tick, but on the one player's second keyboard
    // layout (the words typed later press its letters while the game is paused: they move no
    // hero).
    void visitTitleScreens() { touring_ = true; }

    // The title is looked at `ms` milliseconds longer before each key, as a player might: the
    // game then meets every later key at another tick count, and each stage its own shuffle.
    void lingerAtTitle(int ms) { lingerMs_ = ms; }

    // The screen states run before the first leg.
    const std::vector<ScreenState>& frontEnd() const { return frontEnd_; }
    // The screens of the game answered between two legs (the save zone's and warp map's states).
    const std::vector<ScreenState>& between() const { return between_; }

    // Called at every wait of the states a leg's play hands over to (a boss's fight after its
    // intro, its end scene, the ending): a test's look at the screen.
    std::function<void()> lookAfterPlay;

private:
    void answerFrontEnd(ScreenState s);
    // The visits of visitTitleScreens(); false for a screen they leave to the plain answer.
    bool answerVisit(ScreenState s);
    void answerOptions();
    bool touring_ = false;
    int lingerMs_ = 0;
    void onFrame();
    // With ZINDLE_PLAYER_TRACE set, where the heroes are and what they do, every 30 frames, and
    // each blow a hero takes (see traceBlows).
    void trace(int frame) const;
    // One line per fall of a hero's energy, once it has stopped falling: the energy lost, and at
    // the frame it began to fall the hero's state and spot, its goal and the foes close to it.
    void traceBlows(int frame) const;
    struct Blow {
        int energy = 0;      // the hero's energy in the last frame
        int lost = 0;        // energy lost since this fall began
        std::string before;  // the fall's first frame, as the line tells it
    };
    mutable Blow blows_[2];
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
    int savedPlayers_ = 0;  // the heroes live in the game when it was last saved in a save zone (0: none)
    int coolAgainAt_ = 0;  // the leg's frame from which the energy word may be typed again
    bool words_ = true;    // the cheat words are typed in the leg being played, at this goal
    // The leg's own: the words from the goal `wordsFrom_` on, and the turn on foes for their gems.
    bool legWords_ = true, legForGems_ = false;
    int livesItMayCost_ = -1;
    size_t wordsFrom_ = 0;

    // The save zone is answered by keys: the first slot, a name, and out by its EXIT row; the
    // warp map as it runs.
    bool answerBetweenLegs(ScreenState s);
    // While no leg runs: the game-over scene is ended by Enter once it takes a key.
    void answerWhileOutOfPlay();
    // A hero who joined the game in the leg gets a pilot of its own, at the goal the others are at.
    void pilotJoined();
    // The words taken up once every hero has come to the goal they are typed from.
    void wordsFromHere();
    // Each pilot told whether the words are typed now, and with them whether it turns on foes for
    // their gems.
    void wordsToPilots();
    // The warp map answered by keys: along its paths to the position of the next leg's stage, and
    // Enter there.
    void answerWarpMap();
    std::vector<ScreenState> between_;
    bool warpLookedRound_ = false;  // the warp map on screen has been looked round (or left at once)
    const Leg* goals_ = nullptr;  // the goals of the leg being played
    int nextIndex_ = 0;           // the ProcessPTR index of the next leg, between two legs
    // Plays on through the states the leg's play handed over to that are neither one of the
    // game's screens nor the title; returns the last one's answer.
    char playOn(char r);
    bool afterPlay_ = false;
    int lives_ = 0;  // the heroes' lives in the game in the frame before
    // Each hero's energy in the frame before, -1 when it was not in play.
    int energy_[2] = {-1, -1};
    // The lives, energy and level of the heroes in play, counted into the leg's record.
    void count(int frame);
    // Each hero's gems in the frame before, -1 when it was not in play.
    int gems_[2] = {-1, -1};
    // The gems lying in the frame before, with their states: a gem is freed only from its last
    // states (broken, picked, raining its shower), so one made where a freed one was shows a
    // state that went back to falling or lying. Its frame count would not tell: a falling gem
    // restarts it when it lands and again when it settles.
    std::vector<std::pair<const void*, int>> gemsSeen_;
    // The gems made since the frame before and those the heroes got, into the leg's record.
    void countGems(int frame);
    bool shieldDue(const HeroPilot& p, const Player& h) const;
};

// A run played plan after plan, as `playRun` plays it.
struct RunPlayed {
    // Every leg played, in the order played, the legs of a game lost and loaded again included.
    std::vector<LegRecord> legs;
    // Each plan's legs, each as it was last played.
    std::vector<std::vector<LegRecord>> plans;
    int loadedAgain = 0;  // the times a lost game was loaded again
    int triedAgain = 0;   // the times a leg was given up and the save loaded to try it again
    // Each plan played to its end in its last play, each but the last lost there on purpose.
    bool whole = false;
};

// Plays a run's plans one after the other, each after the first from the save loaded at the
// title. A game lost in the last plan, once there is a save, is loaded again from the title and
// played on from the save (the plan's leg after the one that saved, or its first), as a player
// who loses the game goes back to the game they saved, at most `loadsAgain` times from one save.
// A leg that costs more lives than it may is given up and played again from the save in the same
// way, at most `triesAgain` times from one save; the last try plays on whatever it costs.
RunPlayed playRun(GamePlayer& player, const std::vector<std::vector<LegPlan>>& plans, int legFrames, int loadsAgain,
                  int triesAgain);
// The times a whole-game run loads a lost game again from one save.
constexpr int kLoadsAgain = 6;
// The times a whole-game run gives a leg up to try it again from one save.
constexpr int kTriesAgain = 4;
// The frames a leg of a whole-game run may take before it counts as lost. The longest legs take
// some 27,000 (stage 2, the boy's key and all; boss 3 at the first level); a lone hero's stage 2
// without the words takes 21,000 to 70,000 (half of them over 39,000), its bosses 3 and 4 up to
// some 50,000 and 59,000, and two heroes' boss 3 up to some 75,000.
constexpr int kWholeGameLegFrames = 80000;
// A player who loads a lost game again does not set off on the frame they set off on before: each
// try starts with a breath, this many frames longer than the last try's. The same keys on the same
// frames play the same game (a stage seeds its chance from the frames since the one before), so a
// try that set off as the lost one did lost it the same way every time.
constexpr int kBreathBeforeTryingAgain = 37;
// The key code of the save-zone card, which every hero carries.
constexpr int kSaveCard = 50;
// The key code of the telephone card, which stage 4 gives: used on a stage's card cells it opens
// the warp map.
constexpr int kPhoneCard = 52;

// The ways from a new game, as the data set lays them out: stage 0, stage 1, stage 2 to its exit
// gate, boss 1 fought out, and stage 3's arrival, for one hero or two.
std::vector<LegPlan> firstStagesPlan(int heroes = 1);
// Where stage 1 lays the jump shoes, which its way takes on the way up the passage.
constexpr int kJumpShoesX = 1223, kJumpShoesY = 800;
// Where stage 0's extra life lies, on the corridor east of the island, the figure that keeps a
// hero unhurt for a while west of it, and the whole bar of energy west of that.
constexpr int kStage0LifeX = 2105, kStage0LifeY = 1092, kStage0GodX = 1920, kStage0GodY = 1160;
constexpr int kStage0EnergyX = 1830, kStage0EnergyY = 1102;
// Where stage 1's extra life lies, on the band's lane, and where the jail's guards, beaten the
// first time, leave the gem that showers many.
constexpr int kStage1LifeX = 398, kStage1LifeY = 725;
constexpr int kStage1GuardsGemX = 874, kStage1GuardsGemY = 1004;
// The stores of power gloves and bombs beside stage 3's extra life.
constexpr int kStage3GlovesX = 268, kStage3GlovesY = 978, kStage3BombsX = 287, kStage3BombsY = 971;
// Boss 1 fought out as a player fights it, read move by move, without the words.
LegPlan bossOneAsAPlayerFightsIt();
// Stage 2 from its first gate to its exit gate as a player plays it, without the words.
LegPlan stageTwoAsAPlayerPlaysIt();
// Stage 2's bridge crossed by a run and a jump, from the run's start west of it.
Goal leapOverTheBridge(const char* what);
// Stage 0 from a new game by its way over the island, where the island's scene plays, to its
// gate, and stage 1's arrival.
std::vector<LegPlan> islandPlan();
// The goals that take stage 0's way by the island until its scene has played.
Leg byTheIsland();
// The game's order from a new game on to the ending for one hero or two (the same ways); throws
// std::logic_error when a stretch's ways do not start where the one before arrives. One hero
// plays stage 7's piano on the way (a partner a step behind would sound keys between).
std::vector<LegPlan> wholeGamePlan(int heroes);
// The game played through by one player or two: the plans played one after the other, the game
// lost at the end of each but the last and loaded from the title before the next. One player's
// saves the game at a save-zone card, loses it, loads it and warps by the map with a telephone
// card, beats boss 1 without the cheat words, and fights the final boss alone; two players' plays
// the game's order.
std::vector<std::vector<LegPlan>> playthrough(int heroes);
// A short run: a new game for one player with a stick on the game port, a second player joining
// by F4 in stage 0 and playing on with the stick, and stage 1's arrival.
std::vector<std::vector<LegPlan>> padJoinPlaythrough();
// Stage 3 to the door of the event stage, the event stage, stage 3 again to its last gate, stage 4
// to the cave, and boss 3's arrival: stage 3 from its first gate, where boss 1's end sets the
// heroes down, or from a game saved at stage 3 before its key disk is won and loaded there; for
// `heroes` heroes; `withTheRock`, stage 4's big rock broken on the way and its key taken.
std::vector<LegPlan> middleStagesPlan(bool fromBossOne = false, int heroes = 1, bool withTheRock = false);
// From boss 2's end: stage 7 to its gate to stage 6, stage 6 to the warp, boss 4 beaten, and
// stage 6's arrival after it; a hero `alone` leaves stage 6's hidden snowman in its drift.
std::vector<LegPlan> stageSevenToBossFourPlan(bool alone = false);
// The depth row of stage 7's west floor that runs from the warp spot to the ramp up to the
// corridor, between the west pad and stage 6's sunken yard.
int stage7WestStrip();
// The depth row along stage 7's corridor north of the lifts that stand in it, which also runs
// through the yard of the gate to stage 3 and its ramp.
int stage7CorridorRow();
// The depth row south of the doorway of stage 7's gate to stage 3, where that gate sets the
// heroes down.
int stage7GateFrontRow();
// A new game in which a second hero joins in stage 0; stage 1 played to the save-zone card,
// used there and the game saved; stage 1 again from the save zone, where the heroes walk into a
// pit until the game is over. Then, loaded from that save: stage 1 to its second gate, and
// stage 2's arrival.
std::vector<LegPlan> saveAndGameOverPlan();
std::vector<LegPlan> fromTheSavePlan();
// From a game saved at stage 3 (as the middle stages' ways start): to stage 4 by those ways,
// where the telephone card is taken and used on the card cells; the warp map's choice of stage 3,
// and its arrival.
std::vector<LegPlan> warpFromStage4Plan();
// Boss 3 fought out, stage 4 back to stage 3, stage 3 to boss 2, boss 2 fought out, stage 7's arrival;
// `withTheRock`, stage 4's big rock broken on the way back and its special key taken (a hero of
// the first level needs stage 1's power glove for its last stage).
std::vector<LegPlan> bossThreeToStageSevenPlan(bool withTheRock = false);
// On stage 4's statue waves' ground: to the big rock's east side, the rock broken, its key taken.
Leg bigRocksKey();
// On stage 4's ring ground: up onto the letter ring, its three switches trodden down and the word
// walked out clockwise over its spots, then back down to its ground.
Leg theLetterRing();
// On stage 4's ring ground: to the top of ramp A, east down it and south off its foot onto the
// low floor.
Leg downRampA();
// Stage 4 from where a warp or a loaded game sets the heroes down, through the cave door to boss 3.
LegPlan stage4FromTheWarpSpotToTheCave();
// From where boss 4's end sets the heroes down in stage 6: the special door, the special room and
// back, stage 6 to its gate, stage 7 to its shaft (`piano`: by the piano, its answer played), the
// final boss and the ending.
std::vector<LegPlan> lastStagesPlan(bool piano = false);

}  // namespace autoplayer
