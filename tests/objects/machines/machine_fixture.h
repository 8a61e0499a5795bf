// Ground for the machine tests: the item tests' graphics, sound card and hero doubles, with a Z map
// built per test from a function of the cell, and the flags a stage would set.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/maps/tile_map.h"
#include "engine/maps/zmap.h"
#include "tests/fixtures/images/zmap_writer.h"
#include "tests/objects/item_fixture.h"
#include "world/stage_state.h"

namespace machine_test {

constexpr int kBase = 300;  // base height of every test map; its level floor is at this height

class MachineTest : public item_test::ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        MapYSize = 100;
        ConveyerFlag = 1;
        ViewX = 0;
        ViewY = 0;
        loadMap(120, 60, [](int, int) { return fixtures::flat_cell(kBase); });
    }

    void TearDown() override
    {
        MapYSize = 0;
        ConveyerFlag = 0;
        ItemTest::TearDown();
    }

    // A map of cols x rows cells, each given by cell(col, row).
    void loadMap(int cols, int rows, const std::function<fixtures::ZCell(int, int)>& cell)
    {
        deleteZTileMap();
        std::vector<fixtures::ZCell> cells;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                cells.push_back(cell(c, r));
        archive(5, {fixtures::zmap(cols, rows, kBase, cells)});
        loadZTileMap(0);
    }

    template <class T, class L>
    static std::vector<T*> membersOf(const L& list)
    {
        std::vector<T*> out;
        for (auto* m = list.head; m != nullptr; m = m->next)
            if (auto* t = dynamic_cast<T*>(m))
                out.push_back(t);
        return out;
    }
};

}  // namespace machine_test
