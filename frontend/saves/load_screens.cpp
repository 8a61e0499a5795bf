/*
 * Runs the two load screens and turns a chosen slot back into a game. runLoadScreen reads one set
 * of files into the SaveSlot array, loops over input and redrawing, and on leaving either calls
 * restoreSlot or stores the key selection screen as the next state. drawLoadRow composes a row in
 * BackBuffer1PTR and BackBuffer2PTR before copying it to the screen. restorableSlot has to accept
 * a slot before restoreSlot gets it, since the level and stage then pick table entries without
 * another check. restoreSlot also frees the shared menu buffers, so no row can be drawn after it.
 */
#include "frontend/saves/load_screens.h"

#include <cstdio>
#include <cstring>
#include <type_traits>
#include <vector>

#include "engine/files/frames.h"
#include "engine/actors/hero_pools.h"
#include "engine/input/keyboard.h"
#include "engine/video/palettes.h"
#include "engine/system/run_settings.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "engine/files/sprites.h"
#include "engine/system/timer.h"
#include "engine/video/vesa.h"
#include "frontend/flow/game_flow.h"
#include "frontend/flow/game_start.h"
#include "frontend/menus/hero_select.h"
#include "frontend/menus/key_selection.h"
#include "frontend/menus/menu_conventions.h"
#include "frontend/menus/menu_drawing.h"
#include "frontend/menus/title_screen.h"
#include "heroes/hero_graphics.h"
#include "heroes/hero_levels.h"
#include "heroes/player.h"
#include "world/stage_state.h"
#include "world/stage_table.h"

namespace {

constexpr int kGlyphBank = 14;
constexpr int kStripWidth = 300, kStripHeight = 25, kBoxWidth = 70, kBoxHeight = 30;
constexpr int kBackLabel = 97;
constexpr int kCPUIcon = 215, kFANIcon = 233, kIconFrames = 18;
constexpr int kItemSpriteEntry = 77, kItemFrameEntry = 92, kItemBank = 4;
constexpr unsigned char kGameBorder = 104;
constexpr char kStand = 1;
constexpr int kWave[5] = {-1, 0, 1, 0, -1};
constexpr int kEmptyX[5] = {91, 99, 112, 123, 132};

// The glyphs of bank 14: plain letters from 124 and digits from 114, highlighted from 85 and 75.
int glyph(char c, bool highlighted)
{
    // 'A' is 65 and '0' is 48, so 59 and 66 lead to frames 124 and 114, and 20 and 27 to the
    // highlighted 85 and 75.
    if (c >= 'A' && c <= 'Z')
        return c + (highlighted ? 20 : 59);
    if (c >= '0' && c <= '9')
        return c + (highlighted ? 27 : 66);
    // Row::put draws nothing for -1, which covers spaces, zero bytes and a minus sign.
    return -1;
}

// How one row's glyphs are drawn: the strip is borrowed, not owned, and must be kStripWidth by
// kStripHeight. The pass t matters for a selected row alone, where it moves the glyphs.
struct Row {
    unsigned char* strip;
    bool selected;
    int t;

