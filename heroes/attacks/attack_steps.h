// What every attack state of the heroes shares: the hit pause, the lunge, the end of an attack
// with its exhaustion test, the turn into charging, the button reads and the attribute tables.
#pragma once

#include <array>

#include "heroes/player.h"

namespace hero_attacks {

// A table of `N` ticks, 1 everywhere except `value` on the ticks from..to; the entries past
// what the states read stay 1 as well, which the clamped reads never reach anyway.
template <std::size_t N>
constexpr std::array<char, N> striking(int from, int to, char value = 3)
{
  std::array<char, N> t{};
  for (std::size_t i = 0; i < N; ++i) t[i] = static_cast<int>(i) >= from && static_cast<int>(i) <= to ? value : 1;
  return t;
}

// The hit pause: true (and one tick less) while the hero is frozen after its own blow.
bool paused(Player& hero);
// The same pause, but the frame in which it runs out also moves the step on by a tick, so the
// blow that caused it is not repeated.
bool pausedAdvancing(Player& hero);
// A scan's result: on a hit the step connected and pauses `pause` ticks; true on a hit.
bool strike(Player& hero, char hit, int pause);
// The step along the frame's moveX: true when the hero went over an edge into the fall.
bool lunge(Player& hero);
// Back to the stand with `code` as the last action, or tired when the heat is high.
void endAttack(Player& hero, char code);
// Tired instead of standing when the heat is above 74.
void exhaustionTest(Player& hero);
// The button held through the step's last tick: the hero charges.
void startCharging(Player& hero);
// The next step of a combo: `state` from tick `t`.
void nextStep(Player& hero, char state, int t = 0);

// Jump pressed after a connected blow with no further press queued: the hero jumps out of the
// combo. True when it did.
bool jumpCancel(Player& hero);

bool attackDown(const Player& hero);
bool attackPressed(const Player& hero);
bool attackReleased(const Player& hero);
bool jumpAndAttackDown(const Player& hero);
bool rightPressed(const Player& hero);
bool leftPressed(const Player& hero);
// A direction pressed mid-jab breaks it off: the hero goes into `state` facing the way the
// direction points, its picture restarting when that turns it round. False when none is pressed.
bool breakOffTowards(Player& hero, char state);

// The throw that ends a connected combo step when an enemy is in reach and a direction is held;
// false when the combo goes on instead. The sample and heat are the hero's own.
bool comboThrow(Player& hero, int sample, int heat);

}  // namespace hero_attacks
