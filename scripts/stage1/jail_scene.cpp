/*
 * Drives the jail from one save byte and one Phase counter: it opens the cage, waits for the
 * guards' slots, then freezes and walks the heroes, pans and talks. The talk is a list of twelve
 * pages in which text pages alternate with pages that only give the old man an order or wait for
 * him. The pager calls back into the lambdas set by the constructor for those orders and waits.
 * Each of them copes with a missing old man, so the scene also runs to its end without him.
 */
#include "scripts/stage1/jail_scene.h"

#include <array>

#include "engine/input/keyboard.h"
#include "heroes/player.h"
#include "scripts/kit/script_slots.h"
#include "scripts/kit/script_world.h"
#include "scripts/kit/event_characters.h"
#include "scripts/kit/event_characters.h"
#include "world/stage_state.h"

namespace {

// Stage1SAVE[14], the jail byte.
constexpr char JailKeyUsed = 2, JailOpen = 3, JailOver = 0;

// Pages without text keep an empty run; page 8's text depends on the heroes in play.
constexpr std::array<TalkPage, 12> JailPages = {{
    {0, 0, 0, 0},        {0, 0, 0, 0},         {0, 11, 180, 115},    {60, 79, 80, 155},
    {90, 110, 180, 115}, {115, 140, 180, 115}, {150, 163, 180, 115}, {0, 0, 0, 0},
    {379, 391, 180, 115}, {393, 408, 180, 115}, {0, 0, 0, 0},        {0, 0, 0, 0},
}};
// Only page 8 differs, so both tables keep the same length and page numbers and can be exchanged
// while the talk runs.
constexpr std::array<TalkPage, 12> lonePages()
{
  auto pages = JailPages;
  pages[8] = {366, 377, 180, 115};
  return pages;
}
constexpr std::array<TalkPage, 12> JailPagesLoneHero = lonePages();

// Must agree with kindOf in the constructor: the pages refused here, 0, 1, 7, 10 and 11, are the
// ones that act or wait.
bool textPage(int page) { return page >= 2 && page <= 9 && page != 7; }

// An order to the old man; none when he is not there (a visit in which the placement built none).
void command(int state)
{
  if (OldManPTR != nullptr) OldManPTR->NextState = state;
}
void commandTo(int state, int x, int row)
{
  command(state);
  if (OldManPTR == nullptr) return;
  OldManPTR->TargetX = x;
  OldManPTR->TargetRow = row;
}
// A missing old man counts as standing, otherwise the waits on pages 1 and 7 would not end.
bool oldManStands() { return OldManPTR == nullptr || OldManPTR->CurState == 8; }

}  // namespace

ControlEvent2::ControlEvent2(int slotA, int slotB) : EventActor(10000), SlotA(slotA), SlotB(slotB), pager(JailPages)
{
  Phase = 0;
  CurFrame = 0;
  setTrigger({782, 940, 1000, 1058});
  ViewTargetX = 710;
  ViewTargetY = 745;
  pager.rules = {.skipLimit = 140, .skipBelow = true, .skipStep = 140, .completeStep = 100};
  pager.pressAllowed = textPage;
  pager.kindOf = [](int page) {
    if (page == 0 || page == 10) return PageKind::ActAtOnce;
    if (page == 1 || page == 7 || page == 11) return PageKind::WaitUntil;
    return PageKind::Text;
  };
  pager.startPage = [](int page) {
    switch (page) {
      case 0: commandTo(1, 865, 850); break;
      case 3: talkerPose(85); command(8); break;
      case 4: talkerPose(86); command(2); break;
      case 7: command(3); break;
      case 10: commandTo(4, 100, 1000); break;
      default: break;
    }
  };
  // More than a test: when page 1 is over it also gives the next order and moves the old man to Y
  // 610. Page 11 holds until OldManPTR is null, that is, until he has gone.
  pager.waitOver = [this](int page) {
    if (page == 1 && oldManStands()) {
      command(2);
      if (OldManPTR != nullptr) OldManPTR->Y = 610;
      return true;
    }
    // The hand-over: the wait page counts its ticks, and the old man stands again after it.
    if (page == 7 && oldManStands()) return true;
    return page == 11 && OldManPTR == nullptr;
  };
}

char ControlEvent2::process()
{
  switch (Phase) {
    case 0:
      if (Stage1SAVE[14] == JailKeyUsed) {
        Stage1SAVE[14] = JailOpen;
        if (JailPTR != nullptr) JailPTR->NextState = 2;
      }
      // Not an else branch, so a cage opened just above can pass this test in the same tick.
      if (Stage1SAVE[14] == JailOpen && done({SlotA, SlotB})) {
        Phase = 1;
        StateCount = 0;
      }
      break;
    case 1:
      if (triggerAndFreeze()) {
        Phase = 2;
      }
      break;
    case 2:
      PauseFlag = 1;
      walkPair(waits(), 895, 1020, 925, 1020);
      Phase = 3;
      break;
    case 3:
      if (arrived(waits())) {
        faceLive(1);
        Phase = 4;
      }
      break;
    case 4:
      // Pan and talk share phase 4; until ViewReady is set the break keeps the pager from ticking,
      // and show() draws nothing.
      if (ViewReady == 0) {
        if (panTo(ViewTargetX, ViewTargetY, {1, 1, 1}, &CanScroll, this)) ViewReady = 1;
        break;
      }
      if (Page == 8 && StateCount == 1) command(2);
      // Chosen anew each tick, because the number of heroes in play can change during the talk.
      pager.pages = bothLive() ? std::span<const TalkPage>(JailPages) : std::span<const TalkPage>(JailPagesLoneHero);
      {
        // tick() may turn the page, so the old number is kept to catch the turns from 7 to 8 and
        // from 10 to 11.
        const char before = Page;
        pager.tick(*this, Page);
        if (before == 7 && Page == 8) CurFrame = 379;
        if (before == 10 && Page == 11) StateCount = 0;
        if (pager.finished(Page)) {
          Phase = 5;
          StateCount = 0;
        }
      }
      break;
    case 5:
      Phase = 6;
      break;
    default:
      releaseLive({.scene = this});
      CanScroll = 1;
      // JailOver matches neither test of phase 0, which is what keeps a later scene waiting there.
      Stage1SAVE[14] = JailOver;
      PauseFlag = 0;
      return 0;
  }
  return 1;
}

void ControlEvent2::show()
{
  if (Phase != 4 || ViewReady == 0) return;
  // Pages 0, 1, 10 and 11 show the prompt alone, and page 7 shows nothing.
  if (textPage(Page)) pager.showPage(*this, Page);
  if (Page != 7) TalkPager::showPrompt(*this);
}
