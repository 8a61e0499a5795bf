/*
 * Plays a talk on a ledge as a chain of phases, from the trigger to the release of the heroes. The
 * heroes are frozen, walked to a common point and then to their own marks, the view is moved, and
 * a TalkPager runs the pages. Three tables share the page number as their index: the texts, the
 * cues for HighQuality and the heroes' poses; startPage applies the last two when a page begins.
 * Two pages have no text and wait for HighQuality instead, once for a state and once for him to be
 * gone.
 */
#include "scripts/stage4/ledge_talk.h"

#include <array>

#include "enemies/soldiers/high_quality.h"
#include "engine/actors/enemy_control.h"
#include "engine/actors/process_lists.h"
#include "scripts/kit/script_heroes.h"
#include "scripts/kit/script_slots.h"
#include "scripts/kit/script_world.h"
#include "scripts/stage4/stage4_controls.h"
#include "world/stage_state.h"

namespace {

// The text, cue and pose tables all need this length, and a page put in the middle must be put
// into all of them and may move the two waiting pages.
constexpr int PageCount = 29;
constexpr int WaitForPose = 2, WaitForExit = 28;
constexpr int Talk = 85, DoneTalking = 86;

// The texts spoken with both heroes; a page without text keeps an empty run.
constexpr std::array<TalkPage, PageCount> BothPages = {{
    {0, 13, 120, 102},    {15, 29, 120, 165},   {0, 0, 0, 0},         {44, 57, 130, 120},   {59, 78, 120, 165},
    {80, 96, 130, 120},   {98, 117, 120, 102},  {131, 143, 120, 102}, {152, 158, 120, 165}, {160, 171, 93, 189},
    {189, 204, 120, 102}, {229, 252, 120, 102}, {254, 273, 120, 102}, {275, 293, 120, 165}, {309, 322, 93, 189},
    {324, 336, 93, 189},  {364, 389, 120, 102}, {391, 405, 120, 102}, {420, 433, 120, 102}, {453, 470, 120, 165},
    {495, 518, 120, 102}, {520, 541, 120, 102}, {543, 570, 120, 102}, {598, 624, 120, 102}, {626, 634, 120, 102},
    {636, 655, 120, 165}, {676, 694, 120, 102}, {696, 716, 120, 102}, {0, 0, 0, 0},
}};
// A lone hero hears other texts on some pages, and pages 9, 14 and 15 stand higher.
constexpr std::array<TalkPage, PageCount> lonePages()
{
  // Starts from the shared texts and replaces 14 pages, so a change in BothPages reaches a lone
  // hero on the other 15. Pages 9 and 15 keep their frames and change just their place.
  auto pages = BothPages;
  pages[3] = {31, 42, 130, 120};
  pages[7] = {119, 129, 120, 102};
  pages[8] = {145, 150, 120, 165};
  pages[9] = {160, 171, 120, 165};
  pages[10] = {173, 187, 120, 102};
  pages[11] = {206, 227, 120, 102};
  pages[14] = {295, 307, 120, 165};
  pages[15] = {324, 336, 120, 165};
  pages[16] = {338, 362, 120, 102};
  pages[18] = {407, 418, 120, 102};
  pages[19] = {435, 451, 120, 165};
  pages[20] = {472, 493, 120, 102};
  pages[23] = {572, 596, 120, 102};
  pages[26] = {657, 674, 120, 102};
  return pages;
}
constexpr std::array<TalkPage, PageCount> LonePages = lonePages();

// HighQuality's cues by page: 10 and 13 are its poses, 12 sends it to its stance, 34 away.
constexpr char Cue[PageCount] = {0, 0, 12, 10, 13, 10, 0, 0, 13, 0, 10, 0, 0, 13, 0,
                                 0, 10, 0, 0, 13, 10, 0, 0, 0, 0, 13, 10, 0, 34};
// The heroes' poses: who speaks (talker), both (hero 2 talks to hero 1), or the second hero
// (hero 1 when hero 2 is out).
enum class Poses : char { None, Talker85, Talker86, Both, Second86 };
constexpr Poses HeroPoses[PageCount] = {
    Poses::None,     Poses::Talker85, Poses::Talker86, Poses::None,     Poses::Talker85, Poses::Talker86,
    Poses::None,     Poses::None,     Poses::Talker85, Poses::Both,     Poses::Second86, Poses::None,
    Poses::None,     Poses::Talker85, Poses::Both,     Poses::None,     Poses::Second86, Poses::None,
    Poses::None,     Poses::Talker85, Poses::Talker86, Poses::None,     Poses::None,     Poses::None,
    Poses::None,     Poses::Talker85, Poses::Talker86, Poses::None,     Poses::None,
};

// The >= also takes in 29, the number after the last page, so neither a key press nor show treats
// it as a page with text.
bool silent(int page) { return page == WaitForPose || page >= WaitForExit; }

}  // namespace

