#include "tests/player/hero_pilot.h"

#include <algorithm>
#include <cstdlib>

#include "engine/actors/process_lists.h"
#include "engine/input/keyboard.h"
#include "engine/video/screen.h"
#include "enemies/enemy_info.h"
#include "heroes/hero_states.h"
#include "heroes/items/item_select_screen.h"
#include "heroes/player.h"
#include "objects/keys/key_items.h"
#include "objects/terrain/elevators.h"

namespace autoplayer {

namespace {

// Frames a Fight goal waits with no enemy in reach before it counts the fight won.
constexpr int kQuietFrames = 90;
// Frames without a move before a walk tries a jump.
constexpr int kStuckFrames = 40;
// The hero's state while it holds an enemy.
constexpr char kCatch = 41;
// Frames a hero walks back into the picture to draw out a foe standing off beyond its edge.
constexpr int kLureFrames = 60;

// Whether the hero's key ring holds key `code`.
bool holdsKey(const Player* h, int code)
{
    const ItemNode* start = h && h->ItemScreen ? h->ItemScreen->CurKey : nullptr;
    const ItemNode* n = start;
    do {
        if (!n)
            return false;
        if (n->Code == code)
            return true;
        n = n->next;
    } while (n != start);
    return false;
}

}  // namespace

HeroKeys boundKeys(int hero)
{
    if (hero == 2)
        return {P2UpKey, P2DownKey, P2LeftKey, P2RightKey, P2AttackKey, P2JumpKey};
    return {P1UpKey, P1DownKey, P1LeftKey, P1RightKey, P1AttackKey, P1JumpKey};
}

uint8_t itemKey(int hero) { return hero == 2 ? P2ItemKey : P1ItemKey; }

bool sceneHolds(const Player& hero)
{
    const HeroStateFunc stand = hero.constants().table[1];
    return hero.heroIndex() == 2 ? stand == FAN_StandEvent || stand == FAN_StandEvent2
                                 : stand == CPU_StandEvent || stand == CPU_StandEvent2;
}

Player* HeroPilot::hero() const
{
    Player* p = hero_ == 2 ? static_cast<Player*>(PlayerFANPTR) : static_cast<Player*>(PlayerCPUPTR);
    const char live = hero_ == 2 ? FANIsLive : CPUIsLive;
    return live == 1 ? p : nullptr;
}

void HeroPilot::begin(const Leg& leg)
{
    releaseAll();
    leg_ = leg;
    at_ = 0;
    quiet_ = 0;
    sawScene_ = false;
    still_ = 0;
    barWait_ = 0;
    keyUsed_ = false;
    boarding_ = false;
    partnerHeld_ = false;
    lure_ = 0;
}

void HeroPilot::next(const char* why)
{
    const Player* p = hero();
    log_ += "frame " + std::to_string(frames_) + ": " + leg_[at_].what + " " + why;
    if (p)
        log_ += " at " + std::to_string(p->X) + "," + std::to_string(p->Y) + " z " + std::to_string(p->Z);
    log_ += "\n";
    ++at_;
    quiet_ = 0;
    sawScene_ = false;
    still_ = 0;
    boarding_ = false;
    partnerHeld_ = false;
    lure_ = 0;
}

void HeroPilot::frame()
{
    ++frames_;
    for (uint8_t k : tapped_)
        clock_.release(k);
    tapped_.clear();
    fought_ = nullptr;
    Player* p = hero();
    if (!p) {
        releaseAll();
        return;
    }
    keys_ = boundKeys(hero_);
    if (sceneHolds(*p)) {
        // A scene that takes the heroes over on the walk that leads to it has brought them
        // where the walk led.
        if (goal() && goal()->kind == Goal::Walk && at_ + 1 < leg_.size() && leg_[at_ + 1].kind == Goal::Scene)
            next("taken over by a scene");
        sawScene_ = true;
        releaseAll();
        return;
    }
    const Goal* g = goal();
    if (g && p->CurState == kCatch) {
        // Holding an enemy: knee strikes until it is thrown or falls.
        if (frames_ % 6 == 0)
            tapKey(keys_.attack);
        return;
    }
    if (!g) {
        releaseAll();
        return;
    }
    if (g->kind == Goal::Beat) {
        const ENEMYINFO* a = enemyInfoSlot(g->x);
        const ENEMYINFO* b = enemyInfoSlot(g->y);
        const Realactor* e = a && a->alive && a->actor ? a->actor : b && b->alive && b->actor ? b->actor : nullptr;
        if (!e) {
            next("beaten");
            return;
        }
        // Whatever else stands in the way on the hero's floor is fought first.
        fought_ = foe(*p, 48);
        if (!fought_ && std::abs(e->FloorHeight - p->FloorHeight) <= 16)
            fought_ = e;
        if (fought_)
            strike(*p, *fought_);
        else
            steer(*p, e->X, e->Y, 2);
        return;
    }
    if (g->kind == Goal::Pick) {
        if (!pickUp(*p, *g))
            next("taken");
        return;
    }
    if (g->kind == Goal::UseKey) {
        // The partner without the key stands by until the key is used.
        if (!keyUsed_ && !holdsKey(p, g->x)) {
            const Player* partner = hero_ == 2 ? static_cast<Player*>(PlayerCPUPTR) : PlayerFANPTR;
            const bool partnerHolds = holdsKey(partner, g->x);
            if (partnerHolds || partnerHeld_) {
                releaseAll();
                if (!partnerHolds)
                    next("used by the partner");
                partnerHeld_ = partnerHolds;
                return;
            }
        }
        useKeyByBar(*p, g->x);
        return;
    }
    if (g->kind == Goal::Ride) {
        rideLift(*p, *g);
        return;
    }
    if (g->kind == Goal::Scene && sawScene_) {
        next("over");
        return;
    }
    // A fight, or the wait for a scene, beats every enemy in reach; on a walk only one that
    // holds the hero up is fought.
    const bool fighting = g->kind == Goal::Fight || g->kind == Goal::Scene || g->kind == Goal::FightOut ||
                          g->kind == Goal::Hunt || g->kind == Goal::Waves;
    const bool holding = g->kind == Goal::FightOut && g->near > 0;
    const int reach = holding ? 60 : fighting ? 320 : still_ >= kStuckFrames / 2 ? 48 : 0;
    fought_ = reach > 0 ? foe(*p, reach) : nullptr;
    if (!fought_ && g->kind == Goal::Hunt && enemyInView(*p))
        quiet_ = 0;
    if (const Realactor* e = fought_) {
        quiet_ = 0;
        strike(*p, *e);
        return;
    }
    if (fighting) {
        releaseAll();
        if ((g->kind == Goal::Fight || g->kind == Goal::Hunt) && ++quiet_ >= kQuietFrames)
            next("won");
        else if (g->kind == Goal::Waves && ++quiet_ >= g->code)
            next("won");
        else if ((g->kind == Goal::Scene || holding) && g->near > 0)
            steer(*p, g->x, g->y, g->near);
        return;
    }
    if (!steer(*p, g->x, g->y, g->near)) {
        if (g->kind == Goal::Walk)
            next("reached");
        // In a gate's doorway the gate takes the heroes in: stand still.
    }
}

bool HeroPilot::steer(const Player& p, int x, int y, int near)
{
    const bool right = p.X < x - near, left = p.X > x + near;
    const bool down = p.Y < y - near, up = p.Y > y + near;
    hold(keys_.right, right);
    hold(keys_.left, left);
    hold(keys_.down, down);
    hold(keys_.up, up);
    if (!(right || left || up || down)) {
        still_ = 0;
        return false;
    }
    // Walking into a step a hero cannot walk up, or held by an enemy: no nearer for a while,
    // it jumps.
    const int distance = std::abs(x - p.X) + std::abs(y - p.Y);
    if (x != goalX_ || y != goalY_ || distance < best_ - 3) {
        goalX_ = x;
        goalY_ = y;
        best_ = distance;
        still_ = 0;
    } else if (++still_ % kStuckFrames == 0) {
        tapKey(keys_.jump);
    }
    return true;
}

Realactor* HeroPilot::foe(const Player& p, int reach) const
{
    Realactor* best = nullptr;
    int bestDistance = 0;
    for (ActorProcesslist* list : {&EnemyList, &Enemy2List})
        for (Realactor* e = list->head; e; e = e->next) {
            if (!(e->Attribute & 1) || e->Energy < 0)
                continue;
            const int dx = std::abs(e->X - p.X), dy = std::abs(e->Y - p.Y);
            // Only what stands on the hero's floor, in or just beside the picture.
            if (dx > reach || dy > reach / 2 || std::abs(e->FloorHeight - p.FloorHeight) > floorSlack() || e->X < ViewX - 64 ||
                e->X >= ViewX + 320 + 64)
                continue;
            const int distance = dx + 2 * dy;
            if (!best || distance < bestDistance) {
                best = e;
                bestDistance = distance;
            }
        }
    return best;
}

int HeroPilot::floorSlack() const
{
    // A hunt follows what stands on the hero's floor up or down the first steps of its ramps.
    return goal() && goal()->kind == Goal::Hunt ? 16 : 6;
}

bool HeroPilot::enemyInView(const Player& p) const
{
    for (ActorProcesslist* list : {&EnemyList, &Enemy2List})
        for (const Realactor* e = list->head; e; e = e->next)
            if (e->HP > 0 && std::abs(e->FloorHeight - p.FloorHeight) <= floorSlack() && e->X >= ViewX - 64 &&
                e->X < ViewX + 320 + 64)
                return true;
    return false;
}

void HeroPilot::strike(const Player& p, const Realactor& e)
{
    // Stand beside it on its depth row, facing it, and strike.
    const int side = p.X < e.X ? -1 : 1;
    const int dx = std::abs(e.X - p.X);
    const bool inLine = std::abs(e.Y - p.Y) <= 3;
    if (inLine && dx >= 12 && dx <= 30) {
        hold(keys_.left, false);
        hold(keys_.right, false);
        hold(keys_.up, false);
        hold(keys_.down, false);
        const bool facing = (side < 0) == (p.Flip == 0);
        if (!facing)
            tapKey(side < 0 ? keys_.right : keys_.left);
        else if (frames_ % 6 == 0)
            tapKey(keys_.attack);
        return;
    }
    // A foe that keeps its distance beyond the edge the picture holds the hero to (a view held
    // still) is drawn out: the hero walks back into the picture and turns on it when it follows.
    const int standX = e.X + side * 22;
    if (lure_ == 0 && still_ >= kStuckFrames && (standX < ViewX + 30 || standX > ViewX + 290))
        lure_ = kLureFrames;
    if (lure_ > 0) {
        --lure_;
        steer(p, ViewX + 160, e.Y, 2);
        return;
    }
    steer(p, standX, e.Y, 2);
    // Held off at arm's length (a guard that pushes back) in a fight that must be won: strike from
    // there, which jumps now and then as the walk does when it gets no nearer.
    const Goal* g = goal();
    const bool mustWin = g && (g->kind == Goal::Hunt || g->kind == Goal::Beat || g->kind == Goal::FightOut);
    if (mustWin && still_ >= kStuckFrames / 2 && dx <= 48 && std::abs(e.Y - p.Y) <= 6 && frames_ % 6 == 0)
        tapKey(keys_.attack);
}

void HeroPilot::useKeyByBar(const Player& p, int code)
{
    // The bar's entry that switches it to the key ring.
    constexpr char kKeyRing = 30;
    // Frames a turn of the ring or the bar's rise takes before it heeds the next press.
    constexpr int kBarFrames = 14;
    hold(keys_.left, false);
    hold(keys_.right, false);
    hold(keys_.up, false);
    hold(keys_.down, false);
    if (barWait_ > 0) {
        --barWait_;
        return;
    }
    const char ring = *p.constants().itemFlag;
    const ItemSelectScreen* bar = p.ItemScreen;
    if (keyUsed_) {
        // The use plays out while the bar sinks away, and the hero stands still till it is gone.
        if (ring == 0 && p.CurState == 1) {
            keyUsed_ = false;
            next("used");
        }
        return;
    }
    barWait_ = kBarFrames;
    if (ring == 0) {
        tapKey(itemKey(hero_));
    } else if (ring == 1) {
        tapKey(bar->CurItem && bar->CurItem->Code == kKeyRing ? keys_.attack : keys_.jump);
    } else if (!bar->CurKey || bar->CurKey->Code != code) {
        tapKey(keys_.jump);
    } else {
        tapKey(keys_.attack);
        keyUsed_ = true;
    }
}

bool HeroPilot::pickUp(const Player& p, const Goal& g)
{
    bool lies = false;
    for (const Itemactor* a = ItemList.head; a && !lies; a = a->next)
        lies = std::abs(a->X - g.x) <= 8 && std::abs(a->Y - g.y) <= 8;
    if (!lies) {
        // A key disk on its way down to that spot is waited for there.
        for (const Effectactor* a = EffectList.head; a; a = a->next)
            if (const auto* place = dynamic_cast<const KeyPlace*>(a);
                place && place->Trigger == 1 && std::abs(place->X - g.x) <= 8 && std::abs(place->Y + 11 - g.y) <= 8) {
                steer(p, g.x - 18, g.y, g.near);
                return true;
            }
        return false;
    }
    // A hero takes what lies just ahead of it with a strike.
    if (steer(p, g.x - 18, g.y, g.near))
        return true;
    if (p.Flip != 0)
        tapKey(keys_.right);
    else if (frames_ % 6 == 0)
        tapKey(keys_.attack);
    return true;
}

void HeroPilot::hold(uint8_t key, bool down)
{
    const auto it = std::find(held_.begin(), held_.end(), key);
    if (down && it == held_.end()) {
        held_.push_back(key);
        clock_.press(key);
    } else if (!down && it != held_.end()) {
        held_.erase(it);
        clock_.release(key);
    }
}

void HeroPilot::tapKey(uint8_t key)
{
    if (std::find(held_.begin(), held_.end(), key) != held_.end() ||
        std::find(tapped_.begin(), tapped_.end(), key) != tapped_.end())
        return;
    clock_.press(key);
    tapped_.push_back(key);
}

void HeroPilot::releaseAll()
{
    for (uint8_t k : held_)
        clock_.release(k);
    held_.clear();
    for (uint8_t k : tapped_)
        clock_.release(k);
    tapped_.clear();
}

void HeroPilot::rideLift(const Player& p, const Goal& g)
{
    if (p.InAir == 0 && p.Z == g.floor && std::abs(p.X - g.toX) <= 12) {
        releaseAll();
        next("ridden");
        return;
    }
    if (!boarding_) {
        if (steer(p, g.x, g.y, g.near))
            return;
        // Beside the lift: on as it comes down to meet the hero's floor.
        for (const Effectactor* a = EffectList.head; a; a = a->next)
            if (const auto* lift = dynamic_cast<const Elevator*>(a);
                lift && lift->X == g.code && lift->step < 0 && lift->height - lift->heightA <= 12)
                boarding_ = true;
        return;
    }
    hold(keys_.up, false);
    hold(keys_.down, false);
    hold(keys_.right, g.toX > p.X);
    hold(keys_.left, g.toX < p.X);
}

}  // namespace autoplayer
