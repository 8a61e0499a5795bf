/*
 * Checks whom the scans for blows, body landings, grabs, thunder and items reach, and how links
 * between heroes and enemies are passed on. Tests place a hero and doubles at chosen offsets, call
 * a scan directly without running frames, then read its result and what the doubles recorded. In
 * the blow scans a target struck once needs setNormalEnemy before another strike can land. Heroes
 * owned by a local pointer are lent to the global hero pointers and taken out before the test
 * ends.
 */
#include <tuple>

#include "engine/files/frames.h"

#include "tests/heroes/attacks/attack_fixture.h"

namespace hero_test {
namespace {

using Blow = fakes::EnemyDouble::Blow;

class HitScans : public HeroAttacks {};

TEST_F(HitScans, OneSwingStrikesEachTargetOnceAndTheNextSwingAgain)
{
  Player* h = hero(1);
  auto* a = target(20);
  auto* b = target(22);
  auto* beside = target(80);
  EXPECT_EQ(h->scanAttack(10, 50), 1);
  EXPECT_EQ(h->scanAttack(10, 50), 0) << "the same swing, scanned on the next frame";
  EXPECT_EQ(a->blows, (std::vector<Blow>{{10, 0, 50}}));
  EXPECT_EQ(b->blows, (std::vector<Blow>{{10, 0, 50}}));
  EXPECT_TRUE(beside->blows.empty());
  // The scan does not stop at its first hit, and its result of 1 is no count; the hero has one
  // Partner link, which the last target struck keeps.
  EXPECT_EQ(h->Partner, b);
  EXPECT_EQ(a->Partner, h);
  h->setNormalEnemy();
  EXPECT_EQ(h->scanAttack(7, 50), 1);
  EXPECT_EQ(a->blows.size(), 2u);
}

TEST_F(HitScans, BasePointStrikesWhenTheOuterPointMisses)
{
  hero(1);  // loads the frames
  dropHero(1);
  auto striker = std::make_unique<fakes::CPUDouble>(HX, HY, Floor);
  PlayerCPUPTR = striker.get();
  auto* e = target(-10);  // body from x 78 to 102: the fist at 96 is in, its reach at 114 is not
  auto* beyond = target(-20);  // body from 68 to 92: neither
  striker->setNormalEnemy();
  ASSERT_EQ(striker->scanAttack(5, 50), 1);
  EXPECT_EQ(e->blows.size(), 1u);
  EXPECT_TRUE(beyond->blows.empty());
  // The spark at the base point, on the fist's drawing row.
  EXPECT_EQ(striker->sparks, (std::vector<fakes::CPUDouble::Spark>{{HX - 4, BaseHeight + HY - 20 - Floor, 5, 50}}));
  // The unique_ptr frees the double at the end of the test, so the global pointer must let go
  // first.
  PlayerCPUPTR = nullptr;
}

TEST_F(HitScans, StunnedEnemiesTakeTheBonusWithEightBitPower)
{
  struct Case { int heroIndex; bool scan2; char power, kind; Blow expected; };
  // In the table kinds 40 and 41 double the power, 10 to 20, while 42 and 43 give five halves of
  // it, 10 to 25. Kind 50 gets no extra power, but hero 1's scanAttack2 still turns it into kind
  // 48. Eight bits are kept: 200 gives 500 - 256 = 244.
  const Case cases[] = {
      {1, false, 10, 42, {25, 0, 48}},   // run attack
      {1, false, 10, 41, {20, 0, 48}},
      {1, false, 10, 50, {10, 0, 50}},
      {1, false, char(200), 43, {char(244), 0, 48}},  // 500 wraps at 256
      {1, true, 10, 40, {20, 0, 48}},    // hero 1's jump kick
      {1, true, 10, 50, {10, 0, 48}},    // every kind becomes the bonus kind
      {2, true, 10, 50, {10, 0, 50}},
      {2, true, 10, 40, {20, 0, 48}},
      {2, true, 10, 41, {20, 0, 48}},
      {2, true, 10, 42, {25, 0, 48}},
      {2, true, 10, 43, {25, 0, 48}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hero " << c.heroIndex << " kind " << int(c.kind));
    Player* h = hero(c.heroIndex);
    auto* e = target(20);
    e->CurState = 79;
    ASSERT_EQ(c.scan2 ? h->scanAttack2(c.power, c.kind) : h->scanAttack(c.power, c.kind), 1);
    EXPECT_EQ(e->blows, std::vector<Blow>{c.expected});
    EnemyList.delList();
    dropHero(c.heroIndex);
  }
}

TEST_F(HitScans, FramesWithoutTheFistPartOrOutsideTheSetStrikeNothing)
{
  Player* h = hero(1);
  auto* e = target(10);
  FRAMEHEADER& f = Player1FrameInfo[h->CurFrame];
  const unsigned char parts = f.parts;
  f.parts = 1;
  EXPECT_EQ(h->scanAttack2(10, 50), 0);
  EXPECT_EQ(h->scanAttack(10, 50), 1) << "one part is enough for the last-part scan";
  // Re-arms the target so that the misses that follow come from the frame, not from the blow just
  // taken.
  h->setNormalEnemy();
  f.parts = 0;
  EXPECT_EQ(h->scanAttack(10, 50), 0);
  f.parts = parts;
  h->CurFrame = frameCount(Player1FrameInfo);
  EXPECT_EQ(h->scanAttack(10, 50), 0);
  EXPECT_EQ(e->blows.size(), 1u);
}

TEST_F(HitScans, SceneryTakesKindBeforeSideAndNoNumber)
{
  Player* h = hero(1);
  h->Flip = 1;
  auto* b = new fakes::BackDouble(HX - 20, HY - 4, Floor);
  BackList.addActor(b);
  h->setNormalEnemy();
  const int before = effects();
  EXPECT_EQ(h->scanAttack(9, 42), 1);
  EXPECT_EQ(h->scanAttack(9, 42), 0);
  ASSERT_EQ(b->blows.size(), 1u);
  EXPECT_EQ(b->blows[0], (Blow{9, 1, 42}));
  EXPECT_EQ(effects(), before + 1) << "a spark, no damage number";
}

TEST_F(HitScans, HeroesStrikeEachOther)
{
  Player* h = hero(1);
  auto victim = std::make_unique<fakes::FANDouble>(HX + 20, HY, Floor);
  PlayerFANPTR = victim.get();
  FANIsLive = 1;
  h->setNormalEnemy();
  // A combo blow: the victim flinches at once, from the front (opposite facings).
  victim->Flip = 1;
  victim->HP = 0;
  EXPECT_EQ(h->scanAttack(6, 50), 1);
  EXPECT_EQ(victim->NextState, 11);
  EXPECT_EQ(victim->HP, -6);
  EXPECT_EQ(victim->HittableBy1, 0);
  EXPECT_EQ(h->Partner, victim.get());
  // From behind, in the air.
  victim->Flip = 0;
  victim->InAir = 1;
  EXPECT_EQ(victim->setPlayerAttacked(3, 0, 79, 2), 3);
  EXPECT_EQ(victim->NextState, 14);
  // Other kinds go to the victim's own reaction, with kind 0.
  h->setNormalEnemy();
  EXPECT_EQ(h->scanAttack(8, 42), 1);
  // The list holds this blow alone: kinds 50 and 79 above set the flinch without going through the
  // victim's own reaction.
  EXPECT_EQ(victim->blows, (std::vector<Blow>{{8, 0, 0}}));
  // Invulnerable: skipped.
  h->setNormalEnemy();
  // Set after setNormalEnemy, so that the attribute and not the mark of the last swing makes the
  // scan miss.
  victim->Attribute = 4;
  EXPECT_EQ(h->scanAttack(8, 50), 0);
  PlayerFANPTR = nullptr;
  FANIsLive = 0;
}

TEST_F(HitScans, BodyAttackLandsOnCentreRightOrLeftEdge)
{
  struct Case { int dx; char enemyFlip; char result, state; };
  // The state depends on how the enemy is turned: 53 when it faces away from the hero, 52 when it
  // faces it. At dx 18 flip 0 looks right, away from the hero; at dx -18 the same flip looks
  // towards it.
  const Case cases[] = {
      {0, 0, 1, 73}, {18, 0, 2, 53}, {18, 1, 2, 52}, {-18, 0, 3, 52}, {-18, 1, 3, 53}, {40, 0, 0, 0},
  };
  for (char heroFlip : {char{0}, char{1}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "dx " << c.dx << " enemy flip " << int(c.enemyFlip) << " hero flip " << int(heroFlip));
      Player* h = hero(1);
      h->Flip = heroFlip;
      h->Z = 70;
      h->BodyAttackTop = 100;  // the enemy's top at 80: power (100 - 80) / 4 + 1
      auto* e = target(c.dx);
      e->Flip = c.enemyFlip;
      EXPECT_EQ(h->scanBodyAttack(), c.result);
      if (c.result != 0) { EXPECT_EQ(e->bodyBlows, (std::vector<Blow>{{6, 0, c.state}})); }
      EnemyList.delList();
      dropHero(1);
    }
  }
}

TEST_F(HitScans, BodyAttackReachesTheSecondListOnlyWhenTheFirstMisses)
{
  Player* h = hero(1);
  h->Z = 70;
  h->BodyAttackTop = 100;
  auto* second = target(10, Enemy2List);
  auto* first = target(0);
  EXPECT_EQ(h->scanBodyAttack(), 1);
  EXPECT_TRUE(second->bodyBlows.empty());
  first->Attribute = 0;
  EXPECT_EQ(h->scanBodyAttack(), 1);
  EXPECT_EQ(second->bodyBlows, (std::vector<Blow>{{6, 0, 73}}));
}

TEST_F(HitScans, GrabReachesPerHeroAndScan)
{
  // The near edge of the enemy (its x minus 12, the hero facing right) at `edge` from the hero.
  struct Case { int heroIndex; bool scan2; int edge; char attribute; int dz; char grabbed; };
  // Neighbouring cases sit on both sides of a limit: scanCatch reaches 9 pixels for hero 1 and 11
  // for hero 2, scanCatch2 20 and 41, and one pixel more misses. In depth 6 still passes and 7
  // either way fails; attribute 3 is not grabbed.
  const Case cases[] = {
      {1, false, 9, 1, 0, 1},  {1, false, 10, 1, 0, 0}, {2, false, 11, 1, 6, 1}, {2, false, 12, 1, 0, 0},
      {1, true, 20, 1, 0, 1},  {1, true, 21, 1, 0, 0},  {2, true, 41, 1, 0, 1},  {2, true, 42, 1, 0, 0},
      {1, false, 5, 3, 0, 0},  {1, false, 5, 1, 7, 0},  {1, true, 5, 1, -7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hero " << c.heroIndex << " scan2 " << c.scan2 << " edge " << c.edge);
    Player* h = hero(c.heroIndex);
    // The body reaches 12 pixels either side of its x, so an edge at 9 needs the enemy at 21.
    auto* e = target(c.edge + 12, EnemyList, 0, Floor + c.dz);
    e->Attribute = c.attribute;
    EXPECT_EQ(c.scan2 ? h->scanCatch2() : h->scanCatch(), c.grabbed);
    if (c.grabbed == 1) {
      EXPECT_EQ(e->Partner, h);
      EXPECT_EQ(h->Partner, e);
      // The grab turns the enemy towards the hero: as a pending reaction, or at once.
      if (c.scan2) {
        EXPECT_EQ(e->Flip, 1);
      } else {
        EXPECT_EQ(e->NextState, 80);
      }
    }
    EnemyList.delList();
    dropHero(c.heroIndex);
  }
}

TEST_F(HitScans, ThunderStrikesTheWholeAreaOfBothLists)
{
  Player* h = hero(2);
  // The byte is read as unsigned, since a reach above 127 would turn negative where char is
  // signed.
  const int reachX = static_cast<unsigned char>(static_cast<PlayerFAN*>(h)->param(ThunderReachX));
  // Both limits are exclusive: reachX - 1 and depth 59 are struck, reachX and depth 60 are not.
  auto* inX = target(reachX - 1);
  auto* outX = target(-reachX);
  auto* inZ = target(0, EnemyList, 0, Floor + 59);
  auto* outZ = target(0, EnemyList, 0, Floor - 60);
  auto* shielded = target(5);
  shielded->Attribute = 4;
  auto* second = target(5, Enemy2List);
  // The same attribute 4 shields the enemy in the first list but not this one in the second.
  second->Attribute = 4;
  EXPECT_EQ(h->scanThunderAttack(7), 1);
  for (auto* e : {inX, inZ, second}) {
    EXPECT_EQ(e->NextState, 75);
    EXPECT_EQ(e->HP, -7);
  }
  for (auto* e : {outX, outZ, shielded}) EXPECT_EQ(e->NextState, 0);
}

TEST_F(HitScans, ItemScanTakesTheFirstHitScansItemInReach)
{
  Player* h = hero(2);
  auto* falling = new HitScansItem(HX + 5, HY, Floor, 12, 7);
  auto* far = new HitScansItem(HX + 30, HY, Floor, 1, 8);
  auto* first = new HitScansItem(HX - 14, HY, Floor + 6, 11, 9);
  auto* second = new HitScansItem(HX, HY, Floor, 1, 10);
  for (auto* item : {falling, far, first, second}) ItemList.addActor(item);
  // falling is in reach but passed over, and far is 30 pixels off; first wins over second, which
  // stands on the hero, because it comes earlier in the list.
  EXPECT_EQ(h->scanItem(), 9);
  EXPECT_EQ(first->NextState, 13);
  EXPECT_EQ(first->picker, 2);
  EXPECT_EQ(falling->NextState, 0);
  EXPECT_EQ(second->NextState, 0);
}

TEST_F(HitScans, TargetsFollowTheHeroesThroughDeathAndLevelUp)
{
  Player* cpu = hero(1);
  Player* fan = standing(makeFAN(140, HY), 140, HY);
  auto* a = target(20);
  auto* b = target(30, Enemy2List);
  a->Partner = fan;
  // Hero 1 dies: everything turns to hero 2, whose link to hero 1 goes.
  fan->Partner = cpu;
  cpu->changeEnemyCurEnemyPTR();
  EXPECT_EQ(a->Partner, fan);
  EXPECT_EQ(b->Partner, fan);
  EXPECT_EQ(fan->Partner, nullptr);
  // Hero 1 levels up: everything turns to the next object; the partner keeps a held enemy.
  auto next = std::make_unique<fakes::CPUDouble>(HX, HY, Floor);
  NextPlayerCPUPTR = next.get();
  fan->Partner = a;
  cpu->setEnemyCurEnemyPTR();
  EXPECT_EQ(a->Partner, next.get());
  EXPECT_EQ(b->Partner, next.get());
  // The link names an enemy, not hero 1, so it stays; once it names the old hero object, the same
  // call clears it.
  EXPECT_EQ(fan->Partner, a);
  fan->Partner = cpu;
  cpu->setEnemyCurEnemyPTR();
  EXPECT_EQ(fan->Partner, nullptr);
  // next is freed when the test ends, so the global goes back to the hero object still in place.
  NextPlayerCPUPTR = PlayerCPUPTR;
}

}  // namespace
}  // namespace hero_test
