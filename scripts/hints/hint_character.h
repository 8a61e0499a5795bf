// The characters that give hints on stages 1, 2 and 4. Hit one while a hero stands beside it and
// play freezes, the view pans to its place and a dialogue of talk boxes runs between it and that
// hero. The stage's flag byte remembers the hint: a second hearing is short and needs no key.
// Each takes one hit per visit of its stage.
#pragma once

#include <span>

#include "engine/actors/actors.h"

// Who speaks from a page on: the character (it talks, the hero ends its pose), the hero (the
// character listens, the hero talks), or the character without touching the hero.
enum class HintSpeaker : char { Same, Character, Hero, CharacterOnly };

struct HintPage {
  char step;  // the talk step that shows it
  int x, y;   // screen position
  int first, last;
  HintSpeaker speaker;
  bool keyOnlyFirstTime;  // waits for a key only while the hint is not yet heard
};

// What tells the three apart besides their animations and dialogues.
struct HintLook {
  int hitTicks;        // length of the hit reaction
  int viewX, viewY;    // where the view pans to
  int sortKey;         // of the talk boxes
  char listening;      // state while the hero talks
  char waiting;        // state while the view pans
  bool bandRight;      // the talker stands right of it (else left)
};

class HintCharacter : public Backactor {
 public:
  char setAttacked(char power, char kind, char facing) override;
  char process() override;
  void show() override;

  int Step = 0;           // ticks within the animation state
  char TalkFlag = 0;      // a hero is caught for the talk until it ends
  int ShadowHeight = 0;   // the floor under it, for the shadow
  int Talker = 0;         // hero number, resolved at each use: a level-up replaces the hero
  char Done = 1;          // the current talk box: 0 while it runs, 1 when finished
  char TalkStep = 6;      // 6 idle, 7 pan, 8 and on the dialogue
  char* Heard;            // 1 not yet heard, 0 heard
  char HitTaken = 0;      // the one hit of this visit has landed

 protected:
  HintCharacter(int x, int y, char facing, char* heard, const HintLook& look);
  void setState(char state);
  // The state's frame.
  virtual void animate() = 0;
  // After a tick: a timed state that has shown all its frames moves on.
  virtual void endTimedState() {}
  // One tick of talk step 8 and on.
  virtual void talk() = 0;

  bool heardBefore() const { return FirstTime == 0; }
  // Shows the page of the current talk step when the previous one is done and moves on; true
  // when it did.
  bool showPageOf(std::span<const HintPage> pages);
  void pose(int state) const;
  // Gives back the tables and ends the talk; `standLive` sets live heroes standing, else both
  // tables are restored whatever the live flags.
  void endTalk(bool standLive);

  const HintLook& look;
  char FirstTime = 1;  // the heard byte as it was when the talk began

 private:
  void catchTalker();
  void endHit();
  void pan();
};
