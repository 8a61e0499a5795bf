/*
 * Plays the dialogues of three speakers, each script steering its own ControlSpeaker_ST7. A script
 * waits in propReady() until the prop listens, loads a page table with startDialogue(), runs
 * talk() once a tick and hands over to its next step with endTalk(). The script acts on the prop
 * through Request and reads its State back. Progress is kept in Stage7SAVE, from which the
 * constructors choose the first step and the items to place; some of its bytes are also the props'
 * message flags, so clearing one changes how the prop answers its button.
 */
#include "scripts/stage7/speaker_scripts.h"

#include "engine/system/fatal.h"
#include "engine/files/frames.h"
#include "engine/actors/process_lists.h"
#include "scripts/kit/script_heroes.h"
#include "scripts/kit/script_world.h"
#include "scripts/stage7/note_bridge.h"
#include "objects/keys/key_items.h"
#include "world/stage_state.h"

namespace {

using C = SpeakerCue;
constexpr bool H = true, S = false;
constexpr char Talk = ControlSpeaker_ST7::SPEAKER_TALK, Listen = ControlSpeaker_ST7::SPEAKER_LISTEN,
               Close = ControlSpeaker_ST7::SPEAKER_CLOSE;
constexpr char TalkPose = 85, TalkDonePose = 86;

// A row holds the first and last font frame of a page, its cue and its side. C::None stands where
// the same side goes on speaking, so prop and pose stay as the page before left them.
constexpr SpeakerPage kKeyTalk[] = {
    {500, 511, C::Talks, S}, {513, 538, C::Listens, H}, {540, 551, C::None, H},
    {553, 579, C::Talks, S}, {581, 603, C::None, S},    {605, 616, C::None, S},
};
constexpr SpeakerPage kPassTalk[] = {
    {620, 626, C::Talks, S},   {628, 640, C::None, S}, {642, 652, C::Listens, H},
    {654, 673, C::None, H},    {675, 689, C::Talks, S}, {691, 704, C::Listens, H},
    {706, 723, C::None, H},    {725, 744, C::Talks, S}, {746, 768, C::None, S},
};
// This is the last page of kPassTalk, but with its own Talks cue, since no earlier page has set
// the prop talking.
constexpr SpeakerPage kPassReplay[] = {{746, 768, C::Talks, S}};
constexpr SpeakerPage kOpenTour[] = {
    {0, 18, C::Talks, S},     {20, 43, C::Listens, H}, {45, 76, C::Talks, S},  {78, 97, C::None, S},
    {99, 110, C::Listens, H}, {112, 136, C::Talks, S}, {138, 164, C::None, S}, {166, 194, C::None, S},
    {196, 214, C::None, S},   {216, 226, C::None, S},
};
constexpr SpeakerPage kOpenPowerOff[] = {
    {228, 246, C::Listens, H}, {248, 260, C::None, H},    {262, 281, C::Talks, S}, {283, 306, C::None, S},
    {308, 328, C::None, S},    {330, 350, C::Listens, H}, {352, 362, C::None, H},  {364, 377, C::Talks, S},
    {379, 413, C::None, S},    {415, 419, C::None, S},    {421, 426, C::Listens, H}, {428, 463, C::Talks, S},
    {465, 479, C::None, S},    {481, 496, C::Listens, H},
};
// HeroSpeaks sets only the hero's pose: the prop is already listening when this talk starts.
// kOpenPowerOff opens with Listens instead, because the prop is still talking from the tour.
constexpr SpeakerPage kOpenPowerOn[] = {
    {801, 812, C::HeroSpeaks, H}, {814, 832, C::Talks, S}, {834, 844, C::Listens, H},
    {846, 865, C::None, H},       {867, 884, C::Talks, S},
};
constexpr SpeakerPage kOpenBridge[] = {
    {886, 906, C::Talks, S}, {908, 924, C::None, S}, {926, 930, C::Listens, H},
    {932, 951, C::Talks, S}, {953, 971, C::None, S}, {973, 987, C::None, S},
};

constexpr int BridgeViewX = 1363, HomeViewX = 1000, SpeakerViewY = 951;
// Ticks of OPEN_BUILD at which the steps start; the gaps shrink from 40 to 20, so they follow ever
// faster.
constexpr int BuildCounters[6] = {0, 40, 75, 105, 130, 150};

// The talks read the press before they write the page out: a press completes the page, the
// next one turns it.
constexpr PagerRules kSpeakerRules{.inputFirst = true};

void dropKey(KeyPlace* place)
{
  if (place != nullptr) triggerKeyPlace(*place);
}

}  // namespace

SpeakerScript::SpeakerScript(TextPlace heroText, TextPlace speakerText, ControlSpeaker_ST7* prop)
    : Prop(prop), heroText_(heroText), speakerText_(speakerText), pager_({}, kSpeakerRules)
{
  Y = 10000;
  EffectList.addActor(prop);
  // The page number indexes cues_, so cues_ and pages_ must be filled in step, as startDialogue()
  // does. The callback holds this, so the script must stay at its address.
  pager_.startPage = [this](int page) {
    switch (cues_[page]) {
      case C::Talks:
        Prop->Request = Talk;
        talkerPose(TalkDonePose);
        break;
      case C::Listens:
        Prop->Request = Listen;
        talkerPose(TalkPose);
        break;
      case C::HeroSpeaks: talkerPose(TalkPose); break;
      case C::None: break;
    }
  };
}

