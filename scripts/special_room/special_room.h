// The special room (screen state 14): reached through stage 6's special door. Every live hero is
// walked to its mark, talks, goes through a forced level-up into its special level, talks again,
// and the room fades out back to stage 6 at entry point 3. No enemies, no scrolling, no samples.
#pragma once

#include "engine/actors/actors.h"
#include "scripts/kit/script_heroes.h"
#include "scripts/kit/talk_pager.h"
#include "play/stage_module.h"

// 1 once the room's script has finished; the frame loop then leaves for stage 6.
extern char SpecialStageOver;

char loadStageSpecial_Event();
char initStageSpecial_Event();
char playStageSpecial_Event();
// The room's ways out do not call it; it frees nothing.
void deleteStageSpecial_Event();

// The play step in pieces, as the test fixtures drive it: the first picture and the fade-in, one
// pass of the loop, and the way out that the last pass named.
void beginSpecialRoomPlay();
StagePass specialRoomPass();
char endSpecialRoomPlay(StagePass end);

// The whole scripted visit. The pager drives CurFrame (the text frame shown) and StateCount
// (the tick count of the state, step or page).
class ControlSpecialRoomEvent : public Effectactor {
 public:
  ControlSpecialRoomEvent();
  char process() override;
  void show() override;

  char CPUReady = 0, FANReady = 0;  // arrival counts of states 1 to 3
  char State = 1;                   // 1 to 16
  char Page = 0;                    // the talk page, or the step in states 8 and 9
  int Picture = 0;                  // the event picture shown behind the heroes

  struct Talk;

 private:
  WaitBytes waits() { return {CPUReady, FANReady}; }
  void talk(const Talk& t, char next);
  void levelUps();
  void brighten();

  TalkPager Pager;
};
