// The talk pages of a scene: each page is a run of font frames written out five ticks a frame,
// skipped to its end by a press and turned by the next. A scene holds one pager with its page
// table and rules and calls tick() once a tick while it talks; the pager drives the actor's
// StateCount (tick counter of the page) and CurFrame and the scene's Page byte.
#pragma once

#include <functional>
#include <span>

#include "engine/actors/actors.h"

struct TalkPage {
  int first, last;  // the run of font frames
  int x, y;         // where the page is drawn on the screen
};

enum class PageKind : char {
  Text,      // written out and turned by a press
  ActAtOnce, // its start action runs and the next page follows in the same tick
  WaitUntil, // no text: it stays until the scene's `waitOver` hook says so
};

struct PagerRules {
  int skipLimit = 100;      // a press at or below it (below it with skipBelow) completes the page
  bool skipBelow = false;
  int skipStep = 100;       // what the completing press adds
  int completeStep = 100;   // what the page adds on the tick its last frame is reached
  bool inputFirst = false;  // read the press before the frame step
};

class TalkPager {
 public:
  TalkPager(std::span<const TalkPage> pages, PagerRules rules = {}) : pages(pages), rules(rules) {}

  // One tick of the page `page` names. A page number past the table does nothing.
  void tick(Chipactor& actor, char& page);
  // The page's frame at its place; nothing past the table.
  void showPage(const Chipactor& actor, char page) const;
  // The blinking mark that asks for a press once a page has stood complete for a while.
  static void showPrompt(const Chipactor& actor);
  // The page and, once it has stood a while, the prompt.
  void showWithPrompt(const Chipactor& actor, char page) const
  {
    showPage(actor, page);
    showPrompt(actor);
  }
  // Past the last page of the table.
  bool finished(char page) const { return static_cast<size_t>(page) >= pages.size(); }
  // A press of this tick: Enter, or either attack button just pressed (held does not count).
  static bool pressed();

  std::span<const TalkPage> pages;
  PagerRules rules;
  std::function<void(int page)> startPage;       // poses and orders when a page starts
  std::function<bool(int page)> pressAllowed;    // unset: every page
  std::function<int(int page)> pageAfter;        // unset: the next one
  std::function<PageKind(int page)> kindOf;      // unset: every page is text
  std::function<bool(int page)> waitOver;        // for WaitUntil pages

 private:
  void frameStep(Chipactor& actor, char page);
  void readPress(Chipactor& actor, char& page);
  void turn(Chipactor& actor, char& page);
};
