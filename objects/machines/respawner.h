// The generic enemy respawner: one Enemycontrol that counts, shows a warning sparkle where the
// enemy will appear and then builds it with the arguments it was made with. Every enemy kind's
// respawner (ControlStander1, ControlTrans1, ControlDiod, ...) is this template over a mapping
// that says where the count sits among the constructor's arguments, which arguments reach the
// enemy and which list it joins.
#pragma once

#include <cstddef>
#include <tuple>
#include <utility>

#include "engine/actors/enemy_control.h"
#include "engine/actors/process_lists.h"

// The count at which the warning sparkle shows and the count past which the enemy is built.
constexpr int RespawnWarningCount = 14975;
constexpr int RespawnFiringCount = 15000;

// One tick of the count shared by every respawner at (x, y): holds at the warning point while
// no hero is live or the first live hero is held by a scene, shows the sparkle when it passes
// it, counts otherwise. True when the count has passed the firing point and the enemy is due.
bool respawnerDue(int& counter, int x, int y);
// The warning sparkle where an enemy is about to appear at (x, y); scripts that bring enemies in
// themselves show the same one.
void showRespawnWarning(int x, int y);

// A mapping gives:
//   Stored           std::tuple of the kept arguments, in the constructor's order, without the count
//                    (x and y first);
//   CountAt          the count's place among the constructor's arguments (0-based);
//   build(stored)    the new enemy, or nullptr for arguments that choose no enemy;
//   list()           the list the enemy joins.
template <class Mapping>
class Respawner : public Enemycontrol {
 public:
  using Stored = typename Mapping::Stored;
  static constexpr std::size_t StoredCount = std::tuple_size_v<Stored>;

  template <class... A>
  explicit Respawner(A... args) {
    static_assert(sizeof...(A) == StoredCount + 1, "a respawner takes the enemy's arguments and its count");
    auto all = std::make_tuple(args...);
    counter = static_cast<int>(std::get<Mapping::CountAt>(all));
    stored = withoutCount(all, std::make_index_sequence<StoredCount>{});
  }

  char process() override {
    if (!respawnerDue(counter, static_cast<int>(std::get<0>(stored)), static_cast<int>(std::get<1>(stored))))
      return 1;
    if (Realactor* enemy = Mapping::build(stored)) Mapping::list().addActor(enemy);
    return 0;
  }

  Stored stored;

 private:
  template <class All, std::size_t... I>
  static Stored withoutCount(const All& all, std::index_sequence<I...>) {
    return Stored(static_cast<std::tuple_element_t<I, Stored>>(
        std::get<(I < Mapping::CountAt ? I : I + 1)>(all))...);
  }
};

// The common mapping: the kept arguments are handed on in order, then `zeros` more zeros (the
// dropped trailing arguments of ControlTrans1), and the enemy joins EnemyList.
template <class E, std::size_t CountPlace, std::size_t Zeros, class... Kept>
struct HandOnMapping {
  using Stored = std::tuple<Kept...>;
  static constexpr std::size_t CountAt = CountPlace;
  static Realactor* build(const Stored& s) {
    return std::apply([](auto... a) { return withZeros(std::make_index_sequence<Zeros>{}, a...); }, s);
  }
  static ActorProcesslist& list() { return EnemyList; }

 private:
  template <std::size_t... Z, class... A>
  static Realactor* withZeros(std::index_sequence<Z...>, A... a) {
    return new E(a..., (static_cast<void>(Z), 0)...);
  }
};

// The count last, every kept argument handed on: ControlStander1, ControlTracer1 and most others.
template <class E, class... Kept>
using CountLastMapping = HandOnMapping<E, sizeof...(Kept), 0, Kept...>;
