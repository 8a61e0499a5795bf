/*
 * Checks which key codes the menus accept, how the quit prompt answers, and how long the confirm
 * sound holds the caller. The tests write KeyCode entries directly instead of going through a
 * keyboard, then call the menu function and look at its answer. KeyCode and JoystickEnable are
 * globals shared by all cases, so clearKeys runs before each case and once more at the end. The
 * sound test measures playConfirmSound with the machine's clock, first with sound on and then with
 * SoundFlag at 0.
 */
#include "frontend/menus/menu_conventions.h"

#include <gtest/gtest.h>

#include "engine/input/keyboard.h"
#include "engine/system/run_settings.h"
#include "engine/audio/sound_effects.h"
#include "frontend/flow/loading_and_quit.h"
#include "tests/stages/stage_fixture.h"

namespace {

void clearKeys()
{
    for (int code = 0; code < KEY_CODES; ++code)
        KeyCode[code] = 0;
}

TEST(MenuKeys, TheStickCountsOnlyWhenEnabledAndAKeyIsTakenOnce)
{
    struct Case {
        MenuKey key;
        uint8_t code;
        char stickEnabled;
        bool taken;
    };
    const Case cases[] = {
        {MenuKey::Up, 72, 0, true},     {MenuKey::Up, 130, 0, false},    {MenuKey::Up, 130, 1, true},
        {MenuKey::Down, 131, 1, true},  {MenuKey::Left, 75, 1, true},    {MenuKey::Right, 133, 1, true},
        {MenuKey::Enter, 28, 0, true},  {MenuKey::Enter, 134, 1, true},  {MenuKey::Enter, 135, 1, true},
        {MenuKey::Enter, 135, 0, false}, {MenuKey::Left, 77, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << int(c.code) << " stick " << int(c.stickEnabled));
        clearKeys();
        JoystickEnable = c.stickEnabled;
        // The second call must fail in every case: an accepted press has been used up, and a
        // refused one, such as code 130 with the stick off, stays refused.
        KeyCode[c.code] = 1;
        EXPECT_EQ(takeMenuKey(c.key), c.taken);
        EXPECT_FALSE(takeMenuKey(c.key));
    }
    JoystickEnable = 0;
    clearKeys();
}

class QuitPrompt : public stagetest::StageTest {};

TEST_F(QuitPrompt, EnterOrAttackGiveTheChoiceWhileEscOrJumpSayNo)
{
    boot();
    initKey1PType1();
    initKey2PType3();
    struct Case {
        const char* name;
        std::vector<uint8_t> keys;
        char answer;
    };
    const Case cases[] = {
        {"Enter on the first choice", {28}, 1},
        {"Right, then Enter", {77, 28}, 0},
        {"Right, then an attack", {77, P2AttackKey}, 0},
        {"Esc", {1, 28}, 0},
        {"first player's attack", {P1AttackKey}, 1},
        {"second player's jump", {P2JumpKey}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearKeys();
        keycontrol();
        keycontrol();  // no press left over from the previous case
        // All keys of a case are down together, so {1, 28} shows Esc winning over Enter, and {77,
        // 28} shows Right moving the choice before Enter takes it.
        for (uint8_t key : c.keys)
            KeyCode[key] = 1;
        EXPECT_EQ(displayExitYESNO(), c.answer);
    }
    clearKeys();
}

class ConfirmSound : public stagetest::StageTest {};

TEST_F(ConfirmSound, WaitsUntilTheFirstChannelIsSilentAndNotAtAllWithoutACard)
{
    boot();
    startSound();
    SBPLAY();
    // Resident effect 0: the data set's samples last 256 bytes at 11025 Hz, 23 ms.
    const int16_t sample = static_cast<int16_t>(WavSlot[0]);
    ASSERT_GE(sample, 0);
    // The sample lasts 256 / 11025 s, about 23 ms, so the 20 ms bound fails a call that returns
    // before the sound has ended.
    uint64_t start = pc::now_ns();
    playConfirmSound(sample);
    EXPECT_FALSE(SBCHISPLAYING(0));
    EXPECT_GE(pc::now_ns() - start, 20'000'000u);

    SoundFlag = 0;
    start = pc::now_ns();
    playConfirmSound(sample);
    EXPECT_LT(pc::now_ns() - start, 1'000'000u);
}

}  // namespace
