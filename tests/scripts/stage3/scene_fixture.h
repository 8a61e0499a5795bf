// Stage 3's scenes under test: the script fixture with waits on a condition, with and without
// Enter held for the pages.
#pragma once

#include <gtest/gtest.h>

#include "heroes/items/item_select_screen.h"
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
    // Hero n uses the key its key ring shows, as the player does: the bar opened, the key
    // chosen, the use held until the bar lets go of it.
    static void useShownKey(int n)
    {
        ItemSelectScreen* bar = hero(n).object->ItemScreen;
        ASSERT_NE(bar, nullptr);
        *hero(n).itemFlag = 2;
        bar->BarCount = 0;
        for (int t = 0; t < 11; ++t) bar->process2();
        bar->UseRequest = 1;
        hero(n).object->NextState = 0;
        for (int t = 0; t < 100 && hero(n).object->NextState == 0; ++t) bar->process2();
    }
    // The first member of a list that is T, or null.
    template <class T, class List>
    static T* first(const List& list)
    {
        const std::vector<T*> found = members<T>(list);
        return found.empty() ? nullptr : found.front();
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
