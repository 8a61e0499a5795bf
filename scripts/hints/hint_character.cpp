/*
 * Runs a hit-triggered dialogue as a state machine that process() advances once per tick. A hit
 * only starts the reaction; while it plays, catchTalker() looks for a hero in the right spot and
 * freezes play, and endHit() then begins the pan or falls back to idle. From TalkStep 8 on, the
 * derived talk() decides which page comes next, and endTalk() undoes the freeze and resets the
 * steps.
 */
#include "scripts/hints/hint_character.h"

#include <cstdlib>

#include "engine/files/frames.h"
#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "engine/files/sprites.h"
#include "engine/maps/zmap.h"
#include "scripts/kit/script_heroes.h"
#include "scripts/kit/script_world.h"
#include "world/effects/talk_box.h"
#include "world/stage_state.h"

namespace {

constexpr char Idle = 2, HitReaction = 1;
// A hero holding an enemy in these states lets it go when it is brought back.
constexpr char HeroHolds = 41, HeroHoldsStriking = 38, EnemyLetGo = 30;

bool offView(const Player& h)
{
  // With ViewX at 550, an X from 550 to 869 is within the view; the last test is for a hero below
  // the bottom edge.
  return h.X < ViewX || h.X > ViewX + 319 || h.Y + BaseHeight - h.Z > ViewY + 200;
}

}  // namespace

HintCharacter::HintCharacter(int x, int y, char facing, char* heard, const HintLook& look)
    : Heard(heard), look(look)
{
  X = x;
  Y = y;
  Flip = facing;
  State = Idle;
  BodyHeight = 30;
  HalfWidth = 8;
  Depth = 8;
  FloorHeight = getZHeight(x, y);
  ShadowHeight = FloorHeight;
  HittableBy1 = HittableBy2 = 1;
}

void HintCharacter::setState(char state)
{
  State = state;
  Step = 0;
}

char HintCharacter::setAttacked(char, char, char)
{
  HittableBy1 = HittableBy2 = 0;
  HitTaken = 1;
  setState(HitReaction);
  playSound(4);
  return 0;
}

void HintCharacter::catchTalker()
{
  for (int n = 1; n <= 2; ++n) {
    const ScriptHero h = hero(n);
    if (!h.isLive()) continue;
    const Player& p = *h.object;
    // The band is open at both ends: with X at 500 and bandRight set, the hero must stand at 521
    // to 549.
    const bool band = look.bandRight ? X + 20 < p.X && p.X < X + 50 : X - 50 < p.X && p.X < X - 20;
    if (p.CurState == 1 && p.Z == FloorHeight && std::abs(p.Y - Y) < 10 && band) Talker = n;  // hero 2 wins ties
  }
  // With nobody caught TalkFlag stays 0, so process() searches again on each remaining tick of the
  // hit reaction.
  if (Talker == 0) return;
  TalkFlag = 1;
  char unused = 0;
  const FreezeOptions hold{.setStand = false, .wait = 0, .standEvent2 = true, .slot1Only = true, .evenIfOut = true};
  freezeLive({unused, unused}, hold);
  PauseFlag = 1;
}

void HintCharacter::endHit()
{
  if (TalkFlag != 0) {
    if (Player* p = hero(Talker).object) p->Flip = look.bandRight ? 1 : 0;
    CanScroll = 0;
    TalkStep = 7;
    FirstTime = *Heard;
    // showPageOf() waits for Done to be 1, so the first page needs this to appear.
    Done = 1;
    setState(look.waiting);
  } else {
    setState(Idle);
  }
}

void HintCharacter::pan()
{
  // The partner left behind is brought back beside the talker before the talk.
  const ScriptHero other = hero(3 - Talker);
  // 3 - Talker names the other hero: 2 for 1, and 1 for 2.
  if (other.isLive() && offView(*other.object)) {
    Player& p = *other.object;
    if ((p.CurState == HeroHolds || p.CurState == HeroHoldsStriking) && p.Partner != nullptr) {
      p.Partner->NextState = EnemyLetGo;
      p.Partner->Attribute = 1;
    }
    p.reEntrance();
  }
  if (panTo(look.viewX, look.viewY, {1, 1, 1}, &CanScroll, this)) TalkStep = 8;
}

bool HintCharacter::showPageOf(std::span<const HintPage> pages)
{
  if (Done != 1) return false;
  for (const HintPage& page : pages) {
    if (page.step != TalkStep) continue;
    // Zero only for a page marked keyOnlyFirstTime on a later hearing.
    const char waitKey = page.keyOnlyFirstTime && heardBefore() ? 0 : 1;
    EffectList.addActor(new TalkBox(page.x, look.sortKey, page.y, page.first, page.last, 5, &Done, waitKey));
    switch (page.speaker) {
      case HintSpeaker::Character: setState(3); pose(86); break;
      case HintSpeaker::Hero: setState(look.listening); pose(85); break;
      case HintSpeaker::CharacterOnly: setState(3); break;
      default: break;
    }
    // From here TalkStep names the next page, not the one on screen: while page 8 shows, it is
    // already 9.
    TalkStep += 1;
    return true;
  }
  return false;
}

void HintCharacter::pose(int state) const
{
  ::pose(Talker, static_cast<char>(state));
}

void HintCharacter::endTalk(bool standLive)
{
  if (standLive) {
    releaseLive({.scene = this});
  } else {
    releaseBoth({.setStand = false, .scene = this});
  }
  PauseFlag = 0;
  *Heard = 0;
  TalkFlag = 0;
  CanScroll = 1;
  TalkStep = 6;
  Talker = 0;
  setState(Idle);
}

char HintCharacter::process()
{
  if (HitTaken != 0) HittableBy1 = HittableBy2 = 0;  // the heroes' swings re-arm every target
  animate();
  // Counted before the talk, so that a state the talk enters shows its first frame next tick.
  Step += 1;
  if (State == HitReaction && TalkFlag == 0) catchTalker();
  if (TalkStep == 7) {
    pan();
  } else if (TalkStep >= 8) {
    talk();
  }
  // Step has already been advanced, so a hitTicks of 59 plays Steps 0 to 58 before the reaction
  // ends.
  if (State == HitReaction && Step >= look.hitTicks) {
    endHit();
  } else {
    endTimedState();
  }
  return 1;
}

void HintCharacter::show()
{
  // The low bit of Step makes the shadow alternate between sprites 247 and 248 from tick to tick.
  putSprite(Flip != 0 ? X - 17 : X - 13, Y - ShadowHeight - 3 + BaseHeight, 4, 247 + (Step & 1));
  if (Flip != 0) {
    showFlipEventFrame(X, Y - FloorHeight + BaseHeight, CurFrame);
  } else {
    showEventFrame(X, Y - FloorHeight + BaseHeight, CurFrame);
  }
}
