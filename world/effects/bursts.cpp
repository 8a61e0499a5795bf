/*
 * Runs short visual effects from constant tables. A BurstShape names the frames, offsets and
 * lifetime; each concrete constructor hands its shape and placement to TableEffect. There process
 * picks the table entry for the tick and returns 0 once the effect is over, and show draws what
 * was picked last. EffectEnemyDie alone adds further effects to EffectList while it runs.
 */
#include "world/effects/bursts.h"

#include "engine/files/frames.h"
#include "engine/actors/process_lists.h"
#include "engine/files/sprites.h"

namespace {

constexpr char ItemBank = 4;

// The dust drawings last 12 ticks and move for the first 8; the puff then settles where it is.
constexpr int16_t EffectDUSTSMALL[] = {406, 406, 406, 407, 407, 407, 408, 408, 408, 409, 409, 409};
// Each entry is a distance from the unchanging X for its own tick, not a step to add up: the -1 at
// index 2 shifts the puff by one column and the 0 after it brings it back.
constexpr int16_t EffectDUSTSMALLX[] = {0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr int16_t EffectDUSTSMALLY[] = {0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0};
constexpr int16_t EffectDUSTMIDDLE[] = {402, 402, 402, 403, 403, 403, 404, 404, 404, 405, 405, 405};
constexpr int16_t EffectDUSTMIDDLEX[] = {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
constexpr int16_t EffectDUSTMIDDLEY[] = {0, 0, -1, 0, 0, 0, 1, 0, 0, 0, 0, 0};
constexpr int16_t EffectDUSTBIG[] = {398, 398, 398, 399, 399, 399, 400, 400, 400, 401, 401, 401};
constexpr int16_t EffectDUSTBIGX[] = {0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0};
constexpr int16_t EffectDUSTBIGY[] = {0, 0, -1, 0, -1, 0, 1, 0, 0, 0, 0, 0};
// Indexed by the tick count / 2.
constexpr int16_t EffectSPATTACKX[] = {0, -11, -9, -9, -5, -4, -10, -11, -12};
constexpr int16_t EffectSPATTACKY[] = {0, -10, -9, -8, -5, -5, -9, -11, -12};
constexpr int16_t EffectDIESMALL[] = {437, 438, 439, 440, 441, 442, 442, 443, 443, 444, 444, 445, 445, 446, 446};
constexpr int16_t EffectDIESMALLX[] = {0, -2, -4, -7, -6, -10, -10, -13, -13, -18, -18, -17, -17, -16, -16};
constexpr int16_t EffectDIESMALLY[] = {0, -2, -4, -7, -5, -9, -10, -12, -13, -15, -16, -16, -17, -18, -19};
constexpr int16_t EffectENEMYDIEX[] = {0, -9, -5, -4, -11, -11, -11, -11, -11, -11};
constexpr int16_t EffectENEMYDIEY[] = {0, -9, -5, -5, -9, -5, -5, -5, -8, -11};
constexpr int16_t EffectENEMYDIESMALL[] = {543, 543, 544, 544, 545, 545, 546, 546};
constexpr int16_t EffectENEMYDIESMALLX[] = {0, 0, -1, -1, 1, 1, 2, 2};
constexpr int16_t EffectENEMYDIESMALLY[] = {0, 0, -1, -1, -3, -3, -6, -6};
constexpr int16_t EffectITEM[] = {471, 471, 471, 472, 472, 472, 473, 473, 473, 474, 474, 474};
constexpr int16_t EffectITEMX[] = {0, 0, 0, -3, -3, -3, -3, -3, -3, -7, -7, -7};
constexpr int16_t EffectSPARK[] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10};

// Takes the length from the array, so a longer table lengthens the effect: 12 dust entries give
// 11, which process turns into 12 ticks. The other tables of the same shape must be at least as
// long, as one index reads them all.
template <class T, int N>
constexpr int lastIndex(const T (&)[N]) {
  return N - 1;
}

using Draw = BurstShape::Draw;

constexpr BurstShape DustSmall{Draw::Sprite, EffectDUSTSMALL, 0, EffectDUSTSMALLX, EffectDUSTSMALLY,
                               lastIndex(EffectDUSTSMALL), 0, 0, -1};
constexpr BurstShape DustMiddle{Draw::Sprite, EffectDUSTMIDDLE, 0, EffectDUSTMIDDLEX, EffectDUSTMIDDLEY,
                                lastIndex(EffectDUSTMIDDLE), 0, 0, -1};
constexpr BurstShape DustBig{Draw::Sprite, EffectDUSTBIG, 0, EffectDUSTBIGX, EffectDUSTBIGY,
                             lastIndex(EffectDUSTBIG), 0, 0, -1};
constexpr BurstShape Attacked8{Draw::ItemFrame, nullptr, 1406, nullptr, nullptr, 5, 0, 0, 0};
// Nine offsets are held two ticks each: 2 * 8 + 1 = 17 is the last count and 17 >> 1 = 8 the last
// index. Frames run from 410 to 418, drawn 15 rows above Row.
constexpr BurstShape SPAttack{Draw::Sprite, nullptr, 410, EffectSPATTACKX, EffectSPATTACKY,
                              2 * lastIndex(EffectSPATTACKX) + 1, 1, -15, 0};
constexpr BurstShape DieSmall{Draw::Sprite, EffectDIESMALL, 0, EffectDIESMALLX, EffectDIESMALLY,
                              lastIndex(EffectDIESMALL), 0, 0, 1};
// With mirrorSign 0, Flip does not alter the drawing; it is only handed on to the small bursts.
constexpr BurstShape EnemyDie{Draw::Sprite, nullptr, 427, EffectENEMYDIEX, EffectENEMYDIEY,
                              lastIndex(EffectENEMYDIEX), 0, 0, 0};
constexpr BurstShape EnemyDieSmall{Draw::Sprite, EffectENEMYDIESMALL, 0, EffectENEMYDIESMALLX,
                                   EffectENEMYDIESMALLY, lastIndex(EffectENEMYDIESMALL), 0, 0, 0};
constexpr BurstShape Item{Draw::Sprite, EffectITEM, 0, EffectITEMX, nullptr, lastIndex(EffectITEM), 0, 0, 0};
constexpr BurstShape Spark{Draw::BackFrame, EffectSPARK, 0, nullptr, nullptr, lastIndex(EffectSPARK), 0, 0, 0};

// Every effect that the sprite tables describe sits 5 rows nearer than what made it.
constexpr int NearerBy = 5;

}  // namespace

// Only a reference to shape is kept, so the shape must outlive the effect, as the constants above
// do.
TableEffect::TableEffect(const BurstShape& shape, int x, int sortY, int row, char flip)
    : Row(row), shape_(shape) {
  X = x;
  Y = sortY;
  Flip = flip;
  StateCount = 0;
  takeEntry(0);
}

// A null table falls back to a rule: frames count up from firstFrame, so index 3 of EnemyDie gives
// 427 + 3 = 430, and offsets are 0. The caller must keep index inside the tables.
void TableEffect::takeEntry(int index) {
  CurFrame = shape_.frames != nullptr ? shape_.frames[index] : shape_.firstFrame + index;
  DX = shape_.dx != nullptr ? shape_.dx[index] : 0;
  DY = shape_.dy != nullptr ? shape_.dy[index] : 0;
}

char TableEffect::process() {
  // The end is tested before the tables are read: the tick that ends the effect would read one
  // entry past them, and nothing is drawn on it anyway.
  if (StateCount > shape_.lastCount) return 0;
  takeEntry(StateCount >> shape_.indexShift);
  ++StateCount;
  return 1;
}

void TableEffect::show() {
  const int row = Row + shape_.rowOffset + DY;
  switch (shape_.draw) {
    case Draw::ItemFrame:
      showItemFrame(X + DX, row, CurFrame);
      break;
    case Draw::BackFrame:
      showBackFrame(X + DX, row, CurFrame);
      break;
    case Draw::Sprite:
      if (shape_.mirrorSign == 0) {
        putSprite(X + DX, row, ItemBank, CurFrame);
      } else if (Flip != 0) {
        // Mirroring reverses the sideways offset along with the picture: with sign 1 and a DX of
        // -18 the flipped sprite is drawn at X + 18, the unflipped one at X - 18. Sign -1 swaps
        // the two sides.
        putFlipSprite(X - shape_.mirrorSign * DX, row, ItemBank, CurFrame);
      } else {
        putSprite(X + shape_.mirrorSign * DX, row, ItemBank, CurFrame);
      }
      break;
  }
}

// Dust uses the caller's y as its sort row unchanged, without NearerBy.
EffectDustSmall::EffectDustSmall(int x, int y, int row, char flip) : TableEffect(DustSmall, x, y, row, flip) {}
EffectDustMiddle::EffectDustMiddle(int x, int y, int row, char flip) : TableEffect(DustMiddle, x, y, row, flip) {}
EffectDustBig::EffectDustBig(int x, int y, int row, char flip) : TableEffect(DustBig, x, y, row, flip) {}

void createDustEffect(int x, int y, int row, char flip, char size) {
  if (size == 1) {
    EffectList.addActor(new EffectDustSmall(x, y, row, flip));
  } else if (size == 2) {
    EffectList.addActor(new EffectDustMiddle(x, y, row, flip));
  } else {
    EffectList.addActor(new EffectDustBig(x, y, row, flip));
  }
}

EffectAttacked8::EffectAttacked8(int x, int y, int row) : TableEffect(Attacked8, x, y + NearerBy, row, 0) {}

EffectSPAttack::EffectSPAttack(int x, int y, int row) : TableEffect(SPAttack, x, y + NearerBy, row, 0) {}

EffectDieSmall::EffectDieSmall(int x, int y, int row) : TableEffect(DieSmall, x, y + NearerBy, row, 0) {}

EffectEnemyDie::EffectEnemyDie(int x, int y, int row, char flip)
    : TableEffect(EnemyDie, x, y + NearerBy, row, flip) {}

char EffectEnemyDie::process() {
  // Read before the base call increments it, so 7 and 9 below are the table indexes drawn in this
  // tick.
  const int count = StateCount;
  if (TableEffect::process() == 0) return 0;
  // The small bursts share this burst's sort row, a little higher up.
  if (count == 7) EffectList.addActor(new EffectEnemyDieSmall(X - 12, Y - NearerBy, Row - 2, Flip));
  // Index 9 is the last, so this burst starts on the final drawn tick. Y already includes NearerBy
  // and the constructor adds it again, hence the subtraction: 105 is passed as 100 and becomes
  // 105.
  if (count == 9) EffectList.addActor(new EffectEnemyDieSmall(X + 12, Y - NearerBy, Row - 2, Flip));
  return 1;
}

EffectEnemyDieSmall::EffectEnemyDieSmall(int x, int y, int row, char flip)
    : TableEffect(EnemyDieSmall, x, y + NearerBy, row, flip) {}

EffectItem::EffectItem(int x, int y, int row) : TableEffect(Item, x, y + NearerBy, row, 0) {}

// One value serves as both sort row and drawing row.
EffectSpark::EffectSpark(int x, int row) : TableEffect(Spark, x, row, row, 0) {}
