// A hero double for headless stories: it goes where the test sends it, two pixels a frame, and
// follows the scripted walks of gates and scenes as the heroes' event states do.
#pragma once

#include <algorithm>

#include "engine/maps/zmap.h"
#include "heroes/hero_states.h"
#include "heroes/player.h"
#include "tests/engine/actor_fakes.h"

namespace stagetest {

// A hero that goes where the test sends it, two pixels a frame, and follows a scripted walk as
// the heroes' event states do: while slot 2 of its table is the walk-event trampoline and it is
// in state 2 it walks to its event point, then stands in state 1.
template <class Base>
class Walker : public Base {
public:
    Walker(int x, int y) : Base(x, y), goalX(x), goalY(y) {}
    char process() override
    {
        const bool event = this->CurState == 2 && this->constants().table[2] == walkEvent();
        const int tx = event ? eventX() : goalX, ty = event ? eventY() : goalY;
        this->X += std::clamp(tx - this->X, -2, 2);
        this->Y += std::clamp(ty - this->Y, -2, 2);
        if (event && this->X == tx && this->Y == ty) {
            this->CurState = 1;
            goalX = tx;  // and stays there
            goalY = ty;
        }
        if (!riding)
            this->Z = this->FloorHeight = getZHeight(this->X, this->Y);
        this->StateCount += 1;
        return 1;
    }

    int goalX = 0, goalY = 0;
    bool riding = false;  // the elevator sets its height

private:
    bool second() const { return this->heroIndex() == 2; }
    HeroStateFunc walkEvent() const { return second() ? FAN_WalkEvent : CPU_WalkEvent; }
    int eventX() const { return second() ? EventFANx : EventCPUx; }
    int eventY() const { return second() ? EventFANy : EventCPUy; }
};
using WalkerCPU = Walker<fakes::CPUDouble>;
using WalkerFAN = Walker<fakes::FANDouble>;

}  // namespace stagetest
