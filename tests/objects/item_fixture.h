// Ground for the item tests: the effect tests' graphics and frame sets, a seeded generator, the
// view at the origin and a floor 640 x 320 pixels wide, flat at 0, with a wall, a step and a pit
// across every row.
#pragma once

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/system/run_settings.h"
#include "engine/video/screen.h"
#include "engine/maps/zmap.h"
#include "tests/fixtures/images/zmap_writer.h"
#include "tests/world/effects/effect_fixture.h"
#include "objects/items/item_base.h"
#include "world/stage_state.h"

namespace item_test {

constexpr int kWallX = 240;  // cells 240..247 rise to 200
constexpr int kStepX = 320;  // cells 320..359 rise to 30
constexpr int kPitX = 480;   // cells 480..519 have no floor
constexpr int kStepHeight = 30;

class ItemTest : public effect_test::EffectTest {
protected:
    void SetUp() override
    {
        EffectTest::SetUp();
        std::vector<fixtures::ZCell> cells(80 * 40, fixtures::flat_cell(0));
        for (int row = 0; row < 40; ++row) {
            cells[static_cast<size_t>(row * 80 + kWallX / 8)] = fixtures::flat_cell(200);
            for (int col = kStepX / 8; col < kStepX / 8 + 5; ++col)
                cells[static_cast<size_t>(row * 80 + col)] = fixtures::flat_cell(kStepHeight);
            for (int col = kPitX / 8; col < kPitX / 8 + 5; ++col)
                cells[static_cast<size_t>(row * 80 + col)] = fixtures::flat_cell(ZHeightPit);
        }
        archive(5, {fixtures::zmap(80, 40, 100, cells)});
        loadZTileMap(0);
        ViewX = 0;
        ViewY = 0;
        ItemCreateProbability = 33;
        srand(1);
        resetStageFlags();
    }

    void TearDown() override
    {
        ItemList.delList();
        EffectList.delList();
        PlayerCPUPTR = nullptr;
        PlayerFANPTR = nullptr;
        cpu.reset();
        fan.reset();
        fakes::resetWorld();
        deleteZTileMap();
        EffectTest::TearDown();
    }

    // A hero double in play, replacing any earlier one of that hero.
    fakes::CPUDouble& addCPU(int x, int y, int z = 0)
    {
        PlayerCPUPTR = nullptr;
        cpu = std::make_unique<fakes::CPUDouble>(x, y, z);
        PlayerCPUPTR = cpu.get();
        CPUIsLive = 1;
        return *cpu;
    }
    fakes::FANDouble& addFAN(int x, int y, int z = 0)
    {
        PlayerFANPTR = nullptr;
        fan = std::make_unique<fakes::FANDouble>(x, y, z);
        PlayerFANPTR = fan.get();
        FANIsLive = 1;
        return *fan;
    }
    std::unique_ptr<fakes::CPUDouble> cpu;
    std::unique_ptr<fakes::FANDouble> fan;

    // One frame of the item list.
    static void tick() { ItemList.processList(); }

    // The list's members of one class, in list order.
    template <class T>
    static std::vector<T*> itemsOf()
    {
        std::vector<T*> out;
        for (Itemactor* i = ItemList.head; i != nullptr; i = i->next)
            if (auto* t = dynamic_cast<T*>(i))
                out.push_back(t);
        return out;
    }

    static int count(const Itemactor* head)
    {
        int n = 0;
        for (; head != nullptr; head = head->next)
            ++n;
        return n;
    }
    template <class T>
    static int countList(T* head)
    {
        int n = 0;
        for (; head != nullptr; head = head->next)
            ++n;
        return n;
    }

    // What the hero's item scan does to the item it takes.
    static void pick(ItemBase& item, char hero)
    {
        item.NextState = 13;
        item.picker = hero;
    }
};

}  // namespace item_test
