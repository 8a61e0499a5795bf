// Movement while items are at work: standing and walking with the inventory bar open, where the
// buttons turn, use and close the ring, and the variants that the skates and the jump shoes bind
// in place of the walk, the walk away, the run and the jump.
#include "heroes/items/item_select_screen.h"
#include "heroes/moves/ground_moves.h"
#include "heroes/moves/hero_moves.h"
#include "heroes/moves/jumps_falls.h"
#include "heroes/moves/move_tables.h"

namespace hero_moves {

namespace {

// A scene that puts the bar away by its flag alone leaves the bar's own step unrun, and only that
// step would have ended these states: without this the hero could walk but never attack, jump or
// open the bar again. The hero goes back to its stand as after a close, fillers taken back.
bool barTakenAway(Player& hero)
{
    if (*hero.constants().itemFlag != 0) return false;
    ItemSelectScreen& bar = *hero.ItemScreen;
    bar.deleteItemNOTHING();
    bar.deleteKeyNOTHING();
    bar.UseRequest = bar.CloseRequest = bar.NextRequest = bar.PrevRequest = 0;
    hero.ItemHoldCount = 0;
    hero.CurState = 1;
    hero.InAir = 0;
    hero.ActCount = 0;
    return true;
}

// The bar's requests from the buttons. True when the state's tick ends here: a close by holding
// jump, (standing) a close by the item button, or the bar taken away.
bool barRequests(Player& hero, bool standing)
{
    const HeroConstants& in = hero.constants();
    ItemSelectScreen& bar = *hero.ItemScreen;
    if (barTakenAway(hero)) return true;
    hero.Attribute = 1;
    if (standing) {
        hero.CurFrame = (hero.ActCount / moves(hero).standItemDiv) % moves(hero).standMod;
        hero.InAir = 0;
    }
    if (pressed(*in.jump)) bar.NextRequest = 1;
    if (held(*in.jump)) {
        hero.ItemHoldCount += 1;
        if (pressed(*in.attack)) {
            bar.PrevRequest = 1;
            hero.ItemHoldCount = 0;
        }
    } else {
        hero.ItemHoldCount = 0;
        if (pressed(*in.attack)) bar.UseRequest = 1;
    }
    if (hero.ItemHoldCount > 70) {
        bar.CloseRequest = 1;
        hero.ItemHoldCount = 0;
        return true;
    }
    if (pressed(*in.item)) {
        bar.CloseRequest = 1;
        hero.ItemHoldCount = 0;
        return standing;
    }
    return false;
}

void standItem(Player& hero)
{
    const HeroConstants& in = hero.constants();
    if (barRequests(hero, true)) return;
    if (hero.ActCount > 8 && static_cast<unsigned char>(hero.LastAction) < 99) hero.LastAction = 1;
    if (isDown(*in.up) || isDown(*in.down) || held(*in.right) || held(*in.left)) {
        hero.CurState = 76;
        hero.InAir = 0;
        hero.ActCount = 0;
        if (!isDown(*in.up) && !isDown(*in.down)) hero.Flip = held(*in.right) ? 0 : 1;
        return;
    }
    if (hero.GroundCheck != 0 && footingTest(hero)) {
        // Off the edge the bar goes away at once.
        *in.itemFlag = 0;
        return;
    }
    stepHeat(hero);
    hero.ActCount += 1;
}

void walkItem(Player& hero)
{
    const MoveConstants& k = moves(hero);
    if (barRequests(hero, false)) return;
    const Direction d = pickDirection(hero, true);
    if (!d.any()) {
        settle(hero, 75);
        return;
    }
    setWalkFacing(hero, d);
    hero.CurFrame = k.walkBase + hero.ActCount % k.walkMod;
    const WalkKind w = plainWalk(hero, false);
    if (groundStep(hero, d.x * w.speedX, d.y * w.speedY, w.speedY)) {
        *hero.constants().itemFlag = 0;
        return;
    }
    finishWalkTick(hero, w);
}

}  // namespace

}  // namespace hero_moves

using namespace hero_moves;

ZINDLE_BOTH_HEROES(StandItem, standItem(*this))
ZINDLE_BOTH_HEROES(WalkItem, walkItem(*this))
ZINDLE_BOTH_HEROES(WalkFast, walk(*this, fastWalk(*this, false)))
ZINDLE_BOTH_HEROES(WalkUpFast, walk(*this, fastWalk(*this, true)))
ZINDLE_BOTH_HEROES(RunFast, run(*this, {moves(*this).fastRunX, WalkSpeedY, 2, moves(*this).fastRunDustEvery}))
ZINDLE_BOTH_HEROES(JumpHigh, jump(*this, ActCPUJUMPHIGHZ, WalkSpeedY, false))