// The table must not be empty: front() is read below.
void SpeakerScript::startDialogue(std::span<const SpeakerPage> dialogue)
{
  pages_.clear();
  cues_.clear();
  for (const SpeakerPage& p : dialogue) {
    const TextPlace at = p.byHero ? heroText_ : speakerText_;
    pages_.push_back({p.first, p.last, at.x, at.y});
    cues_.push_back(p.cue);
  }
  pager_.pages = pages_;
  Page = 0;
  StateCount = 0;
  CurFrame = dialogue.front().first;
  Talking = true;
}

// A prop that crackles never reaches the listening state, so the script simply keeps waiting
// through such an event.
bool SpeakerScript::propReady(std::span<const SpeakerPage> dialogue, bool faceRight)
{
  if (Prop->State != Listen) return false;
  startDialogue(dialogue);
  if (faceRight) faceLive(0);
  return true;
}

bool SpeakerScript::talk()
{
  pager_.tick(*this, Page);
  if (!pager_.finished(Page)) return false;
  Talking = false;
  return true;
}

void SpeakerScript::endTalk(char request, char next, bool talkerDone)
{
  // After a dialogue that ends on a hero's page, such as kOpenPowerOff, no further Talks cue would
  // end the talking pose.
  if (talkerDone) talkerPose(TalkDonePose);
  Prop->Request = request;
  Step = next;
}

void SpeakerScript::show()
{
  if (!Talking) return;
  if (CurFrame < 0 || CurFrame >= frameCount(FontFrameInfo))
    fatalError("\n SPEAKER CurFrame = %d\n EventStep = %d", CurFrame, Step);
  pager_.showWithPrompt(*this, Page);
}

Speaker_KEY::Speaker_KEY()
    : SpeakerScript({90, 180}, {150, 110},
                    new ControlSpeaker_ST7(952, 1, 0, 122, 870, 80, 936, 760, 844, 998, 149, 3, &Stage7SAVE[15]))
{
  X = 970;
  CurFrame = 500;
  // Byte 15 at 1 means the talk is still due and the key not yet dropped. Otherwise byte 16 at 1
  // puts the disk there directly as an item.
  if (Stage7SAVE[15] == 1) {
    Place = new KeyPlace(1036, 764, 65);
    EffectList.addActor(Place);
    Step = KEY_WAIT;
  } else if (Stage7SAVE[16] == 1) {
    ItemList.addActor(new KeyDisk(1036, 758, 0, 65));
    Step = KEY_DONE;
  } else {
    Step = KEY_NOTHING;
  }
}

char Speaker_KEY::process()
{
  if (Step == KEY_WAIT && propReady(kKeyTalk, true)) {
    Step = KEY_TALK;
  } else if (Step == KEY_TALK && talk()) {
    endTalk(Close, KEY_DONE);
    dropKey(Place);
    // The byte is also the prop's message flag: from now on the button brings only crackling.
    Stage7SAVE[15] = 0;
  }
  return 1;
}

Speaker_PASSWD::Speaker_PASSWD()
    : SpeakerScript({86, 153}, {173, 114},
                    new ControlSpeaker_ST7(671, 1, 0, 180, 553, 136, 752, 824, 876, 702, 213, 2, &Stage7SAVE[11]))
{
  X = 670;
  CurFrame = 620;
  Step = Stage7SAVE[11] != 0 ? PASS_WAIT : PASS_WAIT_AGAIN;
}

char Speaker_PASSWD::process()
{
  switch (Step) {
    case PASS_WAIT:
      if (propReady(kPassTalk, false)) Step = PASS_TALK;
      break;
    case PASS_WAIT_AGAIN:
      if (propReady(kPassReplay, false)) Step = PASS_REPLAY;
      break;
    case PASS_TALK:
    case PASS_REPLAY:
      // Both talks lead here, so later button presses in this visit replay just the last page.
      // Stage7SAVE[11] is left alone, as the prop opens its eyes only while it is set.
      if (talk()) endTalk(Close, PASS_WAIT_AGAIN);
      break;
    default: break;
  }
  return 1;
}

Speaker_OPEN::Speaker_OPEN()
    : SpeakerScript({146, 158}, {93, 120},
                    new ControlSpeaker_ST7(1158, 1, 0, 1007, HomeViewX, SpeakerViewY, 1264, 1080, 324, 1189, 1040, 1,
                                           &Stage7SAVE[1]))
{
  X = 670;
  CurFrame = 0;
  char* const save = Stage7SAVE;
  if (save[5] == 1) {
    if (save[1] == 1) {
      Place = new KeyPlace(1196, 1086, 64);
      EffectList.addActor(Place);
      Step = OPEN_WAIT;
    } else {
      if (save[3] == 1) ItemList.addActor(new KeyDisk(1196, 1080, 0, 64));
      Step = OPEN_POWER;
    }
  } else if (save[2] != 0) {
    // With the power already on, OPEN_POWER moves on in its first tick and sets the flag for the
    // bridge talk.
    Step = OPEN_POWER;
  } else {
    // The bridge stands: its steps drop in again on every visit.
    for (int i = 0; i < 6; ++i) buildNoteBridge(i);
    raiseNoteBridge();
    Step = OPEN_DONE;
  }
}

