// The weapons: the thrown bomb's flight and blast box, the armed mine under a grounded foot, the
// rocket fist's first hit, and the enemies' bomb that spares enemies.
#include "objects/items/weapons.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tests/objects/item_fixture.h"
#include "world/effects/pang_effects.h"
#include "objects/items/gems.h"

namespace {

using fakes::BackDouble;
using fakes::CPUDouble;
using fakes::EnemyDouble;
using fakes::FANDouble;
using Blow = EnemyDouble::Blow;
using item_test::ItemTest;

// The lengths differ so that a sample can be recognised by its size, which is what playing() is
// compared with.
constexpr int kMineBytes = 100, kBangBytes = 200, kBounceBytes = 300;

// An enemy placed around (200, 100) and the test that it took exactly `expected`.
std::function<bool()> placeEnemy(int dx, int dy, int dz, char attribute, char air, Blow expected)
{
    // The actor goes into EnemyList while the returned check keeps the bare pointer, so the check
    // must run before the lists are reset.
    auto* e = new EnemyDouble(200 + dx, 100 + dy, dz);
    e->Attribute = attribute;
    e->InAir = air;
    EnemyList.addActor(e);
    // A one-element vector is compared, so a target struck twice fails just like one that was
    // missed.
    return [e, expected] { return e->blows == std::vector<Blow>{expected}; };
}

class Weapons : public ItemTest {
protected:
    static int pangs()
    {
        // Other effects share this list, such as the damage numbers of a blow, so the cast picks
        // out the blasts.
        int n = 0;
        for (Effectactor* e = EffectList.head; e != nullptr; e = e->next)
            n += dynamic_cast<EffectItemPang*>(e) != nullptr;
        return n;
    }
    // The samples started during one call, by their byte counts.
    std::vector<int> soundsOf(const std::function<void()>& act)
    {
        std::vector<int> sounds;
        // Starting a sample moves Channel on, so a changed value means that something was played.
        // Only the channel it ends on is read, which gives at most one entry per call.
        const unsigned short before = Channel;
        act();
        if (Channel != before)
            sounds.push_back(playing(Channel));
        return sounds;
    }
};

// Pairs of cases straddle each limit around the bomb at (200, 100, 0). An enemy is reached at 39
// across, 19 deep and 19 up but not at 40, 20 or 20; an armed mine at 37 and 17 but not at 38 or
// 18. Enemies, bodies and heroes are each judged by a different rule on Attribute.
TEST_F(Weapons, ABlastReachesWhatLiesInsideItsBoxOnEachList)
{
    struct Case {
        const char* name;
        // Placing is deferred to a function because the world is reset at the start of each turn
        // of the loop; a target made along with the table would be caught by the first reset.
        std::function<std::function<bool()>()> place;  // places the target, returns "was it hit as expected"
        bool hit;
    };
    // The expected flip follows the side of the target: dx -39 expects {16, 1, 76} and dx 39
    // expects {16, 0, 76}.
    auto enemy = [](int dx, int dy, int dz, char attribute, char air) {
        return [=] { return placeEnemy(dx, dy, dz, attribute, air, {16, static_cast<char>(dx < 0 ? 1 : 0), 76}); };
    };
    // Members of Enemy2List get 76 put into NextState and record no blow, so the check asks for
    // both. Bit 2 of Attribute, which spares an enemy, makes no difference here.
    auto body = [](int dx, int dy, int dz, char attribute) {
        return [=]() -> std::function<bool()> {
            auto* e = new EnemyDouble(200 + dx, 100 + dy, dz);
            e->Attribute = attribute;
            Enemy2List.addActor(e);
            return [e] { return e->NextState == 76 && e->blows.empty(); };
        };
    };
    // The reach depends on the scenery's own size. Across, the limit is the half width 12 plus 30,
    // so 41 is hit and 42 is not. In depth its Y must lie between 80 and 110, both excluded, where
    // 110 is the bomb's 100 plus the depth of 10.
    auto scenery = [](int dx, int by, int dz) {
        return [=]() -> std::function<bool()> {
            auto* b = new BackDouble(200 + dx, by, dz);  // depth 10, half width 12
            BackList.addActor(b);
            return [b] { return b->blows == std::vector<Blow>{{16, 1, 0}}; };  // the bomb's flip
        };
    };
    // The mine is run once beforehand so that it is armed, in state 19, when the bomb bursts;
    // being set off then shows as state 20.
    auto mine = [](int dx, int dy) {
        return [=]() -> std::function<bool()> {
            ItemMine1* m = ItemMine1::laid(200 + dx, 100 + dy, 0);
            ItemList.addActor(m);
            ItemList.processList();  // lands and arms
            return [m] { return m->CurState == 20; };
        };
    };
    auto hero = [this](int dx, int dy, char attribute) {
        return [=, this]() -> std::function<bool()> {
            CPUDouble& h = addCPU(200 + dx, 100 + dy);
            h.Attribute = attribute;
            return [&h, dx] { return h.blows == std::vector<Blow>{{16, static_cast<char>(dx < 0 ? 1 : 0), 0}}; };
        };
    };
    const Case cases[] = {
        {"enemy inside every bound", enemy(-39, 19, 19, 1, 0), true},
        {"enemy right inside", enemy(39, -19, -19, 1, 1), true},
        {"enemy not hittable is still blown", enemy(10, 0, 0, 0, 0), true},
        {"enemy 40 across", enemy(40, 0, 0, 1, 0), false},
        {"enemy 20 deep", enemy(0, -20, 0, 1, 0), false},
        {"enemy 20 up", enemy(0, 0, 20, 1, 0), false},
        {"enemy with bit 2", enemy(0, 0, 0, 5, 0), false},
        {"body inside, whatever its attribute", body(39, 19, 0, 4), true},
        {"body 40 across", body(-40, 0, 0, 1), false},
        {"scenery just below", scenery(0, 81, 0), true},
        {"scenery 10 below", scenery(0, 80, 0), false},
        {"scenery just above its far edge", scenery(0, 109, 0), true},
        {"scenery past its far edge", scenery(0, 110, 0), false},
        {"scenery at half width + 29", scenery(41, 100, 0), true},
        {"scenery at half width + 30", scenery(-42, 100, 0), false},
        {"scenery 20 up", scenery(0, 100, 20), false},
        {"armed mine inside", mine(37, 17), true},
        {"armed mine 38 across", mine(38, 0), false},
        {"armed mine 18 deep", mine(0, -18), false},
        {"hero hittable", hero(-39, 0, 1), true},
        {"hero with an attack frame", hero(5, 0, 3), true},
        {"hero not hittable", hero(5, 0, 0), false},
        {"hero invulnerable", hero(5, 0, 4), false},
        {"hero 20 deep", hero(5, 20, 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fakes::resetWorld();
        // Heroes are dropped separately, so that one placed by an earlier case takes no part in
        // this blast.
        cpu.reset();
        auto hitAsExpected = c.place();
        std::unique_ptr<ItemBomb> bomb(ItemBomb::thrown(180, 100, 0, 1));  // flying left from 200
        ASSERT_EQ(bomb->X, 160);
        // thrown() puts the bomb 20 in front of the thrower, here 180 - 20 = 160. It is moved to
        // 200 because the targets are placed around that point.
        bomb->X = 200;
        bomb->scanAttack();
        EXPECT_EQ(hitAsExpected(), c.hit);
        // The blast appears once even when nothing was in reach.
        EXPECT_EQ(pangs(), 1);
    }
}

TEST_F(Weapons, AThrownBombFliesBouncesAndBurstsWithItsSounds)
{
    startCard({{16, kMineBytes}, {17, kBangBytes}, {20, kBounceBytes}});
    ItemBomb* bomb = ItemBomb::thrown(100, 100, 20, 0);
    EXPECT_EQ(bomb->X, 120);
    ItemList.addActor(bomb);
    std::vector<int> sounds, frames;
    int ticks = 0;
    // The burst takes the bomb out of the list, so its frame is read before each pass and the
    // pointer is left alone once the list is empty.
    while (ItemList.head != nullptr) {
        if (ItemList.head != nullptr)
            frames.push_back(bomb->CurFrame);
        for (int s : soundsOf([] { ItemList.processList(); }))
            sounds.push_back(s);
        ASSERT_LT(++ticks, 600);
    }
    // Bounces while the fall is worth it, then the bang.
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(sounds.back(), kBangBytes);
    for (size_t i = 0; i + 1 < sounds.size(); ++i)
        EXPECT_EQ(sounds[i], kBounceBytes);
    EXPECT_EQ(pangs(), 1);
    // Frames are taken before each pass, so entry 1 is the look after one tick and entry 9 the
    // look after nine.
    EXPECT_EQ(frames[1], 225);
    EXPECT_EQ(frames[9], 226);
}

TEST_F(Weapons, ABombThrownAgainstAHigherStepLeavesFromTheThrower)
{
    // From 15 short of the step, the usual 20 would put the bomb 5 past the edge. At floor height
    // that point is blocked by the step, so the bomb starts at the thrower's own X; from the
    // height of the step it starts at kStepX + 5.
    std::unique_ptr<ItemBomb> up(ItemBomb::thrown(item_test::kStepX - 15, 100, 0, 0));
    EXPECT_EQ(up->X, item_test::kStepX - 15);
    std::unique_ptr<ItemBomb> onto(ItemBomb::thrown(item_test::kStepX - 15, 100, item_test::kStepHeight, 0));
    EXPECT_EQ(onto->X, item_test::kStepX + 5);
}

TEST_F(Weapons, ABombOverAPitFallsOutOfTheViewWithoutABlast)
{
    EnemyList.addActor(new EnemyDouble(item_test::kPitX + 40, 100));
    ItemBomb* bomb = ItemBomb::thrown(item_test::kPitX - 10, 100, 0, 0);
    // Released at kPitX - 10 + 20 = kPitX + 10, the bomb is over the pit from the start, and Gap
    // is already set.
    ASSERT_EQ(bomb->Gap, 1);
    ItemList.addActor(bomb);
    int ticks = 0;
    while (ItemList.head != nullptr) {
        tick();
        ASSERT_LT(++ticks, 600);
    }
    EXPECT_EQ(pangs(), 0);
    EXPECT_TRUE(static_cast<EnemyDouble*>(EnemyList.head)->blows.empty());
}

TEST_F(Weapons, ABlastSetsOffANearbyMineWhichBurstsInItsNextFrame)
{
    ItemMine1* mine = ItemMine1::laid(210, 100, 0);
    ItemList.addActor(mine);
    tick();
    ASSERT_EQ(mine->CurState, 19);
    std::unique_ptr<ItemBomb> bomb(ItemBomb::thrown(180, 100, 0, 0));
    bomb->X = 200;
    // The blast only moves the mine to state 20; the mine's own burst waits for its next tick.
    // Hence one pang now and two after that tick.
    bomb->scanAttack();
    EXPECT_EQ(pangs(), 1);
    ASSERT_EQ(mine->CurState, 20);
    tick();
    EXPECT_EQ(ItemList.head, nullptr);
    EXPECT_EQ(pangs(), 2);
}

TEST_F(Weapons, AMineGoesOffOnlyUnderAGroundedFoot)
{
    struct Case {
        const char* name;
        std::function<std::function<bool()>()> place;
        bool fires;
    };
    auto enemy = [](int dx, int dy, int dz, char attribute, char air) {
        // A target straight on the mine counts as left of it, so dx 0 expects {12, 1, 77} and dx
        // 19 expects {12, 0, 77}.
        return [=] { return placeEnemy(dx, dy, dz, attribute, air, {12, static_cast<char>(dx <= 0 ? 1 : 0), 77}); };
    };
    auto hero = [this](int dx, char air) {
        return [=, this]() -> std::function<bool()> {
            FANDouble& h = addFAN(200 + dx, 100);
            h.InAir = air;
            return [&h, dx] { return h.blows == std::vector<Blow>{{12, static_cast<char>(dx <= 0 ? 1 : 0), 77}}; };
        };
    };
    // An enemy sets the mine off at 19 across, 9 deep and 6 up, but not at 20, 10 or 7. One with
    // InAir set is spared even at height 0, so the height alone does not decide.
    const Case cases[] = {
        {"enemy on it", enemy(0, 0, 0, 1, 0), true},
        {"enemy at the edges", enemy(19, 9, 6, 1, 0), true},
        {"enemy 20 across", enemy(-20, 0, 0, 1, 0), false},
        {"enemy 10 deep", enemy(0, 10, 0, 1, 0), false},
        {"enemy 7 up", enemy(0, 0, 7, 1, 0), false},
        {"enemy jumping", enemy(0, 0, 0, 1, 1), false},
        {"enemy with bit 2", enemy(0, 0, 0, 5, 0), false},
        {"hero on it", hero(3, 0), true},
        {"hero jumping", hero(3, 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fakes::resetWorld();
        fan.reset();
        ItemMine1* mine = ItemMine1::laid(200, 100, 0);
        ItemList.addActor(mine);
        // The mine is armed with nothing near it, and the target comes afterwards. The next tick
        // delivers the blow and moves the mine to state 20, and the one after that removes it.
        tick();
        ASSERT_EQ(mine->CurState, 19);
        auto hitAsExpected = c.place();
        tick();
        EXPECT_EQ(hitAsExpected(), c.fires);
        EXPECT_EQ(mine->CurState, c.fires ? 20 : 19);
        tick();
        EXPECT_EQ(ItemList.head == nullptr, c.fires);
    }
}

TEST_F(Weapons, AnArmedMineWarnsEvery50FramesWhileAHeroIsNear)
{
    startCard({{16, kMineBytes}, {17, kBangBytes}, {20, kBounceBytes}});
    ItemMine1* mine = ItemMine1::laid(200, 100, 0);
    ItemList.addActor(mine);
    CPUDouble& hero = addCPU(259, 129);
    hero.InAir = 1;  // hovering over it, so it does not go off
    std::vector<int> warnings;
    // The 160 ticks are enough for a third warning at count 150, so its absence shows that 60
    // across is out of hearing while 59 is within it.
    for (int t = 0; t < 160; ++t) {
        if (t == 120)
            hero.X = 260;  // out of hearing
        // The count has already been stepped when processList returns, so one is taken off to get
        // the value at which the mine sounded.
        if (!soundsOf([] { ItemList.processList(); }).empty())
            warnings.push_back(mine->StateCount - 1);
    }
    EXPECT_EQ(warnings, (std::vector<int>{50, 100}));
    EXPECT_EQ(playing(Channel), kMineBytes);
}

// The order is EnemyList, Enemy2List, BackList, hero 1, hero 2. A target must hold exactly one
// blow when its turn comes, which also proves that the earlier fists stopped before reaching it.
TEST_F(Weapons, TheFistHitsTheFirstTargetInListOrderItsOwnerToo)
{
    // Each target stands in the fist's way; removing the first hit reveals the next in order.
    CPUDouble& owner = addCPU(150, 100);
    FANDouble& other = addFAN(150, 100);
    // The power is set on the owner and the 9 turns up in each blow, so the fist takes its
    // strength from the hero who fired it.
    owner.RocketPunchPower = 9;
    auto* enemy = new EnemyDouble(150, 100);
    auto* body = new EnemyDouble(150, 100);
    auto* back = new BackDouble(150, 95);
    EnemyList.addActor(enemy);
    Enemy2List.addActor(body);
    BackList.addActor(back);
    const int sy = 100 - 30;
    struct Step {
        const char* name;
        std::function<bool()> hit;
        std::function<void()> remove;
    };
    // Targets are put out of the way without being deleted, since the checks keep pointers to
    // them. Attribute 0 lets the fist pass an enemy, although the bomb's blast still reaches one;
    // scenery is moved away in depth instead.
    const Step steps[] = {
        {"enemy", [&] { return enemy->blows == std::vector<Blow>{{9, 1, 78}} && owner.sparks.size() == 1 &&
                               owner.sparks[0] == CPUDouble::Spark{155, sy + BaseHeight, 9, 0}; },  // its leading point
         [&] { enemy->Attribute = 0; }},
        {"body", [&] { return body->bodyBlows == std::vector<Blow>{{9, 0, 73}}; }, [&] { body->Attribute = 0; }},
        {"scenery", [&] { return back->blows == std::vector<Blow>{{9, 1, 78}}; }, [&] { back->Y = 300; }},
        {"hero 1, its owner", [&] { return owner.blows == std::vector<Blow>{{9, 1, 74}}; }, [&] { owner.Attribute = 0; }},
        {"hero 2", [&] { return other.blows == std::vector<Blow>{{9, 1, 74}}; }, [&] {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        ItemRocketPunch* fist = ItemRocketPunch::fired(160, 100, 0, 1, 1);
        ItemList.addActor(fist);
        EXPECT_EQ(fist->Z, 30);
        // Effects of earlier steps stay in the list, so a new damage number is found as a
        // difference.
        const int numbers = countList(EffectList.head);
        tick();
        EXPECT_TRUE(s.hit());
        EXPECT_EQ(fist->CurState, 17);
        EXPECT_EQ(fist->X, 160);  // stops where it hit
        // Blows on enemies and heroes show their damage.
        const bool numbered = std::string(s.name) == "enemy" || std::string(s.name).rfind("hero", 0) == 0;
        EXPECT_EQ(countList(EffectList.head) - numbers, numbered ? 1 : 0);
        ItemList.delList();
        s.remove();
    }
}

TEST_F(Weapons, TheFistStopsAtAWallFliesOverAPitAndLeavesTheView)
{
    // Against the wall: it drops 45 frames, backing off for 40 of them.
    ItemRocketPunch* fist = ItemRocketPunch::fired(item_test::kWallX - 10, 100, 0, 0, 1);
    ItemList.addActor(fist);
    // The first tick covers 6, to kWallX - 4. The second meets the wall and changes to state 17
    // without moving further.
    tick();
    EXPECT_EQ(fist->X, item_test::kWallX - 4);
    tick();
    ASSERT_EQ(fist->CurState, 17);
    const int stopX = fist->X;
    int dropping = 0;
    int lowest = fist->Z;
    for (;;) {
        tick();
        ++dropping;
        if (ItemList.head == nullptr)
            break;
        // The fist is read only after the check on the list, because its last tick removes it.
        lowest = std::min(lowest, fist->Z);
        ASSERT_LT(dropping, 100);
    }
    EXPECT_EQ(dropping, 45);  // frame counts 1 to 44 here after the first, gone at 45
    EXPECT_GE(lowest, 0);

    // Over the pit it flies on; past ViewX + 350 it is gone.
    fist = ItemRocketPunch::fired(item_test::kPitX - 20, 100, 0, 0, 1);
    ItemList.addActor(fist);
    // ViewX becomes 480 - 200 = 280, which puts the limit at 630. The fist first passes it on tick
    // 29, at 460 + 29 * 6 = 634, and is removed on the tick after.
    ViewX = item_test::kPitX - 200;
    int flying = 0;
    while (ItemList.head != nullptr) {
        ASSERT_EQ(fist->CurState, 21);
        tick();
        ASSERT_LT(++flying, 100);
    }
    // 6 a frame from 460 until it stands past ViewX + 350 = 630.
    EXPECT_EQ(flying, 30);
    EXPECT_EQ(stopX, item_test::kWallX - 4);
}

TEST_F(Weapons, TheEnemyBombHurtsSceneryAndHeroesButNeverEnemies)
{
    auto* enemy = new EnemyDouble(200, 100);
    EnemyList.addActor(enemy);
    auto* back = new BackDouble(200, 95);
    BackList.addActor(back);
    CPUDouble& h1 = addCPU(190, 100);
    FANDouble& h2 = addFAN(210, 100);
    h2.Attribute = 4;
    EnemyBomb bomb(180, 100, 0, 0, 9, 768, 0);
    EXPECT_EQ(bomb.X, 200);
    EXPECT_EQ(bomb.CurFrame, 1481);
    // Hero 1 stands to the left and expects flip 1, while the scenery gets the bomb's own flip, 0.
    // Hero 2 is just as near, but Attribute 4 keeps it out of the blast.
    bomb.scanAttack();
    EXPECT_TRUE(enemy->blows.empty());
    EXPECT_EQ(back->blows, (std::vector<Blow>{{12, 0, 0}}));
    EXPECT_EQ(h1.blows, (std::vector<Blow>{{12, 1, 0}}));
    EXPECT_TRUE(h2.blows.empty());
    EXPECT_EQ(pangs(), 1);

    // In flight it moves in depth too and bursts once its bounce is spent.
    EffectList.delList();
    auto* flying = new EnemyBomb(100, 100, 10, 1, 9, 768, 1);
    EffectList.addActor(flying);
    int ticks = 0;
    while (EffectList.head == flying) {
        const int y = flying->Y;
        EffectList.processList();
        if (EffectList.head == flying) {
            ASSERT_GE(flying->Y, y);
        }
        ASSERT_LT(++ticks, 600);
    }
    EXPECT_EQ(pangs(), 1);
    EXPECT_GT(ticks, 10);
}

TEST_F(Weapons, EachFormDrawsItsPictureWhereItsRulesSay)
{
    // Rows in the window: the view sits 100 rows down, so an item at depth 100 on the floor stands
    // on row 100.
    struct Case {
        const char* name;
        std::function<Itemactor*()> make;
        int ticks;
        int x, row;
        int mark;
        bool mirrored;
    };
    using effect_test::frameMark;
    using fixtures::effect_mark;
    // The expected places include the ticks already run. A fist moves 6, so flying right it is at
    // 106 and drawn from 106 - 37 = 69; flying left it is at 94 and drawn mirrored from 94 + 37 =
    // 131.
    const Case cases[] = {
        {"armed mine, odd count", [] { return ItemMine1::laid(100, 100, 0); }, 3, 99, 98, effect_mark(84), false},
        {"fist flying right", [] { return ItemRocketPunch::fired(100, 100, 0, 0, 1); }, 1, 106 - 37, 100 - 30 - 7,
         effect_mark(219), false},
        {"fist flying left", [] { return ItemRocketPunch::fired(100, 100, 0, 1, 1); }, 1, 94 + 37, 100 - 30 - 7,
         effect_mark(219), true},
        {"gem lying", [] { return new Gem(100, 100, 0, 2); }, 1, 100, 100 - 12, frameMark(effect_test::kItemFrames, 329),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fakes::resetWorld();
        ViewY = 100;
        Itemactor* item = c.make();
        ItemList.addActor(item);
        for (int t = 0; t < c.ticks; ++t)
            tick();
        clearScreen();
        item->show();
        EXPECT_TRUE(spriteAt(c.x, c.row, c.mark, c.mirrored));
    }
}

}  // namespace
