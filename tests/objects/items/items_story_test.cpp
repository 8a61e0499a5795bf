// Headless, on the synthetic data set: enemies beaten at seeded points leave their drops on
// stage 1, and hero 1 walks to each in turn and takes it the way the hero's item scan does. Every
// pick gives once, the gems add up, and the frames hash the same on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/system/random.h"
#include "engine/maps/zmap.h"
#include "platform/present/headless_presenter.h"
#include "tests/engine/actor_fakes.h"
#include "heroes/hero_graphics.h"
#include "tests/stages/stage_fixture.h"
#include "objects/items/gems.h"
#include "objects/items/item_drops.h"
#include "stages/stage_modules.h"

namespace {

using stagetest::FrameProbe;

constexpr int kTicks = 3000;
constexpr int kStartX = 1400, kStartY = 1000;

// An enemy whose fight is over: it falls after a few frames and asks for its drop.
class BeatenEnemy : public Realactor {
public:
    BeatenEnemy(int x, int y, int gems)
    {
        X = x;
        Y = y;
        Gems = gems;
        Z = getZHeight(x, y);
    }
    char process() override
    {
        if (++StateCount < 20)
            return 1;
        processItemCreate(X, Y, Gems);
        return 0;
    }
    void show() override {}
};

// Hero 1 as the items meet it: it walks to the first item lying on the list and takes what its
// item scan would take, facing right.
class Picker : public fakes::CPUDouble {
public:
    Picker() : fakes::CPUDouble(kStartX, kStartY) { HalfDepth = 6; }
    char process() override
    {
        walkToFirstItem();
        Z = FloorHeight = getZHeight(X, Y);
        scanItem();
        return 1;
    }

    int picks = 0;
    int gemsPicked = 0;  // worth of the gems picked, showers aside

private:
    static ItemBase* lying(Itemactor* a)
    {
        auto* item = dynamic_cast<ItemBase*>(a);
        return item != nullptr && item->CurState <= 11 && item->NextState == 0 ? item : nullptr;
    }
    void walkToFirstItem()
    {
        for (Itemactor* a = ItemList.head; a != nullptr; a = a->next) {
            if (ItemBase* item = lying(a)) {
                const int dx = item->X + 5 - X, dy = item->Y - Y;
                X += std::clamp(dx, -2, 2);
                Y += std::clamp(dy, -1, 1);
                return;
            }
        }
    }
    void scanItem()
    {
        for (Itemactor* a = ItemList.head; a != nullptr; a = a->next) {
            ItemBase* item = lying(a);
            if (item == nullptr || std::abs(item->Z - Z) > 6 || item->Y <= Y - HalfDepth || item->Y >= Y + HalfDepth ||
                item->X <= X - 15 || item->X >= X + 30)
                continue;
            item->NextState = 13;
            item->picker = 1;
            ++picks;
            if (auto* gem = dynamic_cast<Gem*>(item); gem != nullptr && gem->Value != 5)
                gemsPicked += gem->Value == 4 ? 4 : gem->Value + 1;
            return;
        }
    }
};

// Worth of the gems picked that have not given yet.
int pendingGems()
{
    int worth = 0;
    for (Itemactor* a = ItemList.head; a != nullptr; a = a->next)
        if (auto* gem = dynamic_cast<Gem*>(a); gem != nullptr && gem->picker != 0 && gem->CurState != 16)
            worth += gem->Value == 4 ? 4 : gem->Value + 1;
    return worth;
}

class ItemsOnStage : public stagetest::StageTest {
protected:
    struct Run {
        std::vector<uint64_t> hashes;
        int picks = 0, gems = 0, drops = 0, gemsMiscounted = 0, pickedKinds = 0;
    };

    Run play()
    {
        Run run;
        auto* hero = bootWithHeroOne<Picker>();
        stagetest::enterStage1At(kStartX, kStartY);
        srand(5);
        ControlList.addControl(new FrameProbe([&](int frame) {
            run.hashes.push_back(pc::frame_hash(pc::video_frame()));
            if (frame % 60 == 1) {
                EnemyList.addActor(new BeatenEnemy(PlayerCPUPTR->X - 100 + g_random(200),
                                                   PlayerCPUPTR->Y - 24 + g_random(48), g_random(12)));
                ++run.drops;
            }
            if (frame == kTicks)
                NextStage = 3;
            // Every gem picked so far has given, but those still counting down.
            run.gemsMiscounted += hero->Gems != hero->gemsPicked - pendingGems();
        }));
        EXPECT_EQ((*MainProcessPTR)(), 1);
        run.picks = hero->picks;
        run.gems = hero->Gems;
        ItemList.delList();
        endWithHeroOne(hero);
        return run;
    }
};

TEST_F(ItemsOnStage, BeatenEnemiesDropWhatTheHeroPicksUpOnceTheSameWayEveryRun)
{
    const Run first = play();
    ASSERT_EQ(first.hashes.size(), static_cast<size_t>(kTicks));
    EXPECT_EQ(first.drops, kTicks / 60);
    EXPECT_GT(first.picks, first.drops);  // a heap of gems is several picks
    EXPECT_GT(first.gems, first.drops);
    EXPECT_EQ(first.gemsMiscounted, 0);
    const Run second = play();
    EXPECT_EQ(second.hashes, first.hashes);
    EXPECT_EQ(second.picks, first.picks);
}

}  // namespace
