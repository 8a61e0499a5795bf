// The ordinary rows of a stage's placement (plain scenery, floor trash, enemies without a slot,
// items without a flag): their classes, order and own arguments are fixed per stage, while their
// positions come from the loaded Z map, so that they always stand on walkable floor and the same
// map gives the same stage.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

enum class LevelClass : unsigned char {
    Backobj,
    Trash1,
    Stander1,
    ItemTimeWatch1,
    ItemDrink,
    ItemEnergy3,
    Condens,
    Disc1,
    Trans1,
    Tracer1,
    Chip1,
    ItemEnergy2,
    ItemGod,
    WalkBomb,
    Monitor,
    Piano,
    ItemMine1,
    ItemEnergy1,
    Snow,
    Motor,
    Mouse,
    Nut1,
    Key2,
    Enter,
    Count
};

struct LevelRow {
    LevelClass cls;
    int arg = 0;       // Backobj: its sprite of bank 14; ItemDrink: the heat change; Motor: its variant
    int x = 0, y = 0;  // a fixed position; (0, 0) takes the class's next spot on the map
};

struct LevelSpot {
    int x, y;
    int floor;
};

// Below this floor the enemies and the floor trash are lost on their first tick.
constexpr int LevelLowestFloor = 200;

// The cells of the stage's play band, as the centres of their 8-pixel cells, column by column
// from the left: walkable (no pit, not off the map), inside the columns the view can show when
// it never goes left of viewLeft, drawn inside the map's rows, no door or key cell, and on a floor
// that keeps enemies and trash (a map without such floors gives its lower ones instead).
std::vector<LevelSpot> walkableSpots(int viewLeft = 0);

// The walkable cells that are a capacitor's home (warp attribute 32).
std::vector<LevelSpot> homeSpots();

// One stage's table of level rows, built in order a few rows at a time at their places among the
// stage's fixed rows. The i-th row of a class of n rows stands on the (2i + 1) * N / 2n-th of the
// N cells of the play band: evenly spread along the stage. Capacitors spread the same way over the
// home cells, which they never leave. A cell already given to an earlier row passes its row on to
// the nearest free cell, so no two rows share one; the same map gives the same places every run.
class LevelData {
public:
    explicit LevelData(std::span<const LevelRow> rows, int viewLeft = 0);
    // Builds the next `count` rows of the table and appends each to its list.
    void build(std::size_t count);
    // The position the table's row `index` takes.
    LevelSpot spotOf(std::size_t index) const;
    std::size_t built() const { return next_; }

private:
    std::span<const LevelRow> rows_;
    std::vector<LevelSpot> places_;
    std::size_t next_ = 0;
};

// The level tables of the stages, in their placement order.
extern const std::span<const LevelRow> Stage0LevelRows;
extern const std::span<const LevelRow> Stage1LevelRows;
extern const std::span<const LevelRow> Stage2LevelRows;
extern const std::span<const LevelRow> Stage3LevelRows;
extern const std::span<const LevelRow> Stage4LevelRows;
extern const std::span<const LevelRow> Stage6LevelRows;
extern const std::span<const LevelRow> Stage7LevelRows;
