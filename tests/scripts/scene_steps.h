// Helpers for the scene stories: run the frame loop until a scene reaches a phase, or page
// through its talk with Enter held, never reading a scene its list has already deleted.
#pragma once

#include "engine/actors/process_lists.h"
#include "scripts/kit/script_slots.h"
#include "tests/scripts/script_fixture.h"

namespace scripttest {

class SceneFixture : public ScriptFixture {
protected:
    // Ticks until the scene stands in `phase` (true) or is gone or `limit` ticks passed (false).
    template <class Scene>
    bool runTo(Scene* scene, int phase, int limit = 1500)
    {
        for (int i = 0; i < limit; ++i) {
            if (!listed(EffectList, scene)) return false;
            if (scene->Phase == phase) return true;
            tick();
        }
        return listed(EffectList, scene) && scene->Phase == phase;
    }
    // Ticks with Enter held while the scene stays in `phase`; the number of ticks it took.
    template <class Scene>
    int talkThrough(Scene* scene, int phase, int limit = 3000)
    {
        int i = 0;
        for (; i < limit && listed(EffectList, scene) && scene->Phase == phase; ++i) {
            holdEnter();
            tick();
        }
        setKey(0x1C, 0);
        return i;
    }
    // Ticks until the scene has left its list.
    template <class Scene>
    bool runOut(Scene* scene, int limit = 3000)
    {
        for (int i = 0; i < limit && listed(EffectList, scene); ++i) tick();
        return !listed(EffectList, scene);
    }
};

}  // namespace scripttest
