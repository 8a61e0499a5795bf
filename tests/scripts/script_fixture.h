// Stage scripts under test: the real frame loop of a bare stage (its placed objects gone) with
// real heroes standing where the test puts them. A test places its script, ticks, presses Enter
// or attack, ends enemies through their own death or loss path, and reads back what the script
// wrote: hero slots and marks, EnemyInfo, list members and the pictures.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "enemies/enemy_info.h"
#include "engine/actors/enemy_control.h"
#include "engine/input/keyboard.h"
#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "heroes/hero_levels.h"
#include "heroes/player.h"
#include "platform/present/headless_presenter.h"
#include "scripts/kit/script_heroes.h"
#include "scripts/kit/script_slots.h"
#include "scripts/kit/script_world.h"
#include "tests/stages/stage_fixture.h"
#include "world/stage_state.h"

namespace scripttest {

class ScriptFixture : public stagetest::StageFixture {
protected:
    // Enemies are lost below height 200: the floor the tests fight on, raised by enterBare.
    static constexpr int Floor = 220;
    static constexpr ScriptRect FloorArea{0, 960, 1600, 1280};
    // Set before enterBare: the sound card is up and the stage's samples are loaded.
    bool withSound = false;

    // Stage `stage` entered bare with the heroes asked for, standing at their places on a floor
    // raised over FloorArea, each with its default table, and the view on hero 1's place (or
    // hero 2's).
    void enterBare(int stage, bool cpu, bool fan, int x1 = 400, int y1 = 1100, int x2 = 440, int y2 = 1120)
    {
        boot();
        if (withSound)
            startSound();
        initKey1PType1();
        stagetest::buildHeroes(cpu, fan);
        StartPoint = 7;
        enter(stage);
        stagetest::clearPlacedObjects();
        clearEnemyInfo();
        initCurStateFuncPTR();
        raiseFloor(FloorArea);
        if (cpu) PlayerCPUPTR->initPosition(x1, y1);
        if (fan) PlayerFANPTR->initPosition(x2, y2);
        Player* first = cpu ? static_cast<Player*>(PlayerCPUPTR) : PlayerFANPTR;
        if (first != nullptr) lookAt(first->X, first->Y + first->ViewOffsetY);
    }
    static void raiseFloor(const ScriptRect& area, int height = Floor)
    {
        changeZBlock(area.left, area.top, area.right, area.bottom, height);
    }
    static void lookAt(int x, int y)
    {
        ViewX = x - 160;
        ViewY = y - 100;
    }

    // A level-up in the middle of a scene: hero n's object is replaced by a new one at its place.
    static void levelUp(int n)
    {
        Player* before = n == 1 ? static_cast<Player*>(PlayerCPUPTR) : PlayerFANPTR;
        Player* after = nullptr;
        if (n == 1) {
            auto* next = new PlayerCPULevel1(0, 0, 1);
            PlayerCPUPTR = NextPlayerCPUPTR = next;
            after = next;
        } else {
            auto* next = new PlayerFANLevel1(0, 0, 1);
            PlayerFANPTR = NextPlayerFANPTR = next;
            after = next;
        }
        after->initPosition(before->X, before->Y);
        delete before->ItemScreen;
        delete before;
    }

    // Enter down for the pager's next read; it stays down until the script takes it back.
    static void holdEnter() { setKey(0x1C, 1); }

    // Ticks until `slot` reads not alive, with a heavy blow on its enemy every 10 ticks while it
    // can be hit and is not frozen by the last one (each swing re-arms the target, as the heroes'
    // swings do), so that it goes through its own hit reactions and death. False when the slot is still alive after `limit` ticks.
    bool defeat(int slot, int limit = 2000)
    {
        for (int i = 0; i < limit && slotAlive(slot); ++i) {
            Realactor* enemy = steer(slot);
            if (enemy != nullptr && i % 10 == 0 && (enemy->Attribute & 1) != 0 && enemy->HitStop == 0) {
                enemy->HittableBy1 = enemy->HittableBy2 = 1;
                enemy->setAttacked(60, enemy->Flip, 1);
            }
            tick();
        }
        return !slotAlive(slot);
    }
    // Takes the floor away under the slot's enemy: it falls and is lost by its own fall check.
    bool lose(int slot, int limit = 200)
    {
        if (Realactor* enemy = steer(slot))
            changeZBlock(enemy->X - 32, enemy->Y - 16, enemy->X + 32, enemy->Y + 16, 0);
        for (int i = 0; i < limit && slotAlive(slot); ++i)
            tick();
        return !slotAlive(slot);
    }

    // The members of a list that are T.
    template <class T, class List>
    static std::vector<T*> members(const List& list)
    {
        std::vector<T*> found;
        for (auto* m = list.head; m != nullptr; m = m->next)
            if (auto* t = dynamic_cast<T*>(m)) found.push_back(t);
        return found;
    }
    template <class T, class List>
    static int count(const List& list)
    {
        return static_cast<int>(members<T>(list).size());
    }
    // The drawing buffer after `draw` has drawn on a cleared one.
    template <class Draw>
    static std::vector<uint8_t> drawn(Draw draw)
    {
        uint8_t* const buffer = VirtualBuffer - VIRTUAL_BUFFER_OFFSET;
        std::memset(buffer, 0, SCREEN_BUFFER_SIZE);
        draw();
        return std::vector<uint8_t>(buffer, buffer + SCREEN_BUFFER_SIZE);
    }
    // The hash of the picture last presented.
    static uint64_t frameHash() { return pc::frame_hash(pc::video_frame()); }
};

}  // namespace scripttest
