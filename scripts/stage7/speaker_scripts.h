// The three speakers of stage 7 that have something to say. Each script makes its speaker prop,
// waits until the prop has opened its eyes and then shows its dialogue page by page, the speaker
// and a hero taking turns while the prop talks or listens.
#pragma once

#include <span>
#include <vector>

#include "engine/actors/actors.h"
#include "scripts/kit/talk_pager.h"
#include "scripts/stage7/speaker.h"

class KeyPlace;

// What a page does to the prop and the talker as it starts.
enum class SpeakerCue : char { None, Talks, Listens, HeroSpeaks };

struct SpeakerPage {
  int first, last;
  SpeakerCue cue;
  bool byHero;  // drawn at the hero's text place, else at the speaker's
};

struct TextPlace {
  int x, y;
};

class SpeakerScript : public Effectactor {
 public:
  // The prop joins EffectList here, ahead of the script, so that it runs first in every tick.
  SpeakerScript(TextPlace heroText, TextPlace speakerText, ControlSpeaker_ST7* prop);
  // The page on show. A frame outside the stage's font set means the page tables and the loaded
  // pictures disagree: that is fatal.
  void show() override;

  char Page = 0;
  char Step = 0;
  ControlSpeaker_ST7* Prop;   // owned by EffectList and never removed during the visit
  KeyPlace* Place = nullptr;  // owned by EffectList; only triggered once, then left alone

 protected:
  // Waits until the prop listens with open eyes; then the dialogue starts at its first page.
  bool propReady(std::span<const SpeakerPage> dialogue, bool faceRight);
  void startDialogue(std::span<const SpeakerPage> dialogue);
  // One tick of the running dialogue; true in the tick it is over.
  bool talk();
  // The end of a talk: the prop gets `request`, the script goes on at `next`; the talker ends its
  // pose first where the hero spoke last.
  void endTalk(char request, char next, bool talkerDone = false);
  bool Talking = false;

 private:
  TextPlace heroText_, speakerText_;
  std::vector<TalkPage> pages_;
  std::vector<SpeakerCue> cues_;
  TalkPager pager_;
};

class Speaker_KEY : public SpeakerScript {
 public:
  enum : char { KEY_NOTHING = 0, KEY_WAIT, KEY_TALK, KEY_DONE };
  Speaker_KEY();
  char process() override;
};

class Speaker_PASSWD : public SpeakerScript {
 public:
  enum : char { PASS_WAIT = 1, PASS_TALK, PASS_WAIT_AGAIN, PASS_REPLAY };
  Speaker_PASSWD();
  char process() override;
};

class Speaker_OPEN : public SpeakerScript {
 public:
  enum : char {
    OPEN_WAIT = 1, OPEN_TOUR, OPEN_PAN_BRIDGE, OPEN_PAN_BACK, OPEN_TALK_ON, OPEN_POWER, OPEN_WAIT_AGAIN,
    OPEN_BRIDGE_TALK, OPEN_PAN_BUILD, OPEN_BUILD, OPEN_PAN_HOME, OPEN_LAST_TALK, OPEN_DONE,
  };
  Speaker_OPEN();
  char process() override;
  void show() override;

 private:
  // While the prop pans, the talker is sent to the point before the speaker instead of the
  // button, and turns right once there as the eyes open.
  void redirectWalk();
  bool waitRedirected(std::span<const SpeakerPage> dialogue);
};
