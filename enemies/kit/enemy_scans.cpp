/*
 * Tests an enemy's blow or its thrown body against other actors and delivers the hit at once. A
 * blow passes the cheap tests of attribute and depth first, then takes its hot spot from a part of
 * the current frame and compares that point with the target's height and width. A thrown body
 * needs no frame data, since it is tested by its feet and its half sizes. Both report whether
 * something was struck.
 */
#include "enemies/kit/enemy_scans.h"

#include <cstdlib>

#include "engine/actors/process_lists.h"
#include "engine/maps/zmap.h"
#include "enemies/kit/hero_targets.h"
#include "heroes/player.h"

namespace {

// Both edges are excluded, so a point exactly HalfWidth away misses.
bool strictlyWithin(int x, const Realactor& t) { return x > t.X - t.HalfWidth && x < t.X + t.HalfWidth; }

// The thrown body's test against one actor: depth, its feet between the actor's head and feet,
// overlapping in x.
bool thrownBodyMeets(const Enemy& body, const Realactor& other) {
  if ((other.Attribute & 1) == 0) return false;
  if (std::abs(body.Y - other.Y) >= body.HalfDepth + other.HalfDepth) return false;
  const int feet = body.Y - body.Z;
  if (!(other.Y - other.BodyHeight - other.Z < feet && feet < other.Y - other.Z)) return false;
  return std::abs(body.X - other.X) < body.HalfWidth + other.HalfWidth;
}

}  // namespace

bool blowTargetOpen(const Enemy& enemy, const Realactor* target, int depthReach, bool unlessInvulnerable) {
  if (target == nullptr) return false;
  if (unlessInvulnerable ? target->Attribute == 4 : (target->Attribute & 1) == 0) return false;
  const int reach = depthReach < 0 ? enemy.HalfDepth : depthReach;
  return std::abs(enemy.Y - target->Y) < reach + target->HalfDepth;
}

char scanBlow(Enemy& enemy, Realactor* target, const BlowSpec& spec) {
  if (!blowTargetOpen(enemy, target, spec.depthReach, spec.hitsUnlessInvulnerable)) return 0;
  EnemyFramePart part{};
  if (!enemyFramePartFromEnd(spec.set, enemy.CurFrame + spec.frameOffset, spec.partFromEnd, part)) return 0;
  const bool left = enemy.Flip == 1;
  // The hot spot is drawn 4 back towards the body: X 200 and dx 30 give 226 facing right and 174
  // facing left; a lead of 10 then tests 236 or 164 first.
  const int hx = left ? enemy.X - part.dx + 4 : enemy.X + part.dx - 4;
  const int hy = enemy.Y + part.dy - enemy.Z;
  // Rows grow downwards, so the slack lets the blow pass a little above the head: with the head at
  // row 60, the feet at 100 and a slack of 10, hy from 51 to 99 hits.
  if (!(target->Y - target->BodyHeight - target->Z < hy + spec.heightSlack && hy < target->Y - target->Z)) return 0;
  const int leadX = left ? hx - spec.lead : hx + spec.lead;
  if (!strictlyWithin(leadX, *target) && !strictlyWithin(hx, *target)) return 0;
  // The return value of setAttacked is not looked at; reaching this point counts as a hit.
  target->setAttacked(static_cast<char>(spec.damage), enemy.Flip, spec.kind);
  target->EnergyLossFlag = 1;
  const char spark = static_cast<char>(spec.sparkKind < 0 ? spec.kind : spec.sparkKind);
  if (spec.sparkAtLead) {
    enemy.createEnemyEffect(leadX, enemy.Y, BaseHeight + hy + 10, spark);
  } else {
    const int sparkLead = spec.sparkLead < 0 ? spec.lead : spec.sparkLead;
    enemy.createEnemyEffect(left ? hx : hx + sparkLead, enemy.Y, hy + BaseHeight + spec.sparkRow, spark);
  }
  return 1;
}

// `spec` is a copy, so setting sparkLead for each hero replaces the caller's value without
// changing the caller's object.
char scanBlowHeroes(Enemy& enemy, BlowSpec spec) {
  char hit = 0;
  spec.sparkLead = spec.lead;
  if (scanBlow(enemy, liveHero(1), spec)) hit = 1;
  spec.sparkLead = 0;
  if (scanBlow(enemy, liveHero(2), spec)) hit = 1;
  return hit;
}

BlowSpec reachingBlow(EnemyFrameSet set, char power, char kind) {
  BlowSpec spec;
  spec.set = set;
  spec.lead = 14;
  spec.heightSlack = 12;
  // Going through unsigned char keeps a power above 127 positive in the int field where char is
  // signed.
  spec.damage = static_cast<unsigned char>(power);
  spec.kind = kind;
  return spec;
}

static void thrownSpark(Enemy& enemy, ThrownSpark spark) {
  switch (spark) {
    case ThrownSpark::None: break;
    case ThrownSpark::AtBody:
      enemy.createEnemyEffect(enemy.X, enemy.Y, enemy.Y - enemy.BodyHeight / 2 - enemy.Z + BaseHeight, 11);
      break;
    case ThrownSpark::Ahead:
      enemy.createEnemyEffect(enemy.X + 40, enemy.Y, enemy.Y - enemy.BodyHeight / 2 - enemy.Z + BaseHeight, 13);
      break;
  }
}

char scanThrown(Enemy& enemy, ThrownSpark spark) {
  char struck = 0;
  // `next` is read after the blow, so a struck actor must stay allocated until the walk has moved
  // past it.
  for (Realactor* other = EnemyList.head; other != nullptr; other = other->next) {
    if (other == &enemy || !thrownBodyMeets(enemy, *other)) continue;
    other->setThrowAttacked(2, 74);
    thrownSpark(enemy, spark);
    struck = 1;
  }
  Player* one = liveHero(1);
  Player* two = liveHero(2);
  if (one == nullptr || two == nullptr) return struck;
  // Partner stands for the thrower here; when it is neither hero, no bystander is chosen and only
  // enemies can be struck.
  Player* bystander = enemy.Partner == one ? two : (enemy.Partner == two ? one : nullptr);
  if (bystander != nullptr && thrownBodyMeets(enemy, *bystander)) {
    bystander->setThrowAttacked(2, 73);
    struck = 1;
  }
  return struck;
}
