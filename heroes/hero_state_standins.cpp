// Empty bodies for the state methods whose behaviour comes later (body E in the state list), so
// that the default tables are complete and no dispatch meets a null entry.
#include "heroes/player.h"

#define ZINDLE_STANDIN_P_E(Class, name) \
  void Class::A_##name() {}
#define ZINDLE_STANDIN_P_W(Class, name)
#define ZINDLE_STANDIN_V_E(Class, name)
#define ZINDLE_STANDIN_V_W(Class, name)
#define ZINDLE_STANDIN_N_E(Class, name)
#define ZINDLE_STANDIN_N_W(Class, name)
#define ZINDLE_STANDIN(number, name, cpu, fan, body) \
  ZINDLE_STANDIN_##cpu##_##body(PlayerCPU, name) ZINDLE_STANDIN_##fan##_##body(PlayerFAN, name)
ZINDLE_HERO_STATES(ZINDLE_STANDIN)
