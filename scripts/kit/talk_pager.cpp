/*
 * Writes a talk page out frame by frame; a press first completes the page, the next one turns it.
 * The scene owns StateCount, CurFrame and the page byte: tick() changes them and showPage() reads
 * them for drawing. StateCount is both the page's clock and its state: zero means not yet started,
 * past rules.skipLimit means complete.
 */
#include "scripts/kit/talk_pager.h"

#include "engine/files/frames.h"
#include "engine/input/keyboard.h"
#include "engine/files/sprites.h"

namespace {

constexpr uint8_t EnterKey = 0x1C;

}  // namespace

bool TalkPager::pressed() { return checkKey(EnterKey) || P1AT == 1 || P2AT == 1; }

void TalkPager::turn(Chipactor& actor, char& page)
{
  // Zero makes the next tick() run startPage for the new page.
  actor.StateCount = 0;
  page = static_cast<char>(pageAfter ? pageAfter(page) : page + 1);
}

void TalkPager::frameStep(Chipactor& actor, char page)
{
  const TalkPage& p = pages[page];
  actor.CurFrame = p.first + actor.StateCount / 5;
  if (actor.CurFrame > p.last) {
    actor.CurFrame = p.last;
    // With the defaults, frames 0 to 12 run out at 65 and StateCount jumps to 166, so the next
    // press turns the page.
    actor.StateCount += rules.completeStep;
  }
  actor.StateCount += 1;
}

void TalkPager::readPress(Chipactor& actor, char& page)
{
  if (!pressed()) return;
  if (!pressAllowed || pressAllowed(page)) {
    const bool writing = rules.skipBelow ? actor.StateCount < rules.skipLimit : actor.StateCount <= rules.skipLimit;
    if (writing) {
      actor.StateCount += rules.skipStep;
    } else {
      turn(actor, page);
    }
  }
  // Enter is taken back even on a page that ignores it, so it cannot turn the next one.
  setKey(EnterKey, 0);
}

void TalkPager::tick(Chipactor& actor, char& page)
{
  if (finished(page)) return;
  const PageKind kind = kindOf ? kindOf(page) : PageKind::Text;
  if (actor.StateCount == 0 && startPage) startPage(page);
  if (kind == PageKind::ActAtOnce) {
    turn(actor, page);
    return;
  }
  if (kind == PageKind::WaitUntil) {
    actor.StateCount += 1;
    if (pressed()) setKey(EnterKey, 0);
    if (waitOver && waitOver(page)) turn(actor, page);
    return;
  }
  if (rules.inputFirst) {
    const char before = page;
    readPress(actor, page);
    // After a turn the new page waits for the next tick: a step now would move StateCount off zero
    // and skip its startPage.
    if (page == before && !finished(page)) frameStep(actor, page);
    return;
  }
  frameStep(actor, page);
  readPress(actor, page);
}

void TalkPager::showPage(const Chipactor& actor, char page) const
{
  if (finished(page)) return;
  showFixedFontFrame(pages[page].x, pages[page].y, actor.CurFrame);
}

void TalkPager::showPrompt(const Chipactor& actor)
{
  if (actor.StateCount <= 140) return;
  // With a completeStep of 100 a complete page gains 101 a tick, which still moves this remainder
  // by 1.
  if (actor.StateCount % 20 < 7) {
    putFixedSprite(150, 150, 4, 612);
  } else {
    putFixedSprite(143, 148, 4, 613);
  }
}