Control8Stage4::Control8Stage4(int slot) : EventActor(5000), Slot(slot), pager(BothPages)
{
  Phase = LEDGE_TRIGGER;
  setTrigger({513, 904, 730, 1016});
  ViewTargetX = 550;
  ViewTargetY = 110;
  EnemyList.addActor(new HighQuality(776, 935, 128, 64, 40, 5, slot));
  // Follows the creation of HighQuality because order finds him through his slot.
  order(11);
  StateCount = 0;
  CurFrame = 0;
  pager.pressAllowed = [](int page) { return !silent(page); };
  pager.kindOf = [](int page) { return silent(page) ? PageKind::WaitUntil : PageKind::Text; };
  pager.waitOver = [this](int page) {
    if (page == WaitForPose) {
      const HighQuality* hq = steerAs<HighQuality>(Slot);
      // Page 2 orders state 12 and then waits until he shows state 13. An empty slot doesn't count
      // as having reached it.
      return hq != nullptr && hq->CurState == 13;
    }
    // Page 28 has sent him away with state 34, and the talk ends when his slot is no longer alive.
    return !slotAlive(Slot);
  };
  pager.startPage = [this](int page) { startPage(page); };
}

void Control8Stage4::order(char state) const
{
  // Without him in the slot the order is dropped, so a cue needs no check by its caller.
  if (HighQuality* hq = steerAs<HighQuality>(Slot)) hq->NextState = state;
}

void Control8Stage4::startPage(int page)
{
  switch (HeroPoses[page]) {
    case Poses::Talker85:
      pose(talker(), Talk);
      break;
    case Poses::Talker86:
      pose(talker(), DoneTalking);
      break;
    case Poses::Both:
      // A lone hero gets no new pose here and keeps the last one: on page 8 it takes 85, page 9
      // leaves it, and page 10 sets 86. With two heroes page 9 moves the 85 to hero 2, and page 10
      // ends it there.
      if (bothLive()) {
        pose(2, Talk);
        pose(1, DoneTalking);
      }
      break;
    case Poses::Second86:
      pose(hero(2).isLive() ? 2 : 1, DoneTalking);
      break;
    case Poses::None:
      break;
  }
  if (Cue[page] != 0) order(Cue[page]);
  // The next control is added as HighQuality starts to leave, before the heroes are released.
  if (page == WaitForExit) ControlList.addControl(new Control9Stage4(15));
}

char Control8Stage4::process()
{
  switch (Phase) {
    case LEDGE_TRIGGER: {
      // Only heroes up on the ledge count, not those on the low ground under it.
      auto onLedge = [] {
        for (int n : {1, 2}) {
          const ScriptHero h = hero(n);
          // One live hero at a height of 1000 or less holds the scene back, even when the other is
          // already up.
          if (h.isLive() && h.object->Z <= 1000) return false;
        }
        return true;
      };
      if (triggerAndFreeze({.extra = onLedge})) Phase = LEDGE_GATHER;
      break;
    }
    case LEDGE_GATHER:
      // Both heroes get the same point first; their separate marks follow once they have arrived.
      walkPair(waits(), Mark3X, Mark3Y, Mark3X, Mark3Y);
      Phase = LEDGE_GATHERED;
      break;
    case LEDGE_GATHERED:
      if (arrived(waits(), 10, 7)) {
        walkPair(waits(), Mark1X, Mark1Y, Mark2X, Mark2Y);
        Phase = LEDGE_AT_MARKS;
      }
      break;
    case LEDGE_AT_MARKS:
      if (arrived(waits(), 10, 7)) {
        faceLive(0);
        Phase = LEDGE_PAN;
      }
      break;
    case LEDGE_PAN:
      // ViewReady is set by the step below on the tick the pan ends, so the talk is prepared one
      // tick later.
      if (ViewReady != 0) {
        Phase = LEDGE_TALK;
        StateCount = 0;
        CurFrame = 0;
        Page = 0;
        // The table is chosen once, just before the talk, by the number of heroes live at that
        // moment.
        pager.pages = bothLive() ? std::span<const TalkPage>(BothPages) : std::span<const TalkPage>(LonePages);
        break;
      }
      // Held at 0 while the view is being moved, and set back to 1 in the release phase.
      CanScroll = 0;
      if (panTo(ViewTargetX, ViewTargetY, PanSteps{2, 2, 1}, &CanScroll, this)) {
        ViewReady = 1;
        CurFrame = 0;
        StateCount = 0;
        Page = 0;
      }
      break;
    case LEDGE_TALK:
      pager.tick(*this, Page);
      // Tested right after the tick, so the phase changes before show could ask for a page past
      // the end.
      if (pager.finished(Page)) {
        Phase = LEDGE_RELEASE;
        StateCount = 0;
        Page = 0;
      }
      break;
    default:
      releaseLive({.scene = this});
      CanScroll = 1;
      // Cleared in this last phase alone, so the entry keeps its value until the whole scene has
      // been played.
      Stage4SAVE[12] = 0;
      return 0;
  }
  return 1;
}

void Control8Stage4::show()
{
  // The waiting pages have empty text entries, so neither text nor prompt is drawn for them.
  if (Phase != LEDGE_TALK || silent(Page)) return;
  pager.showWithPrompt(*this, Page);
}