    void put(int x, char c) const
    {
        const int g = glyph(c, selected);
        // Plain glyphs stand at y 5; highlighted ones move between 4 and 6.
        if (g >= 0)
            putSpriteBuffer(strip, kStripWidth, x, 5 + (selected ? moveYdetail(x, t) : 0), kGlyphBank, g, kStripHeight);
    }
};

void drawName(const Row& row, const char name[4])
{
    int pen = 10;
    // Each of the three bytes is looked at: a zero draws nothing, but one after it still draws.
    for (int i = 0; i < 3; ++i) {
        const char c = name[i];
        if (c >= 'A' && c <= 'Z') {
            if (i > 0)
                pen += 10;
            // The pen is adjusted on both sides of the drawing, so a letter's own step and the gap
            // after it differ by letter. For "AB", A moves the pen from 10 to 9 and is drawn
            // there; B is drawn at 19 and leaves the pen at 18.
            calcDetail1(c, pen);
            row.put(pen, c);
            calcDetail2(c, pen);
        } else if (c >= '0' && c <= '9') {
            if (i > 0)
                pen += 9;
            // A 1 is drawn two pixels further right, but the pen stays where it was, so the next
            // character is not pushed along.
            row.put(c == '1' ? pen + 2 : pen, c);
        } else if (c == ' ' && i > 0) {
            pen += 5;
        }
    }
}

// A stage's place in the order of play (stages 6 and 7 come after 4), and the special level's 6.
char stageDigit(int32_t stage) { return stage >= 1 && stage <= 4 ? static_cast<char>('0' + stage) : stage == 6 || stage == 7 ? static_cast<char>('0' + stage - 1) : 0; }
// The 0 for any other value makes drawLoadRow leave the digit out.
char levelDigit(int32_t level) { return level >= 1 && level <= 5 ? static_cast<char>('0' + level) : level == 97 ? '6' : 0; }

// One digit at 220, two at 215 and 225, three at 210, 220 and 230.
void drawGems(const Row& row, int32_t gems)
{
    char digits[16];
    // A minus sign counts in n and takes a place, though it has no glyph: -5 leaves 215 blank and
    // puts the 5 at 225.
    const int n = std::snprintf(digits, sizeof digits, "%d", gems);
    for (int i = 0; i < n; ++i)
        row.put(220 - 5 * (n - 1) + 10 * i, digits[i]);
}

using StageLoad = char (*)();
StageLoad stageLoad(int32_t stage)
{
    // Indexed by stage; 0 marks the numbers without an entry, 0 and 5. Stage 6, for instance,
    // starts through ProcessPTR[10]. The range is tested before the table is read.
    static constexpr int kEntries[8] = {0, 3, 4, 6, 7, 0, 10, 12};
    return stage >= 1 && stage <= 7 && kEntries[stage] != 0 ? ProcessPTR[kEntries[stage]] : nullptr;
}

bool restorableHero(int32_t level, int32_t stage)
{
    // The levels accepted here are those that levelIndex maps into 0 to 5; widening one means
    // widening the other and the two builder tables.
    return ((level >= 1 && level <= 5) || level == 97) && stageLoad(stage) != nullptr;
}

template <class Hero>
using LevelBuild = Hero* (*)();
// The return type follows from the level class: a class derived from PlayerCPU gives a PlayerCPU
// pointer, any other a PlayerFAN pointer. That lets one template fill both tables.
template <class Level, class Hero = std::conditional_t<std::is_base_of_v<PlayerCPU, Level>, PlayerCPU, PlayerFAN>>
Hero* build()
{
    return newLevelObject<Level>(0, 0, kStand);
}
constexpr LevelBuild<PlayerCPU> kCPULevels[6] = {build<PlayerCPULevel1>, build<PlayerCPULevel2>,
                                                 build<PlayerCPULevel3>, build<PlayerCPULevel4>,
                                                 build<PlayerCPULevel5>, build<PlayerCPULevelSp>};
constexpr LevelBuild<PlayerFAN> kFANLevels[6] = {build<PlayerFANLevel1>, build<PlayerFANLevel2>,
                                                 build<PlayerFANLevel3>, build<PlayerFANLevel4>,
                                                 build<PlayerFANLevel5>, build<PlayerFANLevelSp>};

// Unchecked: a level of 0 would give -1, so callers must have passed restorableHero first.
int levelIndex(int32_t level) { return level == 97 ? 5 : level - 1; }

// A hero rebuilt at its saved level with that level's graphics, its side set first (the
// inventory takes it), then its lives, values, items and keys.
template <class Hero>
void rebuildHero(int heroIndex, Hero*& slot, const LevelBuild<Hero>* levels, uint8_t position, int32_t level,
                 int32_t energy, int32_t gems, int32_t lives, const int32_t* items, int32_t keyCount,
                 const std::vector<int32_t>& codes, const std::vector<int32_t>& amounts)
{
    Hero::PlayPosition = static_cast<char>(position);
    loadHeroGraphics(heroIndex, static_cast<char>(level));
    slot = levels[levelIndex(level)]();
    Hero::PlayerNumber = lives;
    // setLoadData works on copies, so it cannot alter the slot's record. They last until this
    // method returns.
    int32_t savedItems[8];
    std::memcpy(savedItems, items, sizeof savedItems);
    std::vector<int32_t> keyCodes = codes, keyAmounts = amounts;
    // Cut or filled with zeros to exactly keyCount entries, to match the count passed along. The
    // count must not be negative, as the cast would make it huge; parseSaveData refuses such a
    // file.
    keyCodes.resize(static_cast<size_t>(keyCount));
    keyAmounts.resize(static_cast<size_t>(keyCount));
    slot->setLoadData(level, energy, gems, savedItems, keyCount, keyCodes.data(), keyAmounts.data());
}

// The one-player screen reads the first set whatever the live flags of the last game say.
struct Screen {
    // Chooses the file set, the test for a used slot, the layout of the icons and how many heroes
    // are rebuilt.
    bool twoPlayers;
    char (*back)();
};

void showBackLabel(int frame)
{
    const int frames[1] = {frame};
    showMenuBox(frames, 1);
}

char runLoadScreen(const Screen& screen)
{
    // loadSavedData and drawLoadRow both reach the slots through this global, so it has to be set
    // before either runs.
    SaveSlot = new SAVEDATA[SaveSlotCount];
    for (int k = 0; k < SaveSlotCount; ++k)
        loadSavedData(k, screen.twoPlayers ? 1 : 0);
    // Loaded before the first row is drawn, because drawLoadRow cuts each row's background out of
    // VESABackPTR.
    loadVESAScreenPCX(Language == 0 ? 35 : 34, VESABackPTR, nullptr, VESAPictureSize);
    rowPairReveal(VESABackPTR);
    showBackLabel(kBackLabel);
    for (int k = 0; k < SaveSlotCount; ++k)
        drawLoadRow(k, screen.twoPlayers, false, 0);
    SBPLAY();

    int cursor = 0;
    bool onBack = false, load = false;
    // The button that confirmed the key selection may still be down: a button counts once it has
    // been let go.
    bool buttonArmed = false;
    for (int t = 0;; ++t) {
        pollMenuInput();
        const bool button = menuButtonHeld();
        // A button held through passes 0 to 3, let go in pass 4 and pressed in pass 5 confirms in
        // pass 5 and not before.
        const bool confirmed = takeKey(MenuKeyEnter) || (button && buttonArmed);
        buttonArmed = !button;
        if (confirmed) {
            if (onBack) {
                playChSoundDirect(SelectWav2, 0);
                break;
            }
            // A slot that fails this test gives no sound and the loop carries on.
            if (restorableSlot(SaveSlot[cursor], screen.twoPlayers)) {
                playChSoundDirect(SelectWav3, 0);
                load = true;
                break;
            }
        }
        const int old = cursor;
        // takeMenuKey stands first so that the press is taken even when the back label is already
        // selected.
        if (takeMenuKey(MenuKey::Left) && !onBack) {
            onBack = true;
            playSoundDirect(SelectWav1);
        }
        if (takeMenuKey(MenuKey::Right) && onBack) {
            onBack = false;
            playSoundDirect(SelectWav1);
            showBackLabel(kBackLabel);
        }
        if (!onBack) {
            if (takeMenuKey(MenuKey::Down)) {
                cursor = (cursor + 1) % SaveSlotCount;
                playSoundDirect(SelectWav1);
            }
            if (takeMenuKey(MenuKey::Up)) {
                // Adding SaveSlotCount - 1 steps back without going negative: with five slots, row
                // 0 goes to 4.
                cursor = (cursor + SaveSlotCount - 1) % SaveSlotCount;
                playSoundDirect(SelectWav1);
            }
        }
        // The row left behind is drawn plain again. On the back label the cursor cannot move, so
        // old is still the row that was highlighted.
        if (cursor != old || onBack)
            drawLoadRow(old, screen.twoPlayers, false, 0);
        if (onBack)
            showBackLabel(kBackLabel + 1 + (t / 2) % 8);
        else
            drawLoadRow(cursor, screen.twoPlayers, true, t);
        DELAY(2);
    }
    // The confirming sound was started with this same 0. It has to finish before SBSTOP, and
    // before restoreSlot unloads the samples.
    waitSoundEnd(0);
    SBSTOP();
    if (load)
        restoreSlot(SaveSlot[cursor], screen.twoPlayers);
    else
        MainProcessPTR = screen.back;
    // Freed last, since restoreSlot reads its slot by reference out of this array.
    delete[] SaveSlot;
    SaveSlot = nullptr;
    return 1;
}

}  // namespace

