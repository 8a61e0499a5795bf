// Stage 3's scenes under test: the script fixture with waits on a condition, with and without
// Enter held for the pages.
#pragma once

#include "tests/scripts/script_fixture.h"

namespace stage3test {

class SceneFixture : public scripttest::ScriptFixture {
protected:
    // Ticks until `done` holds; false after `limit` ticks.
    template <class Done>
    bool tickUntil(Done done, int limit = 3000)
    {
        for (int i = 0; i < limit && !done(); ++i)
            tick();
        return done();
    }
    // The same with Enter held down for every tick.
    template <class Done>
    bool pressUntil(Done done, int limit = 6000)
    {
        for (int i = 0; i < limit && !done(); ++i) {
            holdEnter();
            tick();
        }
        return done();
    }
};

}  // namespace stage3test
