/*
 * Gives three hint characters their frame ranges, page tables and dialogue order on top of the
 * shared hit, pan and page handling. Each animate() turns State and Step into CurFrame, and each
 * talk() offers its table to showPageOf(), which shows a page once the previous box is done. Two
 * of them walk straight through their pages and stop earlier on a repeat hearing. The third puts
 * turning and pausing states between pages, so its talk() also waits for endTimedState() to move
 * those on.
 */
#include "scripts/hints/stage_hints.h"

#include "scripts/kit/script_heroes.h"

namespace {

using S = HintSpeaker;

constexpr HintLook ManLook{.hitTicks = 59, .viewX = 550, .viewY = 438, .sortKey = 1000, .listening = 2, .waiting = 5, .bandRight = false};
// Steps must run on without a gap: showPageOf() advances TalkStep only when a page matches, so a
// missing step would leave the talk stuck with play frozen.
constexpr HintPage ManPages[] = {
    {8, 175, 130, 480, 488, S::CharacterOnly, true}, {9, 174, 128, 490, 498, S::Same, true},
    {10, 151, 126, 500, 521, S::Hero, false},        {11, 152, 127, 523, 542, S::Same, false},
    {12, 174, 128, 544, 559, S::Character, false},   {13, 151, 126, 561, 576, S::Hero, false},
    {14, 172, 126, 578, 587, S::Character, false},   {15, 174, 128, 589, 611, S::Same, false},
    {16, 173, 125, 613, 622, S::Same, false},        {17, 174, 128, 624, 645, S::Same, false},
    {18, 172, 126, 647, 663, S::Same, false},        {19, 151, 126, 665, 675, S::Hero, false},
    {20, 148, 128, 677, 699, S::Same, false},
};

constexpr HintLook VideoLook{.hitTicks = 128, .viewX = 950, .viewY = 680, .sortKey = 2000, .listening = 2, .waiting = 5, .bandRight = true};
constexpr HintPage VideoPages[] = {
    {8, 64, 138, 200, 212, S::CharacterOnly, true}, {9, 200, 136, 214, 221, S::Hero, false},
    {10, 67, 139, 223, 241, S::Character, false},   {11, 69, 138, 243, 262, S::Same, false},
    {12, 67, 140, 264, 275, S::Same, false},        {13, 68, 139, 277, 300, S::Same, false},
};

constexpr HintLook DenserLook{.hitTicks = 98, .viewX = 620, .viewY = 1820, .sortKey = 9000, .listening = 6, .waiting = 7, .bandRight = false};
// Step 8's page is shown by the turn-around; 9 and 10 take a breath before the talk.
constexpr HintPage DenserPages[] = {
    {8, 64, 118, 800, 815, S::Same, true},         {10, 67, 119, 817, 833, S::Same, false},
    {11, 160, 118, 835, 845, S::Hero, false},      {12, 162, 120, 847, 855, S::Same, false},
    {13, 68, 119, 857, 873, S::Character, false},  {14, 67, 120, 875, 887, S::Same, false},
    {15, 67, 121, 889, 909, S::Same, false},       {16, 164, 118, 911, 924, S::Hero, false},
    {17, 165, 120, 926, 938, S::Same, false},      {18, 68, 121, 954, 965, S::Character, false},
    {19, 67, 120, 967, 987, S::Same, false},       {20, 68, 119, 989, 999, S::Same, false},
    {21, 69, 120, 1001, 1021, S::Same, false},     {22, 68, 118, 1023, 1035, S::Same, false},
    {23, 69, 117, 1037, 1049, S::Same, false},     {24, 164, 118, 1051, 1068, S::Hero, false},
};

// Denser states besides idle, hit, talking.
constexpr char DenserListening = 6, DenserTurning = 7, DenserFirstWords = 8, DenserBreath = 9, DenserReady = 10,
               DenserTurningBack = 11;
// After page 24 TalkStep is 25, which waits for that last box to finish; 26 is therefore kept
// apart for the turn back.
constexpr char DenserLastPage = 24, DenserBackToIdle = 26;

}  // namespace

// The base constructor cannot reach this class's animate(), so it is called here to set CurFrame
// before the first show().
HintMan::HintMan(int x, int y, char facing, char* heard) : HintCharacter(x, y, facing, heard, ManLook) { animate(); }

