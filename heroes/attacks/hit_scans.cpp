// The hero's scans: a blow is not a hit box of its own, the state calls a scan on the frame the
// blow lands in and the scan decides, target by target, whether the hot spot of the frame lies
// in its body. A target struck loses this hero's hittable flag until the next swing re-arms it,
// so a swing scanned on several frames strikes each target once.
#include <cstdlib>
#include "engine/system/hooks.h"

#include "engine/files/frames.h"
#include "engine/actors/process_lists.h"
#include "engine/audio/sound_effects.h"
#include "engine/maps/zmap.h"
#include "heroes/moves/hero_moves.h"
#include "world/effects/bursts.h"
#include "heroes/hero_hooks.h"

namespace {

// The reach of one scan: which part of the frame holds the fist, how far past it the blow
// reaches, and the height margin under a target's body that still counts.
struct ScanReach {
  int partFromEnd;  // 1 the last part, 2 the second-to-last
  int slack;
  int margin;
  // The stun bonus against an enemy in state 79 (8-bit power).
  void (*stunBonus)(char& power, char& kind);
};

char times(char power, int mul, int div) { return static_cast<char>(power * mul / div); }

void bonusScan(char& power, char& kind)
{
  if (kind == 42 || kind == 43) power = times(power, 5, 2), kind = 48;
  else if (kind == 41) power = times(power, 2, 1), kind = 48;
}
void bonusCPUScan2(char& power, char& kind)
{
  if (kind == 40) power = times(power, 2, 1);
  kind = 48;
}
void bonusFANScan2(char& power, char& kind)
{
  if (kind == 40 || kind == 41) power = times(power, 2, 1), kind = 48;
  else bonusScan(power, kind);
}

constexpr ScanReach Scan1 = {1, 18, 24, bonusScan};
constexpr ScanReach CPUScan2 = {2, 36, 24, bonusCPUScan2};
constexpr ScanReach FANScan2 = {2, 25, 22, bonusFANScan2};

char& hittableFlag(Realactor& target, const Player& hero) { return hero.heroIndex() == 1 ? target.HittableBy1 : target.HittableBy2; }
char& hittableFlag(Backactor& target, const Player& hero) { return hero.heroIndex() == 1 ? target.HittableBy1 : target.HittableBy2; }

// The hot spot of the blow, or false when the frame has no such part or lies outside the set.
bool hotSpot(const Player& hero, int partFromEnd, int& hx, int& hy)
{
  FRAMEHEADER* info = hero.heroIndex() == 1 ? Player1FrameInfo : Player2FrameInfo;
  FRAME2* parts = hero.heroIndex() == 1 ? Player1Frame : Player2Frame;
  if (info == nullptr || parts == nullptr || hero.CurFrame < 0 || hero.CurFrame >= frameCount(info)) return false;
  const FRAMEHEADER& f = info[hero.CurFrame];
  if (f.parts < partFromEnd) return false;
  const FRAME2& part = parts[f.first + f.parts - partFromEnd];
  hx = hero.Flip == 1 ? hero.X - part.dx + 4 : hero.X + part.dx - 4;
  hy = hero.Y + part.dy - hero.Z;
  return true;
}

// The point of a body (x, half width, feet row y - z, body height) the blow lands on: the outer
// point, else the base point; false when neither is inside or the height misses.
bool landsOn(int hx, int outer, int hy, int margin, int x, int hw, int top, int bodyHeight, int& p)
{
  if (!(top - bodyHeight - margin < hy && hy < top)) return false;
  for (int point : {outer, hx}) {
    if (x - hw < point && point < x + hw) {
      p = point;
      return true;
    }
  }
  return false;
}

bool inDepth(const Player& hero, const Realactor& t) { return std::abs(hero.Y - t.Y) < hero.HalfDepth + t.HalfDepth; }

char attackScan(Player& hero, const ScanReach& reach, char power, char kind)
{
  int hx = 0, hy = 0;
  if (!hotSpot(hero, reach.partFromEnd, hx, hy)) return 0;
  const int outer = hero.Flip == 1 ? hx - reach.slack : hx + reach.slack;
  const int row = hy + BaseHeight;
  char hit = 0;
  int p = 0;
  for (Realactor* t = EnemyList.head; t != nullptr; t = t->next) {
    if ((t->Attribute & 1) == 0 || hittableFlag(*t, hero) == 0 || !inDepth(hero, *t)) continue;
    if (!landsOn(hx, outer, hy, reach.margin, t->X, t->HalfWidth, t->Y - t->Z, t->BodyHeight, p)) continue;
    char pw = power, kd = kind;
    if (t->CurState == 79) reach.stunBonus(pw, kd);
    hero.createEffect(p, row, pw, kd);
    const char damage = t->setAttacked(pw, hero.Flip, kd);
    hero.createNumberEffect(p, row, static_cast<unsigned char>(damage));
    hero.Partner = t;
    t->Partner = &hero;
    hit = 1;
  }
  for (Backactor* b = BackList.head; b != nullptr; b = b->next) {
    char& flag = hittableFlag(*b, hero);
    if (flag == 0) continue;
    if (!(hero.Y - hero.HalfDepth - b->Depth < b->Y && b->Y < hero.Y + hero.HalfDepth)) continue;
    if (!landsOn(hx, outer, hy, reach.margin, b->X, b->HalfWidth, b->Y - b->FloorHeight, b->BodyHeight, p)) continue;
    flag = 0;
    b->setAttacked(power, kind, hero.Flip);
    hero.createEffect(p, row, power, kind);
    hit = 1;
  }
  Player* other = hero.partnerHero();
  if (other != nullptr && *other->constants().isLive != 0 && other->Attribute != 4 && hittableFlag(*other, hero) != 0 &&
      inDepth(hero, *other) && landsOn(hx, outer, hy, reach.margin, other->X, other->HalfWidth, other->Y - other->Z, other->BodyHeight, p)) {
    const char damage = other->setPlayerAttacked(power, hero.Flip, kind, hero.Level);
    hero.createNumberEffect(p, row, static_cast<unsigned char>(damage));
    hero.Partner = other;
    hit = 1;
  }
  return hit;
}

// A grab: the first enemy on EnemyList within the depth window and the reach of the near edge.
Realactor* grabTarget(const Player& hero, bool bothDepths, int reach)
{
  for (Realactor* t = EnemyList.head; t != nullptr; t = t->next) {
    const bool depth = bothDepths ? inDepth(hero, *t) : hero.Y - hero.HalfDepth < t->Y && t->Y < hero.Y + hero.HalfDepth;
    if (!depth || t->Attribute != 1 || std::abs(hero.Z - t->Z) > 6) continue;
    const int edge = hero.Flip == 1 ? t->X + t->HalfWidth : t->X - t->HalfWidth;
    if (hero.X - reach < edge && edge < hero.X + reach) return t;
  }
  return nullptr;
}

void retarget(Realactor* hero)
{
  for (ActorProcesslist* list : {&EnemyList, &Enemy2List})
    for (Realactor* t = list->head; t != nullptr; t = t->next) t->Partner = hero;
}

}  // namespace

