// Ground for the terrain tests: the item tests' graphics, lists and hero doubles over a floor of
// its own, 640 x 320 pixels flat at 20 with a raised step and a pit, so that a lowered block (flat
// at 20) is told apart from an untouched cell; the map's edges are within reach of the objects.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/objects/item_fixture.h"
#include "world/stage_state.h"

namespace terrain_test {

constexpr int kFloor = 20;
constexpr int kStepColumn = 60;  // columns 60..64 stand at 40
constexpr int kPitColumn = 70;   // columns 70..74 have no floor
constexpr int kColumns = 80, kRows = 40;

inline unsigned short flat(int h) { return static_cast<unsigned short>(0x8000 + h); }

class TerrainTest : public item_test::ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        std::vector<fixtures::ZCell> cells(kColumns * kRows, fixtures::flat_cell(kFloor));
        for (int row = 0; row < kRows; ++row)
            for (int c = 0; c < 5; ++c) {
                cells[static_cast<size_t>(row * kColumns + kStepColumn + c)] = fixtures::flat_cell(40);
                cells[static_cast<size_t>(row * kColumns + kPitColumn + c)] = fixtures::flat_cell(ZHeightPit);
            }
        deleteZTileMap();
        archive(5, {fixtures::zmap(kColumns, kRows, 100, cells)});
        loadZTileMap(0);
        NextStage = 0;
        StartPoint = 0;
    }

    // The cell's words, read by value: the cells are packed.
    static unsigned short first(int column, int row) { return zCell(column, row)->Height1; }
    static unsigned short second(int column, int row) { return zCell(column, row)->Height2; }

    // The first height words of a block, row by row.
    static std::vector<std::vector<unsigned short>> firstWords(int column, int row, int columns, int rows)
    {
        std::vector<std::vector<unsigned short>> out(static_cast<size_t>(rows));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                out[static_cast<size_t>(r)].push_back(first(column + c, row + r));
        return out;
    }
    static std::vector<std::vector<unsigned short>> flatBlock(int columns, int rows, int h)
    {
        return std::vector<std::vector<unsigned short>>(static_cast<size_t>(rows),
                                                        std::vector<unsigned short>(static_cast<size_t>(columns), flat(h)));
    }

    // The effects of one class on EffectList, in list order.
    template <class T>
    static std::vector<T*> effectsOf()
    {
        std::vector<T*> out;
        for (Effectactor* e = EffectList.head; e != nullptr; e = e->next)
            if (auto* t = dynamic_cast<T*>(e))
                out.push_back(t);
        return out;
    }

    // A platform's block of `columns` x 3 cells at h from (column, row): the front and back rows'
    // end cells diagonal, the middle row flat across.
    static void expectCornerBlock(int column, int row, int columns, int h)
    {
        const int last = column + columns - 1;
        EXPECT_EQ(first(column, row), h + 0x4000);
        EXPECT_EQ(firstWords(column + 1, row, columns - 2, 1), flatBlock(columns - 2, 1, h));
        EXPECT_EQ(first(last, row), h);
        EXPECT_EQ(firstWords(column, row + 1, columns, 1), flatBlock(columns, 1, h));
        EXPECT_EQ(first(column, row + 2) & 0xC000, 0);
        EXPECT_EQ(second(column, row + 2), h);
        EXPECT_EQ(firstWords(column + 1, row + 2, columns - 2, 1), flatBlock(columns - 2, 1, h));
        EXPECT_EQ(first(last, row + 2) & 0xC000, 0x4000);
        EXPECT_EQ(second(last, row + 2), h);
    }

    // Runs an object's process() n times; returns what the last run returned.
    template <class T>
    static char run(T& object, int n)
    {
        char r = 1;
        for (int i = 0; i < n; ++i)
            r = object.process();
        return r;
    }
};

}  // namespace terrain_test
