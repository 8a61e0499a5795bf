// Hero 1 standing still on the floor, recording the blows it takes; a blow leaves it out of reach
// for a while, as a hero's flinch does. For the stage runs that watch enemies fight it.
#pragma once

#include "engine/maps/zmap.h"
#include "tests/engine/actor_fakes.h"

namespace enemytest {

class FlinchingHero : public fakes::CPUDouble {
public:
    FlinchingHero(int x, int y) : fakes::CPUDouble(x, y) { HalfDepth = 6; }
    char process() override
    {
        Z = FloorHeight = getZHeight(X, Y);
        if (flinch_ > 0 && --flinch_ == 0)
            Attribute = 1;
        return 1;
    }
    char setAttacked(char power, char facing, char kind) override
    {
        Attribute = 0;
        flinch_ = 30;
        return fakes::CPUDouble::setAttacked(power, facing, kind);
    }

private:
    int flinch_ = 0;
};

}  // namespace enemytest