void HintMan::animate()
{
  switch (State) {
    case 1: CurFrame = 970 + Step; break;
    // Each frame lasts two ticks: Step 35 gives 1132, and Step 36 wraps to 1115.
    case 2: CurFrame = 1115 + (Step / 2) % 18; break;
    case 3: CurFrame = 1030 + Step % 84; break;
    case 5: CurFrame = 1115; break;
    default: break;
  }
}

void HintMan::talk()
{
  // A repeat hearing shows pages 8 and 9 only; a first one runs to 20.
  const char last = heardBefore() ? 9 : 20;
  if (TalkStep <= last) {
    showPageOf(ManPages);
    return;
  }
  // TalkStep is past the last page here, but that page's box may still be running.
  if (Done != 1) return;
  // The pose goes to the talker, whom endTalk forgets.
  if (!heardBefore()) pose(86);
  endTalk(false);
}

HintVideo::HintVideo(int x, int y, char facing, char* heard) : HintCharacter(x, y, facing, heard, VideoLook)
{
  animate();
}

void HintVideo::animate()
{
  switch (State) {
    case 1: CurFrame = 90 + Step; break;
    case 2: CurFrame = 308 + Step % 132; break;
    case 3: CurFrame = 219 + Step % 88; break;
    case 5: CurFrame = 308; break;
    default: break;
  }
}

void HintVideo::talk()
{
  // A repeat hearing consists of page 8 alone.
  const char last = heardBefore() ? 8 : 13;
  if (TalkStep <= last) {
    showPageOf(VideoPages);
    return;
  }
  if (Done == 1) endTalk(true);
}

HintDenser::HintDenser(int x, int y, char facing, char* heard) : HintCharacter(x, y, facing, heard, DenserLook)
{
  animate();
}

void HintDenser::animate()
{
  switch (State) {
    case 1: CurFrame = 758 + Step; break;
    case 2: CurFrame = 660 + Step % 97; break;
    case 3: CurFrame = 1018 + Step % 140; break;
    case DenserListening: CurFrame = 993 + Step % 24; break;
    case DenserTurning:
      CurFrame = 857 + Step;
      // The facing changes partway through the turn, from its ninth frame on.
      if (Step >= 8) Flip = 1;
      break;
    case DenserFirstWords: CurFrame = 935 + Step % 46; break;
    case DenserBreath: CurFrame = 982 + Step; break;
    case DenserReady: CurFrame = 935; break;
    case DenserTurningBack:
      CurFrame = 1159 + Step;
      Flip = 0;
      break;
    default: break;
  }
}

void HintDenser::endTimedState()
{
  struct Timed {
    char state;
    int ticks;
    char then;
  };
  // Ticks match the frames drawn: 77 of turning cover 857 to 933, 10 of breath 982 to 991, and 12
  // of turning back 1159 to 1170.
  static constexpr Timed timed[] = {{DenserTurning, 77, DenserReady}, {DenserBreath, 10, 3}, {DenserTurningBack, 12, 2}};
  for (const Timed& t : timed)
    if (State == t.state && Step >= t.ticks) {
      setState(t.then);
      return;
    }
}

void HintDenser::talk()
{
  switch (TalkStep) {
    case 8:
      // The pan may end before the turn does, so the first page waits for DenserReady. Its speaker
      // is Same, which leaves the talking state to be set here.
      if (State == DenserReady && showPageOf(DenserPages)) setState(DenserFirstWords);
      return;
    case 9:
      if (Done == 1) {
        setState(DenserBreath);
        TalkStep = 10;
      }
      return;
    case 10:
      // endTimedState() ends the breath by entering state 3; until then nothing is shown.
      if (State == DenserBreath) return;
      // Guarded because setState() clears Step, and doing that on every tick would hold the
      // animation at its first frame.
      if (State != 3) setState(3);
      // A repeat hearing ends after the first words, skipping pages 10 to 24.
      if (heardBefore()) {
        setState(DenserTurningBack);
        TalkStep = DenserBackToIdle;
        return;
      }
      showPageOf(DenserPages);
      return;
    case DenserBackToIdle:
      // State 2 is reached when the turn back has played out, so play stays frozen until the
      // character is idle again.
      if (State == 2) endTalk(true);
      return;
    default:
      if (TalkStep <= DenserLastPage) {
        showPageOf(DenserPages);
      } else if (Done == 1) {
        setState(DenserTurningBack);
        // Must come before endTalk(), which clears the Talker that pose() uses.
        pose(86);
        TalkStep = DenserBackToIdle;
      }
      return;
  }
}
