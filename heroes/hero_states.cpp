/*
 * Expands the one state list three times, into trampolines, default table entries and state names.
 * Both tables start out null, so initCurStateFuncPTR must run before a state is dispatched through
 * them. From then on an entry calls its method on whatever object the hero's global pointer holds.
 */
#include "heroes/hero_states.h"

#include <array>
#include <cstddef>

#include "heroes/hero_levels.h"

void (*CPUCurStateFuncPTR[HeroStateCount])() = {};
void (*FANCurStateFuncPTR[HeroStateCount])() = {};

// The trampolines reach the hero only through its global pointer, so each table serves whatever
// object the pointer holds at the time of the call (a level-up replaces the object).
#define ZINDLE_TRAMPOLINE_P(prefix, hero, name) \
  void prefix##_##name() { hero->A_##name(); }
// The same text serves a virtual slot, because the call through the pointer already picks the
// level object's override.
#define ZINDLE_TRAMPOLINE_V(prefix, hero, name) ZINDLE_TRAMPOLINE_P(prefix, hero, name)
#define ZINDLE_TRAMPOLINE_N(prefix, hero, name)
#define ZINDLE_TRAMPOLINE(number, name, cpu, fan, body) \
  ZINDLE_TRAMPOLINE_##cpu(CPU, PlayerCPUPTR, name) ZINDLE_TRAMPOLINE_##fan(FAN, PlayerFANPTR, name)
ZINDLE_HERO_STATES(ZINDLE_TRAMPOLINE)


#define ZINDLE_DEFAULT_P(table, prefix, number, name) \
  if (number != 0) table[number] = prefix##_##name;
#define ZINDLE_DEFAULT_V(table, prefix, number, name) ZINDLE_DEFAULT_P(table, prefix, number, name)
#define ZINDLE_DEFAULT_N(table, prefix, number, name)
#define ZINDLE_DEFAULT(number, name, cpu, fan, body)                      \
  ZINDLE_DEFAULT_##cpu(CPUCurStateFuncPTR, CPU, number, name)       \
  ZINDLE_DEFAULT_##fan(FANCurStateFuncPTR, FAN, number, name)

void initCurStateFuncPTR()
{
    // Clearing first drops trampolines stored during an earlier game and leaves null where a hero
    // lacks the state, as in slot 49 for hero 2.
    for (int i = 0; i < HeroStateCount; ++i) {
        CPUCurStateFuncPTR[i] = nullptr;
        FANCurStateFuncPTR[i] = nullptr;
    }
    ZINDLE_HERO_STATES(ZINDLE_DEFAULT)
}

#define ZINDLE_STATE_NAME(number, name, cpu, fan, body) \
  if (number != 0) names[number] = #name;

namespace {

// Numbers the list skips, such as 20, keep nullptr, as does 0.
constexpr std::array<const char*, HeroStateCount> StateNames = [] {
    std::array<const char*, HeroStateCount> names{};
    ZINDLE_HERO_STATES(ZINDLE_STATE_NAME)
    return names;
}();

}  // namespace

const char* heroStateName(int state)
{
    if (state < 0 || state >= HeroStateCount) return nullptr;
    return StateNames[static_cast<std::size_t>(state)];
}