void calcDetail1(char c, int& pen)
{
    if (c == 'A' || c == 'H' || c == 'I')
        pen -= 1;
    else if (c == 'C' || c == 'L')
        pen += 1;
}

void calcDetail2(char c, int& pen)
{
    // strchr also finds the closing zero of the string, so a c of 0 would move the pen; drawName
    // passes letters alone.
    if (std::strchr("BCFPSYZ", c))
        pen -= 1;
    else if (std::strchr("ELV", c))
        pen -= 2;
    else if (c == 'I' || c == 'T')
        pen -= 3;
    else if (c == 'H')
        pen += 1;
    else if (c == 'W')
        pen += 2;
    else if (c == 'M')
        pen += 3;
}

int moveYdetail(int x, int t)
{
    // The wave moves on one step every two passes and every 8 pixels, so neighbouring letters bob
    // out of step. At x = 10 and t = 0, 10 / 4 = 2 and 2 / 2 = 1 pick kWave[1], which is 0. The
    // added 5 keeps the index in 0 to 4 for negative values too.
    const int p = ((x / 4 + t) / 2 % 5 + 5) % 5;
    return kWave[p];
}

void drawLoadRow(int k, bool twoPlayers, bool selected, int t)
{
    const SAVEDATA& s = SaveSlot[k];
    const int y = 150 + 50 * k;
    const int boxFromX = twoPlayers ? 330 : 345, boxToX = boxFromX + MENU_PICTURE_X;
    // Both pieces start from the untouched background on each call, so no glyph or icon of an
    // earlier pass shows through.
    bltBuffer2Buffer(0, 0, 65, y, kStripWidth, kStripHeight, VESABackPTR, MENU_PICTURE_WIDTH, BackBuffer1PTR,
                     kStripWidth);
    bltBuffer2Buffer(0, 0, boxFromX, y - 5, kBoxWidth, kBoxHeight, VESABackPTR, MENU_PICTURE_WIDTH, BackBuffer2PTR,
                     kBoxWidth);
    const Row row{BackBuffer1PTR, selected, t};
    const bool used = twoPlayers ? s.CPULevel != 0 : s.used();
    if (!used) {
        for (int i = 0; i < 5; ++i)
            row.put(kEmptyX[i], "EMPTY"[i]);
    } else {
        // One player: hero 1's values when it was in play, else hero 2's.
        const bool cpu = twoPlayers || s.CPULevel != 0;
        drawName(row, s.Name);
        if (char d = stageDigit(cpu ? s.CPUStage : s.FANStage))
            row.put(80, d);
        if (char d = levelDigit(cpu ? s.CPULevel : s.FANLevel))
            row.put(150, d);
        drawGems(row, cpu ? s.CPUGems : s.FANGems);
        // Only a selected row animates, through 18 frames: 215 to 232 for hero 1 and 233 to 250
        // for hero 2.
        const int n = selected ? t % kIconFrames : 0;
        showBackFrameBuffer(BackBuffer2PTR, kBoxWidth, 15, 25, (cpu ? kCPUIcon : kFANIcon) + n, kBoxHeight);
        if (twoPlayers)
            showBackFrameBuffer(BackBuffer2PTR, kBoxWidth, 50, 25, kFANIcon + n, kBoxHeight);
    }
    drawImageBoxVESA(MENU_PICTURE_X + 65, y, kStripWidth, kStripHeight, BackBuffer1PTR);
    drawImageBoxVESA(boxToX, y - 5, kBoxWidth, kBoxHeight, BackBuffer2PTR);
}

