/*
 * Commands a leader and up to four followers through their enemy slots, giving orders by writing a
 * bolt's next state. A running counter decides when the watching phase picks a walk, an attack or
 * an ambush, and PhaseTicks times the steps inside the chosen phase, which then returns to
 * watching. Bolts are looked up again by slot for each order, so one that has gone is simply
 * skipped. The script ends with its leader.
 */
#include "scripts/stage3/bolt_commander.h"

#include <cstdlib>

#include "enemies/bolts/bolt1.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "scripts/kit/script_heroes.h"
#include "scripts/kit/script_slots.h"

namespace {

constexpr char E_THINK = 30;  // a bolt's walk back to its post
constexpr char E_STAND1 = 16, E_STAND2 = 17;
constexpr char E_MINE = 91, E_RUSH = 92, E_HOP = 93;
constexpr char Caught = 80;

struct Offset {
  int dx, dy;
};
// Offsets from the leader's position, one for each follower slot in order.
constexpr Offset SummonPoints[4] = {{15, -10}, {50, -10}, {35, 10}, {70, 10}};

// The enemy of a slot that can take an order: alive, and not held by a hero.
BoltBase* usable(int slot)
{
  auto* bolt = steerAs<BoltBase>(slot);
  return bolt != nullptr && bolt->CurState != Caught ? bolt : nullptr;
}

// The leader's target: its Partner while that is one of the two current hero objects. A partner
// that a level-up replaced, or none at all, is no target.
Player* targetOf(const Realactor* leader)
{
  // The partner pointer is only compared with the current hero objects and never followed, so a
  // replaced hero's old address does no harm.
  if (leader == nullptr || leader->Partner == nullptr) return nullptr;
  for (int n = 1; n <= 2; ++n)
    if (Player* object = hero(n).object; object != nullptr && leader->Partner == object) return object;
  return nullptr;
}

}  // namespace

ControlSummonBoltCommander::ControlSummonBoltCommander(int x, int y, int leader, int f1, int f2, int f3, int f4)
    : LeaderSlot(leader), FollowerSlot{f1, f2, f3, f4}, TargetX(x), TargetY(y)
{
  // The follower slots start out empty, as followers come only with a summons, while the leader is
  // placed at once.
  for (int slot : FollowerSlot)
    if (ENEMYINFO* info = enemyInfoSlot(slot)) info->alive = 0;
  EnemyList.addActor(new Bolt1(x, y, 192, 90, 40, 3, leader));
}

char ControlSummonBoltCommander::changeBoltState(char state, int slot)
{
  BoltBase* bolt = usable(slot);
  // Not while it is hit, held, thrown or dying, nor while it gets up again: an order there would
  // cut the stand-up short before its end makes the bolt hittable again, and leave it untouchable.
  const unsigned char now = static_cast<unsigned char>(bolt != nullptr ? bolt->CurState : 0);
  // The state is compared as an unsigned value because a signed char would hold 181 as -75 and
  // slip past the second range. The result tells the caller whether the order was placed.
  if (bolt == nullptr || (now >= 50 && now <= 81) || (now >= 181 && now <= 185)) return 0;
  bolt->NextState = state;
  return 1;
}

void ControlSummonBoltCommander::makeWalk(int x, int y, int slot)
{
  BoltBase* bolt = usable(slot);
  if (bolt == nullptr || bolt->CurState >= 50) return;
  // The walk goes to the bolt's home, so moving the home to x and y makes it the destination.
  bolt->NextState = E_THINK;
  bolt->HomeX = x;
  bolt->HomeY = y;
}

void ControlSummonBoltCommander::setCurEnemy(int slot) const
{
  const ENEMYINFO* info = enemyInfoSlot(slot);
  BoltBase* bolt = usable(slot);
  Realactor* leader = steer(LeaderSlot);
  if (info == nullptr || info->alive != 1 || bolt == nullptr || leader == nullptr) return;
  // Gives the follower the leader's target, so the group attacks the same hero.
  bolt->Partner = leader->Partner;
}

void ControlSummonBoltCommander::changeFlip(char flip, int slot)
{
  if (BoltBase* bolt = usable(slot)) bolt->Flip = flip;
}

void ControlSummonBoltCommander::summonFollowers(int x, int y) const
{
  const Realactor* leader = steer(LeaderSlot);
  if (leader == nullptr) return;
  for (int k = 0; k < 4; ++k) {
    const int px = x + SummonPoints[k].dx, py = y + SummonPoints[k].dy;
    // The ground must be level with the leader at the point itself and 7 to each side, so near a
    // ledge fewer than four may come. For a leader at x 400 the first point is 415, tested at 408,
    // 415 and 422.
    if (getZHeight(px, py) != leader->Z || getZHeight(px - 7, py) != leader->Z || getZHeight(px + 7, py) != leader->Z)
      continue;
    ControlList.addControl(new ControlSummonBolt(px, py, 192, 90, 1, 0, FollowerSlot[k], RespawnWarningCount));
  }
}

