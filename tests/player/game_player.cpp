#include "tests/player/game_player.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "engine/actors/process_lists.h"
#include "engine/system/run_settings.h"
#include "engine/system/timer.h"
#include "engine/video/screen.h"
#include "frontend/menus/hero_select.h"
#include "frontend/menus/key_selection.h"
#include "frontend/menus/options_screen.h"
#include "frontend/menus/readme_and_credits.h"
#include "frontend/menus/title_screen.h"
#include "frontend/flow/game_over.h"
#include "frontend/flow/warp_map.h"
#include "frontend/saves/load_screens.h"
#include "frontend/saves/save_files.h"
#include "frontend/saves/save_zone.h"
#include "heroes/player.h"
#include "objects/items/gems.h"
#include "tests/frontend/screen_reads.h"
#include "platform/present/headless_presenter.h"
#include "world/stage_state.h"
#include "world/stage_table.h"

namespace autoplayer {

namespace {

constexpr uint8_t kEnter = 0x1C, kEsc = 0x01, kUp = 0x48, kDown = 0x50, kLeft = 0x4B, kRight = 0x4D, kF12 = 0x58;
constexpr uint8_t kLetters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                  49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
// Frames between two presses of Enter while a scene talks.
constexpr int kPageFrames = 20;
// A leg with no goals is only arrived in: the player quits after this many frames.
constexpr int kArrivalFrames = 30;
// The one player's control type of the keyboard's second layout (arrows, D strikes, S jumps).
constexpr int kSecondKeyboardType = 1;
// Milliseconds a page of the credits or the read-me is looked at before Enter turns it.
constexpr int kPageMs = 1500;

using programtest::changedPixels;
using programtest::picture;

int livesInTheGame()
{
    // Each hero in play holds the life it plays and the lives left on its count; a hero out of
    // play holds none. A life lost takes one off the count, the last one takes the hero out of
    // play, and a partner who brings a hero back gives one of its own.
    return (CPUIsLive == 1 ? 1 + PlayerCPU::PlayerNumber : 0) + (FANIsLive == 1 ? 1 + PlayerFAN::PlayerNumber : 0);
}

// The steps of player 1's two-player control type that bring it round to the one it has, against
// player 2's; none when it never comes back.
int twoPlayerTypeTurns()
{
    char type = Control1PType;
    for (int n = 1; n <= 8; ++n)
        if ((type = nextTwoPlayerType(type, Control2PType)) == Control1PType)
            return n;
    return 0;
}

// One player's control types: the keyboard's two, and the stick's two when one is on the port.
int onePlayerTypes() { return JoystickEnable ? 4 : 2; }

// The steps that turn one player's control type round to `wanted`.
int onePlayerTypeTurns(int wanted) { return (wanted - ControlType + onePlayerTypes()) % onePlayerTypes(); }

}  // namespace

GamePlayer::GamePlayer(KeyClock& clock, int heroes) : clock_(clock), heroes_(heroes)
{
    for (int h = 1; h <= heroes; ++h)
        pilots_.emplace_back(clock, h);
}

GamePlayer::~GamePlayer() { clock_.onIdle = nullptr; }

void GamePlayer::answerFrontEnd(ScreenState s)
{
    if (touring_ && !fromSave_ && answerVisit(s))
        return;
    // The logo and the intro run out by themselves; the menus take the first choice, the title
    // the second row for two heroes (for a game loaded, two heroes in the save).
    const int players = fromSave_ && savedPlayers_ > 0 ? savedPlayers_ : heroes_;
    if (s == playTitle)
        players == 2 ? (clock_.tap(kDown, 2500 + lingerMs_), clock_.tap(kEnter, 2750 + lingerMs_))
                     : clock_.tap(kEnter, 2500 + lingerMs_);
    else if (fromSave_ && (s == keySelectScreen1P || s == keySelectScreen2P))
        clock_.tap(kDown, 1000), clock_.tap(kEnter, 1250);
    else if (s == keySelectScreen1P || s == keySelectScreen2P)
        clock_.tap(kEnter, 1000);
    else if (s == playLoadScreen1P || s == playLoadScreen2P)
        clock_.tap(kEnter, 1000);
    else if (s == playSelectScreen)
        clock_.tap(kEnter, 1500);
}

bool GamePlayer::answerVisit(ScreenState s)
{
    // This screen's visits so far, this one included.
    const auto visit = std::count(frontEnd_.begin(), frontEnd_.end(), s);
    int at = 1000;
    const auto type = [this, &at](uint8_t key, int gap = 250) {
        clock_.tap(key, at);
        at += gap;
    };
    if (s == playTitle && visit <= 4) {
        // The rows of the options, the credits, the read-me and the two players' game, in that
        // order, from the top one; the menu takes keys once the title picture is revealed.
        constexpr int kRowOfVisit[] = {0, 2, 3, 4, 1};
        at = 2500 + lingerMs_;
        for (int row = 0; row < kRowOfVisit[visit]; ++row)
            type(kDown);
        type(kEnter);
    } else if (s == optionScreen) {
        answerOptions();
    } else if ((s == keySelectScreen1P || s == keySelectScreen2P) && visit == 1) {
        // Right goes over to (player 1's) control types and turns them round to the one chosen,
        // each type's picture revealed before the next key is looked at; Left back to the rows,
        // of which the second opens the load screen.
        type(kRight);
        if (s == keySelectScreen1P) {
            // The one player's game is played on the keyboard's second layout (the letters
            // beside the arrows); the turns the round would have taken are waited out, so the
            // game starts at the tick it started at before.
            const int turns = onePlayerTypeTurns(kSecondKeyboardType);
            for (int n = 0; n < turns; ++n)
                type(kRight, 1000);
            at += 1000 * (onePlayerTypes() - turns);
        } else {
            for (int n = twoPlayerTypeTurns(); n > 0; --n)
                type(kRight, 1000);
        }
        type(kLeft);
        type(kDown);
        type(kEnter);
    } else if (s == keySelectScreen2P && visit == 2) {
        // Back to the title by the last row.
        type(kDown);
        type(kDown);
        type(kEnter);
    } else if (s == playLoadScreen1P || s == playLoadScreen2P) {
        // Enter on an empty slot loads nothing; Left goes to the back label.
        type(kDown);
        type(kUp);
        type(kEnter);
        type(kLeft);
        type(kEnter);
    } else if (s == playSelectScreen) {
        at = 1500;
        type(kRight);
        type(kLeft);
        type(kEnter);
    } else {
        return false;
    }
    return true;
}

void GamePlayer::answerOptions()
{
    // Each value goes a step and back, so the game plays with the settings it had: a volume at its
    // low end up first, the frame rate at its top down first, the parallax set to what it is.
    int at = 1000;
    const auto type = [this, &at](uint8_t key, int hold = 100) {
        clock_.tap(key, at, hold);
        at += hold + 150;
    };
    const auto stepAndBack = [&type](bool upFirst) {
        type(upFirst ? kRight : kLeft);
        type(upFirst ? kLeft : kRight);
        type(kDown);
    };
    stepAndBack(SoundVolume < 3);
    stepAndBack(MusicVolume < 3);
    stepAndBack(FrameRate < 2);
    type(MultiScroll ? kLeft : kRight);
    type(kDown);
    // The calibration row with no stick on the port stays where it is.
    if (!JoystickEnable)
        type(kEnter);
    type(kDown);
    // The save's sound is waited out before the menu looks at keys again: the key down to the
    // last row is held over it.
    type(kEnter);
    type(kDown, 3000);
    type(kEnter);
}

std::vector<LegRecord> GamePlayer::play(const std::vector<LegPlan>& plan, int legFrames)
{
    std::vector<LegRecord> legs;
    legs.reserve(plan.size());
    legFrames_ = legFrames;
    clock_.onIdle = [this] { onFrame(); };
    size_t next = 0;
    int step = 0;  // 0 outside a leg, 1 its init next, 2 its play next
    for (int guard = 0; guard < 1000; ++guard) {
        const ScreenState s = MainProcessPTR;
        if (!s)
            break;
        if (step == 0) {
            if (next < plan.size() && s == ProcessPTR[plan[next].index]) {
                legs.emplace_back();
                legs.back().name = plan[next].name;
                legs.back().words = plan[next].words;
                if (plan[next].words && plan[next].wordsFrom > 0 && plan[next].wordsFrom < plan[next].goals.size())
                    legs.back().wordsFrom = plan[next].goals[plan[next].wordsFrom].what;
                step = 1;
                if (s() != 1)
                    break;
                loading_ = picture();
                continue;
            }
            nextIndex_ = next < plan.size() ? plan[next].index : 0;
            if (answerBetweenLegs(s)) {
                if (s() != 1)
                    break;
                continue;
            }
            // Out of the plan: another stage, the title after a quit, a game over.
            if (!legs.empty())
                break;
            frontEnd_.push_back(s);
            answerFrontEnd(s);
            if (s() != 1)
                break;
            continue;
        }
        if (step == 1) {
            step = 2;
            if (s() != 1)
                break;
            continue;
        }
        step = 0;
        legWords_ = plan[next].words;
        legForGems_ = plan[next].forGems;
        wordsFrom_ = plan[next].wordsFrom;
        livesItMayCost_ = plan[next].livesItMayCost;
        words_ = legWords_ && wordsFrom_ == 0;
        // Each leg's account holds only what its own play logged.
        std::vector<size_t> logged;
        for (HeroPilot& p : pilots_) {
            p.begin(plan[next].goals);
            p.fightsInTurn(plan[next].inTurn);
            logged.push_back(p.log().size());
        }
        wordsToPilots();
        leg_ = &legs.back();
        goals_ = &plan[next].goals;
        arrivalOnly_ = plan[next].goals.empty();
        quitting_ = false;
        coolAgainAt_ = 0;
        tick_ = CurTimeCount;
        paletCount_ = PaletCount;
        char r = s();
        leg_->handedTo = MainProcessPTR;
        r = playOn(r);
        // A last life that ends the game ends it in its own frame, before a look.
        if (leg_->frames > 0)
            leg_->livesLost += std::max(0, lives_ - livesInTheGame());
        leg_->goalsDone = true;
        // A key both heroes carry is used by the one that gets it out first: the other's last
        // goal, the same key's use, is done with it. A hero out of the game for good (its last
        // life lost) has no way left: the partner that plays on alone walks the leg for both.
        const auto done = [this](const HeroPilot& p) {
            const bool lastUse = p.goal() && p.goal()->kind == Goal::UseKey && p.goalsDone() + 1 == goals_->size();
            const bool gone = !p.hero();
            return p.wayDone() || ((lastUse || gone) && std::any_of(pilots_.begin(), pilots_.end(), [&p](const HeroPilot& o) {
                                       return &o != &p && o.wayDone();
                                   }));
        };
        for (size_t n = 0; n < pilots_.size(); ++n) {
            HeroPilot& p = pilots_[n];
            p.releaseAll();
            leg_->goalsDone = leg_->goalsDone && done(p);
            leg_->log += "hero " + std::to_string(p.heroIndex()) + ":\n" + p.log().substr(n < logged.size() ? logged[n] : 0);
            if (!done(p))
                leg_->log += std::string("left at: ") + (p.goal() ? p.goal()->what : "-") + "\n";
        }
        leg_ = nullptr;
        goals_ = nullptr;
        ++next;
        // A leg left for the title (a quit, a game over) ends the play here, short of the legs
        // after it, whatever they are.
        if (r != 1 || quitting_)
            break;
        // The legs that only grow the heroes are passed by once they have grown: the stage the
        // warp map picks next is the one after them.
        while (next < plan.size() && plan[next].untilLevel > 0 && grownTo(plan[next].untilLevel)) {
            LegRecord& passed = legs.emplace_back();
            passed.name = plan[next].name;
            passed.words = false;
            passed.notNeeded = passed.goalsDone = true;
            ++next;
        }
        if (next == plan.size())
            break;
    }
    // A quit goes on through the freeing of the heroes to the title.
    for (int guard = 0; quitting_ && guard < 10 && MainProcessPTR && MainProcessPTR != loadTitle; ++guard)
        if (MainProcessPTR() != 1)
            break;
    clock_.onIdle = nullptr;
    return legs;
}

void GamePlayer::onFrame()
{
    if (!leg_) {
        answerWhileOutOfPlay();
        return;
    }
    if (afterPlay_ && lookAfterPlay)
        lookAfterPlay();
    // A frame ends in a wait for the next timer tick; the look comes once per tick, when the tick
    // ended a frame of play (the stage's frame count moved) or of the pause.
    if (CurTimeCount == tick_)
        return;
    tick_ = CurTimeCount;
    if (PaletCount == paletCount_ && !PAUSEDFlag)
        return;
    paletCount_ = PaletCount;
    const pc::VideoFrame f = pc::video_frame();
    const int frame = ++leg_->frames;
    if (frame == 1) {
        leg_->firstViewChanged = changedPixels(loading_);
        leg_->firstView = pc::frame_hash(f);
        if (std::getenv("ZINDLE_PLAYER_TRACE"))
            std::fprintf(stderr, "%s: first view at %.3f ms\n", leg_->name.c_str(), clock_.now_ns() / 1e6);
    }
    // Two heroes stay in play together, or one alone once its partner is out of the game for good.
    const bool cpu = CPUIsLive == 1 && PlayerCPUPTR, fan = FANIsLive == 1 && PlayerFANPTR;
    const bool inPlay = heroes_ < 2 ? cpu : (cpu && fan) || (cpu && FANIsLive != 1) || (fan && CPUIsLive != 1);
    leg_->heroesInPlay = leg_->heroesInPlay && inPlay;
    count(frame);
    wordsFromHere();
    if (quitting_ || typeNext())
        return;
    // A leg that costs more lives than it may is given up, to be tried again from the save; so is
    // one that has left the heroes their last life (a save made after it would hold only that).
    const bool tooDear =
        livesItMayCost_ >= 0 && hasSave() && (leg_->livesLost > livesItMayCost_ || (leg_->livesLost > 0 && lives_ <= 1));
    if (frame > legFrames_ || tooDear || (arrivalOnly_ && frame >= kArrivalFrames)) {
        leg_->outOfTime = frame > legFrames_;
        leg_->givenUp = tooDear;
        // The quit prompt, answered YES.
        for (HeroPilot& p : pilots_)
            p.releaseAll();
        quitting_ = true;
        clock_.tap(kEsc, 20, 30);
        clock_.tap(kEnter, 300, 30);
        return;
    }
    // A scene's talk turns its pages at a press of Enter.
    if (talkWaits(pilots_) && frame % kPageFrames == 0)
        clock_.tap(kEnter, 0, 30);
    pilotJoined();
    // The heroes are kept unhurt by the cheat word, typed again whenever its time has run out;
    // not in a leg played without the words, nor while they are meant to lose their lives. A
    // fighter that calls the thunder down types the words itself, in its own time.
    bool unshielded = !words_;
    for (const HeroPilot& p : pilots_)
        unshielded = unshielded || (p.goal() && p.goal()->kind == Goal::LoseLives);
    const bool fighterTypes =
        std::any_of(pilots_.begin(), pilots_.end(), [](const HeroPilot& p) { return p.fighterTypesWords(); });
    // Not while a hero is hurt, down or in a scene's state (50 to 99); in a string of blows (100
    // on) it is, or a hero that strikes on and on stays unshielded.
    for (const HeroPilot& p : pilots_)
        if (const Player* h = p.hero(); !unshielded && h && !fighterTypes && shieldDue(p, *h) && !sceneHolds(*h) &&
                                         (h->CurState < 50 || h->CurState >= 100)) {
            typeCheat("SHIELDS");
            return;
        }
    // A boss is fought out quicker by a hero that never has to get its breath back: the energy
    // word cools it, at most every 300 frames.
    for (const HeroPilot& p : pilots_)
        if (const Player* h = p.hero(); words_ && h && !fighterTypes && p.goal() && p.goal()->kind == Goal::Boss &&
                                         h->Heat > 60 && frame >= coolAgainAt_) {
            coolAgainAt_ = frame + 300;
            typeCheat("VOLTS");
            return;
        }
    // Two heroes go through the goals together: the one a goal ahead waits by the other.
    if (pilots_.size() == 2) {
        HeroPilot& one = pilots_[0];
        HeroPilot& two = pilots_[1];
        one.partner(two.hero(), one.goalsDone() > two.goalsDone());
        two.partner(one.hero(), two.goalsDone() > one.goalsDone());
    }
    for (HeroPilot& p : pilots_)
        p.frame();
    trace(frame);
}

void GamePlayer::count(int frame)
{
    const int lives = livesInTheGame();
    if (frame > 1 && lives < lives_)
        leg_->livesLost += lives_ - lives;
    lives_ = lives;
    for (size_t n = 0; n < pilots_.size(); ++n) {
        const Player* h = pilots_[n].hero();
        if (!h) {
            energy_[n] = -1;
            continue;
        }
        // Counted from one frame to the next while the hero stays in play: a level-up's new level
        // object starts with the new level's bar filled, and a new life's bar fills again, both
        // counted as given.
        if (frame > 1 && energy_[n] >= 0) {
            leg_->energyTaken += std::max(0, energy_[n] - h->Energy);
            leg_->energyGiven += std::max(0, h->Energy - energy_[n]);
        }
        energy_[n] = h->Energy;
        leg_->levels[h->heroIndex() - 1] = h->Level;
    }
    countGems(frame);
}

void GamePlayer::countGems(int frame)
{
    // The gems a gem gives by its value (5 is the shower, whose own gems are counted).
    constexpr int kWorth[6] = {1, 2, 3, 0, 4, 0};
    const auto worth = [&kWorth](const Gem& g) { return g.Value >= 0 && g.Value < 6 ? kWorth[g.Value] : 0; };
    if (frame == 1)
        gemsSeen_.clear();
    std::vector<std::pair<const void*, int>> seen;
    forEachItem([&](const ItemBase& item) {
        const auto* g = dynamic_cast<const Gem*>(&item);
        if (!g)
            return;
        const auto was = std::find_if(gemsSeen_.begin(), gemsSeen_.end(), [g](const auto& s) { return s.first == g; });
        const auto freedFrom = [](int state) { return state == 12 || state == 13 || state == 16; };
        if (was == gemsSeen_.end() || (freedFrom(was->second) && !freedFrom(g->CurState)))
            leg_->gemsGiven += worth(*g);
        seen.emplace_back(g, g->CurState);
    });
    gemsSeen_ = std::move(seen);
    // A level-up starts the count again from none: only a rise is a gem got.
    for (size_t n = 0; n < pilots_.size(); ++n) {
        const Player* h = pilots_[n].hero();
        if (h && frame > 1 && gems_[n] >= 0)
            leg_->gemsTaken += std::max(0, h->Gems - gems_[n]);
        gems_[n] = h ? h->Gems : -1;
    }
}

bool GamePlayer::hasSave() const { return fromSave_ || savedPlayers_ > 0; }

bool GamePlayer::grownTo(int level) const
{
    const auto inPlay = [](const HeroPilot& p) { return p.hero() != nullptr; };
    return std::any_of(pilots_.begin(), pilots_.end(), inPlay) &&
           std::all_of(pilots_.begin(), pilots_.end(), [level](const HeroPilot& p) { return !p.hero() || p.hero()->Level >= level; });
}

std::string legName(const LegRecord& r)
{
    if (r.notNeeded)
        return r.name + " (not needed)";
    if (r.givenUp)
        return r.name + " (given up)";
    return r.lostAndLoadedAgain ? r.name + " (a game lost)" : r.givenUpAndLoadedAgain ? r.name + " (a game quit)" : r.name;
}

RunPlayed playRun(GamePlayer& player, const std::vector<std::vector<LegPlan>>& plans, int legFrames, int loadsAgain,
                  int triesAgain)
{
    RunPlayed run;
    run.whole = !plans.empty();
    for (size_t n = 0; n < plans.size(); ++n) {
        const bool last = n + 1 == plans.size();
        std::vector<LegRecord>& asPlayed = run.plans.emplace_back();
        // The plan from its leg `from` on, each leg's record kept as it was last played; a leg
        // that saves the game is where a game lost after it is played on from.
        size_t savedAt = 0;
        // The tries and loads since the save last made.
        size_t triedFrom = 0;
        int triesHere = 0, loadsHere = 0;
        const auto playFrom = [&](size_t from, bool reload) {
            if (n > 0 || reload)
                player.startFromSave();
            std::vector<LegPlan> rest(plans[n].begin() + static_cast<std::ptrdiff_t>(from), plans[n].end());
            if (reload && !rest.empty() && !rest.front().goals.empty()) {
                Leg& first = rest.front().goals;
                const int loads = run.loadedAgain + run.triedAgain;
                first.insert(first.begin(), waitStanding(kBreathBeforeTryingAgain * loads, "a breath before trying again"));
            }
            // Out of tries, the leg is played on whatever it costs.
            if (triesHere >= triesAgain)
                for (LegPlan& l : rest)
                    l.livesItMayCost = -1;
            std::vector<LegRecord> played = player.play(rest, legFrames);
            asPlayed.resize(from);
            for (size_t k = 0; k < played.size(); ++k) {
                asPlayed.push_back(played[k]);
                if (played[k].handedTo == loadSaveZone)
                    savedAt = from + k + 1;
            }
            return played;
        };
        std::vector<LegRecord> played = playFrom(0, false);
        // Lost where the plan was not meant to lose, or quit at a leg given up: loaded again from
        // the title.
        for (;;) {
            if (savedAt != triedFrom) {
                triedFrom = savedAt;
                triesHere = loadsHere = 0;
            }
            const bool lost = MainProcessPTR == gameOver && loadsHere < loadsAgain;
            const bool givenUp = !played.empty() && played.back().givenUp;
            if (!last || !player.hasSave() || !(lost || givenUp))
                break;
            for (LegRecord& leg : played)
                (givenUp ? leg.givenUpAndLoadedAgain : leg.lostAndLoadedAgain) = true;
            run.legs.insert(run.legs.end(), played.begin(), played.end());
            ++(givenUp ? run.triedAgain : run.loadedAgain);
            ++(givenUp ? triesHere : loadsHere);
            played = playFrom(savedAt, true);
        }
        run.legs.insert(run.legs.end(), played.begin(), played.end());
        run.whole = run.whole && asPlayed.size() == plans[n].size() && (last != (MainProcessPTR == gameOver));
        if (asPlayed.size() != plans[n].size())
            break;
    }
    return run;
}

bool talkWaits(const std::vector<HeroPilot>& pilots)
{
    return std::any_of(pilots.begin(), pilots.end(),
                       [](const HeroPilot& p) { return p.hero() && p.heldByAScene(*p.hero()); });
}

std::string legTable(const std::vector<LegRecord>& legs)
{
    std::string table =
        "| leg | frames | lives lost | energy taken | energy given | hero 1 level | hero 2 level | words | gems taken/given |\n"
        "|---|---:|---:|---:|---:|---:|---:|---|---:|\n";
    char row[256];
    for (const LegRecord& r : legs) {
        if (r.notNeeded)
            continue;
        const auto level = [](int l) { return l == 0 ? std::string("-") : std::to_string(l); };
        const std::string words = !r.words ? "no" : r.wordsFrom.empty() ? "yes" : "from " + r.wordsFrom;
        std::snprintf(row, sizeof row, "| %s | %d | %d | %d | %d | %s | %s | %s | %d/%d |\n", legName(r).c_str(), r.frames,
                      r.livesLost, r.energyTaken, r.energyGiven, level(r.levels[0]).c_str(), level(r.levels[1]).c_str(),
                      words.c_str(), r.gemsTaken, r.gemsGiven);
        table += row;
    }
    return table;
}

void GamePlayer::traceBlows(int frame) const
{
    // Foes nearer than this on each axis are named beside the blow.
    constexpr int kCloseX = 90, kCloseY = 40;
    for (const HeroPilot& pilot : pilots_) {
        const Player* h = pilot.hero();
        if (!h)
            continue;
        Blow& b = blows_[h->heroIndex() - 1];
        // A leg's first frames count from the energy the hero comes in with.
        if (frame <= 1)
            b = {h->Energy, 0, {}};
        else if (h->Energy < b.energy) {
            if (b.lost == 0) {
                char line[256];
                std::snprintf(line, sizeof line, "%s frame %d: hero %d loses energy at %d,%d state %d energy %d, goal %s;",
                              leg_->name.c_str(), frame, h->heroIndex(), h->X, h->Y, h->CurState, b.energy,
                              pilot.goal() ? pilot.goal()->what : "-");
                b.before = line;
                for (ActorProcesslist* list : {&EnemyList, &Enemy2List})
                    for (const Realactor* e = list->head; e; e = e->next)
                        if (std::abs(e->X - h->X) < kCloseX && std::abs(e->Y - h->Y) < kCloseY) {
                            // The time in its state tells how far a foe's blow has wound up.
                            std::snprintf(line, sizeof line, " %s %+d,%+d state %d at %d hit points %d", typeid(*e).name(),
                                          e->X - h->X, e->Y - h->Y, e->CurState, e->StateTime, e->HP);
                            b.before += line;
                        }
                // What flies near (missiles, thrown things) and the partner: a blow may be either's.
                for (const Effectactor* e = EffectList.head; e; e = e->next)
                    if (std::abs(e->X - h->X) < kCloseX && std::abs(e->Y - h->Y) < kCloseY) {
                        std::snprintf(line, sizeof line, " %s %+d,%+d", typeid(*e).name(), e->X - h->X, e->Y - h->Y);
                        b.before += line;
                    }
                for (const HeroPilot& other : pilots_)
                    if (const Player* o = other.hero(); o && o != h) {
                        std::snprintf(line, sizeof line, " partner %+d,%+d state %d", o->X - h->X, o->Y - h->Y, o->CurState);
                        b.before += line;
                    }
            }
            b.lost += b.energy - h->Energy;
        } else if (b.lost > 0) {
            std::fprintf(stderr, "%s lost %d\n", b.before.c_str(), b.lost);
            b.lost = 0;
        }
        b.energy = h->Energy;
    }
}

void GamePlayer::trace(int frame) const
{
    static const bool on = std::getenv("ZINDLE_PLAYER_TRACE") != nullptr;
    if (on)
        traceBlows(frame);
    if (!on || frame % 30 != 0)
        return;
    for (const HeroPilot& pilot : pilots_) {
        const Player* h = pilot.hero();
        if (!h)
            continue;
        std::fprintf(stderr, "%s frame %d: hero %d (%s) at %d,%d z %d floor %d state %d energy %d lives %d gems %d god %d blink %d, view %d,%d, goal %s\n",
                     leg_->name.c_str(), frame, h->heroIndex(), typeid(*h).name(), h->X, h->Y, h->Z, h->FloorHeight, h->CurState, h->Energy,
                     int(*h->constants().lives), h->Gems, h->GodTime, h->BlinkTime, ViewX, ViewY, pilot.goal() ? pilot.goal()->what : "-");
        if (frame % 300 == 0)
            for (ActorProcesslist* list : {&EnemyList, &Enemy2List})
                for (const Realactor* e = list->head; e; e = e->next)
                    std::fprintf(stderr, "  enemy %s at %d,%d z %d floor %d state %d hit points %d energy %d\n",
                                 typeid(*e).name(), e->X, e->Y, e->Z, e->FloorHeight, e->CurState, e->HP, e->Energy);
        if (frame % 300 == 0)
            forEachItem([](const ItemBase& item) {
                std::fprintf(stderr, "  item %s at %d,%d state %d\n", typeid(item).name(), item.X, item.Y, item.CurState);
            });
        if (const Realactor* e = pilot.fought())
            std::fprintf(stderr, "  fights %s at %d,%d floor %d state %d hit points %d\n", typeid(*e).name(), e->X, e->Y,
                         e->FloorHeight, e->CurState, e->HP);
    }
}

void GamePlayer::typeCheat(const char* word)
{
    if (leg_ && leg_->wordsTypedAt == 0)
        leg_->wordsTypedAt = leg_->frames;
    for (HeroPilot& p : pilots_)
        p.releaseAll();
    typing_ = {kF12};
    for (const char* c = word; *c; ++c)
        typing_.push_back(kLetters[*c - 'A']);
    typing_.push_back(kF12);
    std::reverse(typing_.begin(), typing_.end());
    typeNext();
}

bool GamePlayer::typeNext()
{
    if (down_) {
        clock_.release(down_);
        down_ = 0;
    }
    if (typing_.empty())
        return false;
    down_ = typing_.back();
    typing_.pop_back();
    clock_.press(down_);
    return true;
}

bool GamePlayer::answerBetweenLegs(ScreenState s)
{
    if (s != loadSaveZone && s != initSaveZone && s != playSaveZone && s != deleteSaveZone && s != loadWarp &&
        s != initWarp && s != playWarp)
        return false;
    between_.push_back(s);
    if (s == loadWarp)
        warpLookedRound_ = false;
    if (s == playSaveZone) {
        // The game is saved in the set of the heroes live in it: one of two heroes, its partner
        // out of the game for good, saves a one-player game.
        savedPlayers_ = (CPUIsLive == 1) + (FANIsLive == 1);
        // After the zone's fade-in: Enter on the first slot opens the name entry, or on the
        // game saved before, the overwrite prompt, answered YES, which opens the entry with the
        // slot's name; three letters (none once the name is full) and Enter write the slot; up
        // from the first row to EXIT, and Enter.
        int at = 2500;
        clock_.tap(kEnter, at);
        if (SaveSlot && SaveSlot[0].used()) {
            clock_.tap(kLeft, at += 400);
            clock_.tap(kEnter, at += 400);
        } else {
            for (const char c : {'K', 'E', 'Y'})
                clock_.tap(kLetters[c - 'A'], at += 400);
        }
        clock_.tap(kEnter, at += 400);
        clock_.tap(kUp, at += 400);
        clock_.tap(kEnter, at += 400);
    }
    return true;
}

void GamePlayer::answerWhileOutOfPlay()
{
    // The scene takes a key only once its bomb has landed; Enter is pressed again until it ends.
    if (MainProcessPTR == gameOver && !clock_.typing())
        clock_.tap(kEnter, 250);
    if (MainProcessPTR == playWarp && !clock_.typing())
        answerWarpMap();
    // The credits' and the read-me's pages each wait for Enter.
    if ((MainProcessPTR == creditScreen || MainProcessPTR == showReadMe) && !clock_.typing())
        clock_.tap(kEnter, kPageMs);
}

void GamePlayer::answerWarpMap()
{
    // The map's positions, 1 to 6, start these stages.
    constexpr std::pair<int, int> kStageOfPosition[] = {{1, 3}, {2, 4}, {3, 6}, {4, 7}, {5, 10}, {6, 12}};
    int target = 0;
    for (const auto& [position, index] : kStageOfPosition)
        if (index == nextIndex_)
            target = position;
    // The cursor takes a key only once the view has scrolled to it.
    const WARPSTAGE& at = WarpStage[static_cast<int>(WarpPosition)];
    if (target == 0 || std::abs(ViewX - at.ViewPosX) > 1 || std::abs(ViewY - at.ViewPosY) > 1)
        return;
    const HeroKeys keys = boundKeys(pilots_.front().heroIndex());
    const std::pair<uint8_t, WarpKeys> moves[] = {{keys.up, {true, false, false, false}},
                                                  {keys.down, {false, true, false, false}},
                                                  {keys.left, {false, false, true, false}},
                                                  {keys.right, {false, false, false, true}}};
    // A map that opens on the stage wanted is looked round first: a step to a neighbour along an
    // open path (tapped again until the map takes it, not during its fade-in), and back.
    warpLookedRound_ = warpLookedRound_ || WarpPosition != target;
    if (!warpLookedRound_)
        for (const auto& [key, pressed] : moves)
            if (warpPath(target, pressed).to != 0) {
                clock_.tap(key, 0);
                return;
            }
    if (WarpPosition == target) {
        clock_.tap(kEnter, 0);
        return;
    }
    // The first key of the shortest way along the map's open paths.
    std::vector<uint8_t> first(7, 0);
    std::vector<int> open = {WarpPosition};
    first[static_cast<size_t>(WarpPosition)] = 1;
    for (size_t i = 0; i < open.size(); ++i)
        for (const auto& [key, pressed] : moves) {
            const int to = warpPath(open[i], pressed).to;
            if (to == 0 || first[static_cast<size_t>(to)] != 0)
                continue;
            first[static_cast<size_t>(to)] = open[i] == WarpPosition ? key : first[static_cast<size_t>(open[i])];
            open.push_back(to);
        }
    if (target != WarpPosition && first[static_cast<size_t>(target)] > 1)
        clock_.tap(first[static_cast<size_t>(target)], 0);
}

void GamePlayer::wordsFromHere()
{
    if (words_ || !legWords_)
        return;
    // Nor while a scene holds a hero: a word typed while it walks a hero to its mark (a walk the
    // hero's state does not show) left the scene waiting for it for good.
    for (const HeroPilot& p : pilots_)
        if (const Player* h = p.hero(); h && (p.goalsDone() < wordsFrom_ || p.heldByAScene(*h)))
            return;
    words_ = true;
    wordsToPilots();
}

void GamePlayer::wordsToPilots()
{
    for (HeroPilot& p : pilots_) {
        p.typesWords(words_);
        p.turnsForGems(legForGems_ && words_);
    }
}

void GamePlayer::pilotJoined()
{
    for (int h = 1; h <= 2 && goals_ && !pilots_.empty(); ++h) {
        const bool piloted = std::any_of(pilots_.begin(), pilots_.end(),
                                         [h](const HeroPilot& p) { return p.heroIndex() == h; });
        if (piloted || (h == 1 ? CPUIsLive : FANIsLive) != 1)
            continue;
        const size_t at = pilots_.front().goalIndex();
        pilots_.emplace_back(clock_, h);
        pilots_.back().beginAt(*goals_, at);
        wordsToPilots();
        for (HeroPilot& p : pilots_)
            p.keepNearPartner();
        heroes_ = 2;
    }
}

char GamePlayer::playOn(char r)
{
    const auto screen = [](ScreenState s) {
        return s == loadTitle || std::find(ProcessPTR, ProcessPTR + ProcessStateCount, s) != ProcessPTR + ProcessStateCount;
    };
    afterPlay_ = true;
    while (r == 1 && MainProcessPTR && !screen(MainProcessPTR)) {
        const ScreenState s = MainProcessPTR;
        leg_->after.push_back(s);
        r = s();
    }
    afterPlay_ = false;
    leg_->programEnded = r == 0;
    return r;
}

// Whether the shield word is due for that hero: once its time has run out; with two heroes in a
// guarded boss fight a little before, since the frames between the end and the word typed again are
// the ones a boss strikes a worn-down hero in.
bool GamePlayer::shieldDue(const HeroPilot& p, const Player& h) const
{
    constexpr int kBossShieldMargin = 90;
    const bool boss = heroes_ == 2 && p.goal() && p.goal()->kind == Goal::Boss && p.goal()->guarded;
    return h.GodTime == 0 || (boss && h.GodTime < kBossShieldMargin);
}

}  // namespace autoplayer
