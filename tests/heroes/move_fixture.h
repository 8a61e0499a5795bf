// The hero world with a pad per hero and a floor at height 40, for the movement states: keys are
// given as the letters held this frame (U D L R A J I: up, down, left, right, attack, jump, item)
// and turn into the flags as the keyboard step computes them (1 pressed, 3 held, 2 released).
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "engine/input/keyboard.h"
#include "tests/heroes/hero_fixture.h"

namespace hero_test {

constexpr unsigned short Floor = 40;

class HeroMoves : public HeroWorld {
 protected:
  void SetUp() override
  {
    HeroWorld::SetUp();
    map(64, 32, Floor);
  }

  // Hero `index` (1 or 2) standing at (x, y).
  Player* hero(int index, int x = 100, int y = 60)
  {
    for (char* flag : {&P1UP, &P1DN, &P1LT, &P1RT, &P1AT, &P1JP, &P1ITEM, &P2UP, &P2DN, &P2LT, &P2RT, &P2AT, &P2JP, &P2ITEM}) *flag = 0;
    if (index == 1) return standing(makeCPU(x, y), x, y);
    return standing(makeFAN(x, y), x, y);
  }
  void dropHero(int index)
  {
    // The next-object pointer held the same hero; an enemy deleted later must not find it there.
    if (index == 1) deleteHero(PlayerCPUPTR), NextPlayerCPUPTR = nullptr, CPUIsLive = 0, CPUItemFlag = 0;
    else deleteHero(PlayerFANPTR), NextPlayerFANPTR = nullptr, FANIsLive = 0, FANItemFlag = 0;
  }

  // The flags of this frame from the letters held.
  static void keys(const Player* h, const char* held)
  {
    const HeroConstants& c = h->constants();
    const std::pair<char*, char> buttons[] = {{c.up, 'U'},     {c.down, 'D'}, {c.left, 'L'}, {c.right, 'R'},
                                              {c.attack, 'A'}, {c.jump, 'J'}, {c.item, 'I'}};
    for (const auto& [flag, letter] : buttons) {
      const int now = std::strchr(held, letter) != nullptr ? 1 : 0;
      *flag = static_cast<char>(((*flag & 1) << 1) | now);
    }
  }

  // n frames of the stage's hero step with the letters held.
  void play(Player* h, const char* held, int n = 1)
  {
    for (int i = 0; i < n; ++i) {
      keys(h, held);
      frame();
    }
  }

  // Frames with the letters held until the hero is in `state` (at most `limit` frames); the
  // number of frames played.
  int playUntil(Player* h, const char* held, char state, int limit = 400)
  {
    for (int i = 1; i <= limit; ++i) {
      play(h, held);
      if (h->CurState == state) return i;
    }
    return -1;
  }

  // Moves a hero to x on its row without running a frame.
  static void place(Player* h, int x)
  {
    h->X = x;
    h->FixedX = x * 256;
  }

  int effects() const
  {
    int n = 0;
    for (Effectactor* e = EffectList.head; e != nullptr; e = e->next) ++n;
    return n;
  }

 public:
  // Terrain around a hero standing at x 100: a one-cell gap under its middle, the floor gone
  // from under its middle and right foot, from under its left foot and middle, from under all.
  void narrowGap() { gap(96, 1, 0); }
  void dropRight() { step(96, 0); }
  void dropLeft() { pit(0, 104); }
  void hole() { pit(80, 120); }
};

}  // namespace hero_test