char Player::scanAttack(char power, char kind) { return attackScan(*this, Scan1, power, kind); }
char Player::scanAttack2(char power, char kind) { return attackScan(*this, heroIndex() == 1 ? CPUScan2 : FANScan2, power, kind); }

char Player::setPlayerAttacked(char power, char side, char kind, char)
{
  if (kind != 50 && kind != 79) return setAttacked(power, side, 0);
  HittableBy1 = HittableBy2 = 0;
  Attribute = 0;
  HP -= static_cast<unsigned char>(power);
  const bool fromBehind = side == Flip;
  if (InAir == 1) NextState = fromBehind ? 14 : 13;
  else NextState = fromBehind ? 12 : 11;
  playSoundStereo(4, X, Y, 0);
  return power;
}

void Player::setNormalEnemy()
{
  for (Realactor* t = EnemyList.head; t != nullptr; t = t->next) hittableFlag(*t, *this) = 1;
  if (Player* other = partnerHero(); other != nullptr && *other->constants().isLive != 0) hittableFlag(*other, *this) = 1;
  for (Backactor* b = BackList.head; b != nullptr; b = b->next) hittableFlag(*b, *this) = 1;
}

char Player::scanCatch()
{
  Realactor* t = grabTarget(*this, false, heroIndex() == 1 ? 10 : 12);
  if (t == nullptr) return 0;
  t->setCatched(Flip == 1 ? 0 : 1);
  Partner = t;
  t->Partner = this;
  return 1;
}