bool restorableSlot(const SAVEDATA& s, bool twoPlayers)
{
    if (twoPlayers)
        return restorableHero(s.CPULevel, s.CPUStage) && restorableHero(s.FANLevel, s.FANStage);
    // With one player, hero 1 counts when its level is not 0. drawLoadRow and restoreSlot choose
    // the same way and have to stay in step with this.
    return s.CPULevel != 0 ? restorableHero(s.CPULevel, s.CPUStage) : restorableHero(s.FANLevel, s.FANStage);
}

void restoreSlot(const SAVEDATA& s, bool twoPlayers)
{
    setVGAMode(19);
    setBlackPalette();
    setBorderColor(kGameBorder);
    // Runs before the slot's values are stored, so that those are what remains.
    initCommonValues();
    for (int j = 0; j < 8; ++j)
        WarpStage[j].Unlocked = s.WarpOpen[j];
    // sizeof measures the game's array here, so the slot's array of the same name must not be
    // shorter.
    std::memcpy(Stage1SAVE, s.Stage1SAVE, sizeof Stage1SAVE);
    std::memcpy(Stage2SAVE, s.Stage2SAVE, sizeof Stage2SAVE);
    std::memcpy(Stage3SAVE, s.Stage3SAVE, sizeof Stage3SAVE);
    std::memcpy(Stage4SAVE, s.Stage4SAVE, sizeof Stage4SAVE);
    std::memcpy(Stage5SAVE, s.Stage5SAVE, sizeof Stage5SAVE);
    std::memcpy(Stage6SAVE, s.Stage6SAVE, sizeof Stage6SAVE);
    std::memcpy(Stage7SAVE, s.Stage7SAVE, sizeof Stage7SAVE);
    const bool cpu = twoPlayers || s.CPULevel != 0;
    if (!cpu) {
        // Hero 1's portrait stays in its pools for a second player who joins.
        const HeroGraphics& g = heroGraphics(1, 1);
        loadSpritePlayer(g.portraitSprites, 2, CPUSDSpritePTR, CPUSDSpritePoolSize);
        loadNFSFramesPlayer(g.portraitFrames, SD1FrameInfo, SD1Frame, SD1FramePool, SD1PartPool);
    }
    if (cpu)
        rebuildHero(1, PlayerCPUPTR, kCPULevels, s.CPUPlayPosition, s.CPULevel, s.CPUEnergy, s.CPUGems, s.CPULives,
                    s.CPUItems, s.CPUKeyCount, s.CPUKeyCodes, s.CPUKeyAmounts);
    if (!cpu || twoPlayers)
        rebuildHero(2, PlayerFANPTR, kFANLevels, s.FANPlayPosition, s.FANLevel, s.FANEnergy, s.FANGems, s.FANLives,
                    s.FANItems, s.FANKeyCount, s.FANKeyCodes, s.FANKeyAmounts);
    // Not null for a slot that restorableSlot accepted. With two players the game starts at hero
    // 1's stage, and hero 2's saved stage is not used.
    MainProcessPTR = stageLoad(cpu ? s.CPUStage : s.FANStage);
    StartPoint = 2;
    loadSprite(kItemSpriteEntry, kItemBank);
    loadNFSFrames(kItemFrameEntry, &ItemFrameInfo, &ItemFrame);
    if (twoPlayers)
        SBSTOP();
    exitTimer();
    useGameTimer();
    if (twoPlayers)
        setControlType(s.CPUPlayPosition == 1 ? 2 : 3);
    else
        setControlType(cpu ? 0 : 1);
    // Left to the end because it frees the menus' buffers, frames and samples; the caller then has
    // just the slot array to free.
    deleteTitle();
}

char playLoadScreen1P() { return runLoadScreen({false, keySelectScreen1P}); }
char playLoadScreen2P() { return runLoadScreen({true, keySelectScreen2P}); }