char ControlSummonBoltCommander::process()
{
  if (!slotAlive(LeaderSlot)) return 0;
  // A pause stops both counters, so no timed step is missed during it.
  if (PauseFlag != 0) return 1;
  const int before = Phase;
  switch (Phase) {
    case CMD_WATCH: watch(); break;
    case CMD_WALK:
      if (const Realactor* leader = steer(LeaderSlot); leader != nullptr && leader->CurState == 1) to(CMD_WATCH);
      break;
    case CMD_CLOSE:
      orders(E_MINE, CloseOrdersGiven);
      if (CloseOrdersGiven != 0 && PhaseTicks > 200) to(CMD_WATCH);
      break;
    case CMD_FAR:
      orders(E_RUSH, FarOrdersGiven);
      if (FarOrdersGiven != 0 && PhaseTicks > 300) to(CMD_WATCH);
      break;
    case CMD_AMBUSH: ambush(); break;
    default: break;  // held by a scene
  }
  ++counter;
  // A phase entered on this tick keeps its count of 0, so its handler sees 0 on the next tick. The
  // steps that wait for an exact count rely on this.
  if (Phase == before) ++PhaseTicks;
  return 1;
}

void ControlSummonBoltCommander::to(int phase)
{
  Phase = phase;
  PhaseTicks = 0;
}

void ControlSummonBoltCommander::watch()
{
  // The cycle is 256 ticks long: ambush at 0, far attack at 100, close attack at 200. It runs on
  // during other phases, and marks passed there are lost. A far attack begun at 100 ends at 402,
  // so watching resumes at 147 of the cycle and the next mark is 200.
  const int c = counter & 255;
  if (c == 0) {
    to(CMD_AMBUSH);
    return;
  }
  if (c != 100 && c != 200) return;
  const Realactor* leader = steer(LeaderSlot);
  const Player* target = targetOf(leader);
  if (target == nullptr) return;
  const int d = std::abs(target->X - leader->X), e = std::abs(target->Y - leader->Y);
  // Both limits are excluded. At mark 200 a target 60 away starts the close attack, while at mark
  // 100 the same distance sends the leader walking. A target at the right distance but 40 or more
  // off in y gets no order.
  const int nearest = c == 100 ? 100 : 40, furthest = c == 100 ? 200 : 70;
  if (nearest < d && d < furthest) {
    if (e >= 40) return;
    if (c == 100) {
      to(CMD_FAR);
      // Cleared so that the phase cannot time out before its orders have gone out.
      FarOrdersGiven = 0;
    } else {
      to(CMD_CLOSE);
      CloseOrdersGiven = 0;
    }
    return;
  }
  walkOrder();
}

void ControlSummonBoltCommander::walkOrder()
{
  const Realactor* leader = steer(LeaderSlot);
  const Player* target = targetOf(leader);
  if (target == nullptr) return;
  const int n = target == hero(1).object ? 1 : 2;
  if (!hero(n).isLive()) return;
  // The target's position is taken once, so the leader walks to where the hero was at this moment.
  TargetX = target->X;
  TargetY = target->Y;
  makeWalk(TargetX, TargetY, LeaderSlot);
  to(CMD_WALK);
}

// A fixed timetable shared by both attacks: followers are summoned at 0, the leader hops at 20,
// and at 30 the followers get their target, state and facing. The delay gives them time to appear.
void ControlSummonBoltCommander::orders(char state, char& given)
{
  if (PhaseTicks == 0) {
    if (const Realactor* leader = steer(LeaderSlot)) summonFollowers(leader->X, leader->Y);
  } else if (PhaseTicks == 20) {
    changeBoltState(E_HOP, LeaderSlot);
  } else if (PhaseTicks == 30) {
    for (int slot : FollowerSlot) setCurEnemy(slot);
    for (int slot : FollowerSlot) changeBoltState(state, slot);
    if (const Realactor* leader = steer(LeaderSlot))
      for (int slot : FollowerSlot) changeFlip(leader->Flip, slot);
    // Set even if no follower could take the order, so the attack phase still runs out.
    given = 1;
  }
}

void ControlSummonBoltCommander::ambush()
{
  const Realactor* leader = steer(LeaderSlot);
  if (leader == nullptr) return;  // a slot reserved by a scene, its leader not yet there
  if (PhaseTicks == 1) {
    summonFollowers(leader->X, leader->Y);
  } else if (PhaseTicks == 30) {
    // The first three followers and the leader take one stance and the fourth another, all facing
    // the leader's way until the phase ends after tick 270.
    for (int k = 0; k < 4; ++k) changeBoltState(k < 3 ? E_STAND1 : E_STAND2, FollowerSlot[k]);
    changeBoltState(E_STAND1, LeaderSlot);
    for (int slot : FollowerSlot) changeFlip(leader->Flip, slot);
  } else if (PhaseTicks > 270) {
    to(CMD_WATCH);
  }
}