char Player::scanCatch2()
{
  Realactor* t = grabTarget(*this, true, heroIndex() == 1 ? 21 : 42);
  if (t == nullptr) return 0;
  t->Flip = Flip == 1 ? 0 : 1;
  Partner = t;
  t->Partner = this;
  return 1;
}

char Player::scanBodyAttack()
{
  auto qualifies = [this](const Realactor& t) {
    const int top = t.Z + t.BodyHeight;
    return inDepth(*this, t) && (t.Attribute & 1) != 0 && Z < top && top < BodyAttackTop;
  };
  auto powerOver = [this](const Realactor& t) { return static_cast<char>((BodyAttackTop - (t.Z + t.BodyHeight)) / 4 + 1); };
  const int row = BaseHeight + Y - Z;
  for (Realactor* t = EnemyList.head; t != nullptr; t = t->next) {
    if (!qualifies(*t)) continue;
    const char power = powerOver(*t);
    const int left = t->X - t->HalfWidth, right = t->X + t->HalfWidth;
    auto over = [&](int x) { return left < x && x < right; };
    char result;
    char state;
    if (over(X)) result = 1, state = 73;
    else if (over(X + HalfWidth)) result = 2, state = t->Flip == 1 ? 52 : 53;
    else if (over(X - HalfWidth)) result = 3, state = t->Flip == 1 ? 53 : 52;
    else continue;
    if (result == 1) createEffect(X, row, power, 73);
    const char damage = t->setBodyAttacked(power, state);
    createNumberEffect(X, row, static_cast<unsigned char>(damage));
    if (result != 1) createEffect(X, row, power, 73);
    return result;
  }
  char result = 0;
  for (Realactor* t = Enemy2List.head; t != nullptr; t = t->next) {
    if (!qualifies(*t) || !(X - HalfWidth - t->HalfWidth < t->X && t->X < X + HalfWidth + t->HalfWidth)) continue;
    const char power = powerOver(*t);
    t->setBodyAttacked(power, 73);
    createEffect(X, row, power, 73);
    result = 1;
  }
  return result;
}

char Player::scanThunderAttack(char power)
{
  const int reachX = static_cast<unsigned char>(hero_moves::levelParam(*this, ThunderReachX));
  const int reachY = static_cast<unsigned char>(hero_moves::levelParam(*this, ThunderReachY));
  char hit = 0;
  auto strike = [&](Realactor& t) {
    if (std::abs(t.Y - Y) >= reachY || std::abs(t.X - X) >= reachX || std::abs(t.Z - Z) >= 60) return;
    t.setThunderAttacked(power);
    EffectList.addActor(new EffectSPAttack(t.X, t.Y, BaseHeight + t.Y - t.Z));
    hit = 1;
  };
  for (Realactor* t = EnemyList.head; t != nullptr; t = t->next)
    if ((t->Attribute & 4) == 0) strike(*t);
  for (Realactor* t = Enemy2List.head; t != nullptr; t = t->next) strike(*t);
  return hit;
}

char Player::scanItem() { return filledHook(HeroHooks.pickItem, "pickItem")(*this); }

void Player::changeEnemyCurEnemyPTR()
{
  Player* other = partnerHero();
  if (other == nullptr || *other->constants().isLive == 0) return;
  retarget(other);
  if (other->Partner == this) other->Partner = nullptr;
}

void Player::setEnemyCurEnemyPTR()
{
  retarget(heroIndex() == 1 ? static_cast<Player*>(NextPlayerCPUPTR) : static_cast<Player*>(NextPlayerFANPTR));
  // Only a link to this object goes: the partner may be holding an enemy of its own meanwhile.
  if (Player* other = partnerHero(); other != nullptr && other->Partner == this) other->Partner = nullptr;
}