void Speaker_OPEN::redirectWalk()
{
  const int walker = hero(1).isLive() ? 1 : 2;
  const ScriptHero h = hero(walker);
  if (!h.isLive()) return;
  // startEvent() aimed the hero at the button, (1264, 1108). The prop runs first, so this
  // overwrites that target from the tick the pan begins.
  if (Prop->State == ControlSpeaker_ST7::SPEAKER_PAN) {
    *h.markX = 1120;
    *h.markY = 1120;
  } else if (Prop->State == ControlSpeaker_ST7::SPEAKER_OPEN && h.object->X == 1120 && h.object->Y == 1120) {
    face(walker, 0);
  }
}

bool Speaker_OPEN::waitRedirected(std::span<const SpeakerPage> dialogue)
{
  redirectWalk();
  return propReady(dialogue, true);
}

char Speaker_OPEN::process()
{
  char* const save = Stage7SAVE;
  switch (Step) {
    case OPEN_WAIT:
      if (waitRedirected(kOpenTour)) Step = OPEN_TOUR;
      break;
    case OPEN_TOUR:
      if (talk()) {
        // No endTalk() here: the prop stays talking and the event stays open, so the heroes are
        // not released while the view travels.
        Step = OPEN_PAN_BRIDGE;
        CurFrame = 227;
        StateCount = 0;
      }
      break;
    case OPEN_PAN_BRIDGE:
    case OPEN_PAN_BACK: {
      const bool toBridge = Step == OPEN_PAN_BRIDGE;
      if (!panTo(toBridge ? BridgeViewX : HomeViewX, SpeakerViewY, {}, &Stage7MovFlag, this)) break;
      // Reached only once the view has arrived, so the counts are waiting times: 101 ticks at the
      // bridge, 71 back home.
      StateCount += 1;
      if (toBridge && StateCount > 100) {
        Step = OPEN_PAN_BACK;
        StateCount = 0;
      } else if (!toBridge && StateCount > 70) {
        Step = OPEN_TALK_ON;
        startDialogue(kOpenPowerOff);
      }
      break;
    }
    case OPEN_TALK_ON:
      if (talk()) {
        endTalk(Close, OPEN_POWER, true);
        dropKey(Place);
        save[1] = 0;
      }
      break;
    case OPEN_POWER:
      if (save[5] == 0) {
        // Set again after the first talk cleared it: an awake prop starts an event only while this
        // byte is 1.
        save[1] = 1;
        Step = OPEN_WAIT_AGAIN;
      }
      break;
    case OPEN_WAIT_AGAIN:
      if (waitRedirected(kOpenPowerOn)) Step = OPEN_BRIDGE_TALK;
      break;
    case OPEN_BRIDGE_TALK:
      // Listen, not Close: closing the eyes would end the event and free the heroes before the
      // bridge is built.
      if (talk()) endTalk(Listen, OPEN_PAN_BUILD);
      break;
    case OPEN_PAN_BUILD:
      if (panTo(BridgeViewX, SpeakerViewY, {}, &Stage7MovFlag, this)) {
        raiseNoteBridge();
        Step = OPEN_BUILD;
        StateCount = 0;
      }
      break;
    case OPEN_BUILD:
      for (int i = 0; i < 6; ++i)
        if (StateCount == BuildCounters[i]) buildNoteBridge(i);
      // Counted after the loop, or the first step, due at count 0, would never be built. The last
      // starts at 150; the rest of the 300 lets the view stay on the bridge.
      StateCount += 1;
      if (StateCount > 300) {
        Step = OPEN_PAN_HOME;
        StateCount = 0;
      }
      break;
    case OPEN_PAN_HOME:
      // The count is on the right of the test, so it goes up only after the pan has arrived.
      if (panTo(HomeViewX, SpeakerViewY, {}, &Stage7MovFlag, this) && ++StateCount > 70) {
        Step = OPEN_LAST_TALK;
        startDialogue(kOpenBridge);
      }
      break;
    case OPEN_LAST_TALK:
      if (talk()) {
        endTalk(Close, OPEN_DONE, true);
        // Byte 1 at 0 stops the awake prop from reacting to its button; byte 2 at 0 makes the
        // constructor put up the bridge on later visits.
        save[1] = 0;
        save[2] = 0;
      }
      break;
    default: break;
  }
  return 1;
}

void Speaker_OPEN::show()
{
  // Between the two talks of the tour the speaker's last picture stays while the view goes round.
  if (Step == OPEN_PAN_BRIDGE || Step == OPEN_PAN_BACK) showFixedFontFrame(93, 120, CurFrame);
  SpeakerScript::show();
}
