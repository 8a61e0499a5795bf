// Boss stage 3 entered on the headless machine, with the machine's objects at hand.
#pragma once

#include "bosses/boss3/boss3.h"
#include "bosses/boss3/boss3_scripts.h"
#include "bosses/boss3/boss3_stage.h"
#include "bosses/boss3/coolers.h"
#include "bosses/boss3/laser_ports.h"
#include "engine/actors/enemy_control.h"
#include "engine/audio/sound_effects.h"
#include "heroes/hero_states.h"
#include "sound/kmx_mixer.h"
#include "sound/sound.h"
#include "tests/bosses/boss_fixture.h"

namespace boss3test {

class Boss3Fixture : public bosstest::BossFixture {
protected:
    void enterStage(bool cpu = true, bool fan = false, bool sound = false, int level = 1)
    {
        boot();
        if (sound)
            startSound();
        bosstest::buildHeroes(cpu, fan, level);
        initCurStateFuncPTR();
        enter(bossStageRow(3), loadBoss3Stage);
    }
    template <class T>
    static T* control()
    {
        for (Enemycontrol* c = ControlList.head; c != nullptr; c = c->next)
            if (auto* t = dynamic_cast<T*>(c))
                return t;
        return nullptr;
    }
    template <class T, class List>
    static int count(const List& list)
    {
        int n = 0;
        for (auto* m = list.head; m != nullptr; m = m->next)
            n += dynamic_cast<const T*>(m) != nullptr;
        return n;
    }
    static Boss3* boss() { return control<Boss3>(); }
    // The sample a WavSlot entry plays, as the mixer starts it on channel 9, which the stage
    // never uses (with sound started).
    static const uint8_t* sampleOf(int slot)
    {
        playChSound(slot, 9);
        const uint8_t* start = KMXGetChannel(9)->start;
        SBChStop(9);
        return start;
    }
    // What mixer channel `channel` plays; null while it is silent.
    static const uint8_t* playingOn(int channel)
    {
        const KMXChannel* ch = KMXGetChannel(static_cast<uint8_t>(channel));
        return ch->playing ? ch->start : nullptr;
    }
    // Puts hero n (1 or 2) at (x, y) on the floor, hittable.
    static void place(int n, int x, int y)
    {
        Player* h = heroByIndex(n);
        h->X = x;
        h->Y = y;
        h->FixedX = x << 8;
        h->FixedY = y << 8;
        h->Attribute = 1;
    }
};

}  // namespace boss3test
