/*
 * Runs the save screen as a chain of four steps, where a step points MainProcessPTR at its
 * successor: load allocates buffers and reads the slots, init snapshots the live game into
 * SavePlayer, play loops until the player leaves, and delete frees everything and picks the
 * stage's loader. Within the loop a frame is built in VirtualSC from the clean background, then
 * the rows, then an open box, and copied to the screen. SaveZoneMenu carries the cursor and the
 * open box between frames, while SaveCount drives the animations. The drawing routines rely on the
 * buffers made by the load step, so they belong between load and delete.
 */
#include "frontend/saves/save_zone.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/files/archives.h"
#include "engine/system/fatal.h"
#include "engine/input/keyboard.h"
#include "engine/video/palettes.h"
#include "engine/system/run_settings.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "engine/files/sprites.h"
#include "engine/system/timer.h"
#include "frontend/menus/menu_conventions.h"
#include "frontend/saves/save_files.h"
#include "heroes/items/item_select_screen.h"
#include "heroes/player.h"
#include "platform/pc.h"
#include "stages/stage_modules.h"
#include "world/stage_state.h"

unsigned char* SaveZoneScreenPTR = nullptr;
unsigned char* VirtualSC = nullptr;
int SaveCount = 0;

namespace {

constexpr int kWidth = 320, kHeight = 200, kScreenBytes = kWidth * kHeight;
constexpr int kBank = 5, kSpriteSet = 93, kPalette = 11;
constexpr int kPictureHeader = 128;
constexpr unsigned char kZoneBorder = 255, kGameBorder = 104;
constexpr int kMoveSound = 0, kBackSound = 35, kSelectSound = 39;
constexpr uint8_t kEsc = 1, kBackspace = 14, kEnter = 28, kUp = 72, kLeft = 75, kRight = 77, kDown = 80;
// One past the last slot row; a cursor on this row must not be used to index SaveSlot.
constexpr int kExitRow = 6;

// Sprites of the zone's set.
constexpr int kPlainDigit = 39, kHighDigit = 0, kPlainLetter = 49, kHighLetter = 10;
// The sign bases are followed by their neighbours in the order colon, full stop, slash, which
// drawString reaches by adding 0, 1 or 2.
constexpr int kPlainSign = 75, kHighSign = 36, kQuestion = 100;
constexpr int kCPUPortrait = 78, kFANPortrait = 81, kGem = 84, kIdlePortrait = 94, kIdleGem = 95;
constexpr int kPointer = 96, kTextCursor = 97, kPromptBox = 98;

// The keys the name entry takes, in the order it looks at them: A to Z, then 1 to 9 and 0.
constexpr uint8_t kLetterKeys[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                     49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
constexpr uint8_t kDigitKeys[10] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11};  // 1 .. 9, 0

// Letter kerning: a shift before the glyph and a change of the advance after it.
struct Kern {
    int before, after;
};
constexpr Kern kKerning[26] = {
    {-1, 0}, {0, -1}, {1, -1}, {0, 0}, {0, -2}, {0, -1}, {0, 0},  {-1, 1}, {-1, -3}, {0, 0},  {0, 0}, {1, -2}, {0, 3},
    {0, 0},  {0, 0},  {0, -1}, {0, 0}, {0, 0},  {0, -1}, {0, -3}, {0, 0},  {0, -2},  {0, 2},  {0, 0}, {0, -1}, {0, -1},
};
constexpr int kWave[5] = {-1, 0, 1, 0, -1};

// Keeps the result in 0 to n - 1 for a negative v as well, where plain % would give a negative
// array index: mod(-1, 5) is 4.
int mod(int v, int n) { return ((v % n) + n) % n; }

char secondSet() { return CPUIsLive && FANIsLive ? 1 : 0; }

// The digit the zone shows for a stage: its place in the order of play.
const char* stageDigit(int32_t stage)
{
    // Stage 5 has no digit, so stages 6 and 7 move up to show 5 and 6. Null tells the caller to
    // draw nothing.
    static const char* const kDigits[8] = {nullptr, "1", "2", "3", "4", nullptr, "5", "6"};
    return stage >= 0 && stage < 8 ? kDigits[stage] : nullptr;
}

const char* levelDigit(int32_t level)
{
    static const char* const kDigits[6] = {nullptr, "1", "2", "3", "4", "5"};
    // Level 97 lies outside the table and shows as 6; 0 and other values outside 1 to 5 give null.
    if (level == 97)
        return "6";
    return level >= 0 && level < 6 ? kDigits[level] : nullptr;
}

// The portrait of a selected row bobs through its three frames.
void putPortrait(int x, int y, int first)
{
    // A phase lasts 4 frames and the cycle 20. Phases 4 and 0 share the resting frame, so the
    // portrait rests for 8 frames between bobs; counts 8 to 11 show the top of the movement.
    switch (SaveCount / 4 % 5) {
    case 1:
    case 3:
        putSaveSprite(x, y - 5, first + 1);
        break;
    case 2:
        putSaveSprite(x - 1, y - 7, first + 2);
        break;
    default:
        putSaveSprite(x, y - 3, first);
        break;
    }
}

// The key ring from its first node (the save card, 50) round by each node's previous link; the
// fillers of an open bar are no keys.
void copyKeys(ItemSelectScreen* inventory, int32_t& count, std::vector<int32_t>& codes, std::vector<int32_t>& amounts)
{
    count = 0;
    codes.clear();
    amounts.clear();
    // The count and both lists are already cleared here, so a hero without an inventory or ring is
    // recorded with no keys.
    if (inventory == nullptr || inventory->CurKey == nullptr)
        return;
    ItemNode* first = inventory->CurKey;
    // CurKey may stand anywhere on the ring, so the search goes forward to code 50 to give the
    // saved list a fixed start. Coming back to CurKey means the ring has no such node, and the
    // list stays empty.
    while (first->Code != 50) {
        first = first->next;
        if (first == inventory->CurKey)
            return;
    }
    ItemNode* node = first;
    do {
        // Codes 66 to 69 are the fillers. The size limit keeps the record within MaxSavedKeyCount
        // even if the ring is longer, but the walk still goes round to its first node.
        if ((node->Code < 66 || node->Code > 69) && codes.size() < static_cast<size_t>(MaxSavedKeyCount)) {
            codes.push_back(static_cast<unsigned char>(node->Code));
            amounts.push_back(node->Amount);
        }
        node = node->prev;
    } while (node != first);
    count = static_cast<int32_t>(codes.size());
}

// A template because the lives and the play position are read through the hero's class, not
// through the object.
template <class Hero>
void copyHero(Hero* hero, char live, int32_t& level, int32_t& energy, int32_t& gems, int32_t& lives, int32_t& stage,
              int32_t* items, int32_t& count, std::vector<int32_t>& codes, std::vector<int32_t>& amounts,
              uint8_t& position)
{
    // Returning early leaves the hero's fields as they were, so the caller must have cleared the
    // record for them to read as 0.
    if (!live || hero == nullptr)
        return;
    level = static_cast<unsigned char>(hero->Level);
    energy = hero->Energy;
    gems = hero->Gems;
    lives = Hero::PlayerNumber;
    stage = CurStage;
    for (int i = 0; i < 8; ++i)
        items[i] = hero->ItemScreen ? hero->ItemScreen->getNumberItem(static_cast<char>(30 + i)) : 0;
    copyKeys(hero->ItemScreen, count, codes, amounts);
    position = static_cast<uint8_t>(Hero::PlayPosition);
}

void fadeOut()
{
    for (int p = 100; p >= 0; --p) {
        fadeInOutBlack(p);
        DELAY(1);
    }
}

// The name entry takes the first key down in the order of kLetterKeys, then kDigitKeys.
char typedCharacter()
{
    // At most one character comes back per call: with A and B both down, A is returned and the
    // loop stops before looking at B.
    for (int i = 0; i < 26; ++i)
        if (takeKey(kLetterKeys[i]))
            return static_cast<char>('A' + i);
    for (int i = 0; i < 10; ++i)
        if (takeKey(kDigitKeys[i]))
            return static_cast<char>(i == 9 ? '0' : '1' + i);
    return 0;
}

void menuKeys(SaveZoneMenu& m)
{
    // The key tests are independent, so Down and Enter in one frame first move the cursor and then
    // act on the new row. The cursor wraps within 1 to 6.
    if (takeKey(kDown)) {
        m.cursor = m.cursor == kExitRow ? 1 : m.cursor + 1;
        playSound(kMoveSound);
    }
    if (takeKey(kUp)) {
        m.cursor = m.cursor == 1 ? kExitRow : m.cursor - 1;
        playSound(kMoveSound);
    }
    if (takeKey(kEnter)) {
        playSound(kSelectSound);
        // The exit row is tested first because SaveSlot[m.cursor - 1] would be read past the five
        // slots for it.
        if (m.cursor == kExitRow) {
            m.leave = true;
        } else if (!SaveSlot[m.cursor - 1].used()) {
            m.entry = 1;
            m.length = 0;
            std::memset(m.name, 0, sizeof m.name);
        } else {
            // Inside the prompt, entry holds the answer, so setting it to 0 makes NO the
            // preselected choice.
            m.prompt = true;
            m.entry = 0;
        }
    }
    if (takeKey(kEsc)) {
        playSound(kBackSound);
        m.leave = true;
        playSound(kBackSound);
    }
}

void promptStep(SaveZoneMenu& m)
{
    maskScreen();
    putSaveSprite(30, 95, kPromptBox);
    drawString(40, 98, 0, 1, " OVERWRITE ?");
    drawString(180, 98, 0, m.entry == 1, "YES");
    drawString(220, 98, 0, m.entry == 0, "NO");
    // There are two answers, so an arrow in any direction just flips the choice.
    for (uint8_t key : {kLeft, kRight, kUp, kDown})
        if (takeKey(key)) {
            m.entry = !m.entry;
            playSound(kSelectSound);
        }
    if (takeKey(kEnter)) {
        playSound(kSelectSound);
        m.prompt = false;
        m.length = 0;
        // After YES, entry is still 1, and with the prompt closed the next frame goes to the name
        // entry, starting from the slot's old name. After NO it is 0 and the menu takes over
        // again.
        if (m.entry) {
            std::memcpy(m.name, SaveSlot[m.cursor - 1].Name, 3);
            m.name[3] = 0;
            m.length = 3;
        }
    } else if (takeKey(kEsc)) {
        playSound(kBackSound);
        m.prompt = false;
        m.entry = 0;
        m.length = 0;
        playSound(kBackSound);
    }
}

void nameEntryStep(SaveZoneMenu& m)
{
    maskScreen();
    putSaveSprite(30, 95, kPromptBox);
    drawString(40, 98, 0, 1, " NAME :");
    drawString(130, 98, 0, 1, m.name);
    // Blinks in steps of 5 frames: hidden for counts 0 to 4, shown for 5 to 9.
    if (SaveCount / 5 % 2 == 1)
        putSaveSprite(140 + 10 * m.length, 112, kTextCursor);
    // Stopping at three characters keeps name[3] free for the closing 0.
    if (m.length < 3)
        if (char c = typedCharacter()) {
            m.name[m.length++] = c;
            m.name[m.length] = 0;
        }
    if (takeKey(kBackspace) && m.length > 0)
        m.name[--m.length] = 0;
    if (takeKey(kEnter)) {
        m.entry = 0;
        m.name[m.length] = 0;
        // The rest of SavePlayer was filled when the zone opened, so the name is all that changes
        // between saves in one visit.
        std::memcpy(SavePlayer->Name, m.name, 4);
        std::memset(m.name, 0, sizeof m.name);
        m.length = 0;
        saveSavedData(m.cursor - 1);
        // The slot is read back from disk so that its row shows what the file really holds; after
        // a failed write that is the old save. secondSet() has to name the same set that
        // saveSavedData wrote to.
        loadSavedData(m.cursor - 1, secondSet());
        playSound(kBackSound);
        playSound(kBackSound);
    } else if (takeKey(kEsc)) {
        m.entry = 0;
        std::memset(m.name, 0, sizeof m.name);
        m.length = 0;
        playSound(kBackSound);
        playSound(kBackSound);
    }
}

}  // namespace

void putSaveSprite(int x, int y, int sprite)
{
    const SPRITEDATA* s = findSprite(kBank, sprite);
    if (s == nullptr || VirtualSC == nullptr)
        return;
    // Clipped to the frame: the zone's own sprites fit, anything else must not write past it.
    drawSpriteRows(Canvas{VirtualSC, kWidth, kWidth, kHeight}, x, y, s->data, s->width, s->height, false);
}

// Draws text from a pen position p = x + i + c, where c sums the glyph advances and i adds one
// pixel of spacing per character. For "10" at x 180, the 1 is drawn at 191, c becomes 9, p becomes
// 190 and the 0 is drawn at 199. A character without a branch draws nothing and moves the pen by
// that one pixel.
void drawString(int x, int y, unsigned char, char highlighted, const char* text)
{
    int c = 0;
    for (int i = 0; text[i] != 0; ++i) {
        const char ch = text[i];
        const int p = x + i + c;
        // The wave moves on by one step per 16 pixels and per 4 frames. With p 180 and SaveCount
        // 3, (45 + 3) / 4 is 12, mod 5 is 2, and the glyph sits one pixel lower.
        const int dy = highlighted ? kWave[mod((p / 4 + SaveCount) / 4, 5)] : 0;
        if (ch >= 'A' && ch <= 'Z') {
            const Kern k = kKerning[ch - 'A'];
            putSaveSprite(p + 10 + k.before, y + dy, (highlighted ? kHighLetter : kPlainLetter) + (ch - 'A'));
            c += 10 + k.before + k.after;
        } else if (ch >= '1' && ch <= '9') {
            putSaveSprite(p + (ch == '1' ? 11 : 9), y + dy, (highlighted ? kHighDigit : kPlainDigit) + (ch - '1'));
            c += 9;
        } else if (ch == '0') {
            putSaveSprite(p + 9, y + dy, (highlighted ? kHighDigit : kPlainDigit) + 9);
            c += 9;
        } else if (ch == ' ') {
            c += 5;
        } else if (ch == ':' || ch == '.') {
            putSaveSprite(p + 9, y + dy + (ch == ':' ? 2 : 0), (highlighted ? kHighSign : kPlainSign) + (ch == '.'));
            c += 9;
        } else if (ch == '/') {
            putSaveSprite(p + 11, y + dy, (highlighted ? kHighSign : kPlainSign) + 2);
            c += 10;
        } else if (ch == '?') {
            // The question mark has a single sprite for both styles and does not follow the wave.
            putSaveSprite(p + 10, y, kQuestion);
            c += 9;
        }
    }
}

// Takes a slot number from 1 to 5, not an index. With both heroes saved, one stage, level and gem
// figure is shown, the CPU values first and the FAN values where those are 0.
void displaySlotX(int slot, char selected)
{
    const SAVEDATA& s = SaveSlot[slot - 1];
    const int y = 50 + 20 * slot;
    if (!s.used()) {
        drawString(90, y, 0, selected, "EMPTY");
        return;
    }
    char name[4];
    std::memcpy(name, s.Name, 3);
    name[3] = 0;
    drawString(50, y, 0, selected, name);
    if (const char* d = stageDigit(s.CPUStage != 0 ? s.CPUStage : s.FANStage))
        drawString(105, y, 0, selected, d);
    if (const char* d = levelDigit(s.CPULevel != 0 ? s.CPULevel : s.FANLevel))
        drawString(135, y, 0, selected, d);
    char gems[16];
    std::snprintf(gems, sizeof gems, "%d", s.CPUGems != 0 ? s.CPUGems : s.FANGems);
    drawString(180, y, 0, selected, gems);
    const bool both = s.CPULevel != 0 && s.FANLevel != 0;
    if (selected) {
        // Phases 0 to 4 give offsets 0, 1, 2, 1, 0, so the gem swings down and back over 25
        // frames, while its ten sprites turn once in 30.
        const int phase = (SaveCount + 42) / 5 % 5;
        putSaveSprite(170, y + (phase == 2 ? 2 : phase % 2), kGem + SaveCount / 3 % 10);
        if (both) {
            putPortrait(230, y, kCPUPortrait);
            putPortrait(260, y, kFANPortrait);
        } else {
            putPortrait(245, y, s.CPULevel != 0 ? kCPUPortrait : kFANPortrait);
        }
    } else {
        putSaveSprite(170, y + 1, kIdleGem);
        if (both) {
            putSaveSprite(230, y - 3, kIdlePortrait);
            putSaveSprite(260, y - 3, kIdlePortrait);
        } else {
            putSaveSprite(245, y - 3, kIdlePortrait);
        }
    }
}

void displaySlots(int cursor)
{
    for (int k = 1; k <= SaveSlotCount; ++k) {
        const char label[4] = {static_cast<char>('0' + k), ' ', ':', 0};
        drawString(20, 50 + 20 * k, 0, cursor == k, label);
        displaySlotX(k, cursor == k);
    }
    drawString(50, 170, 0, cursor == kExitRow, "EXIT");
    if (cursor == kExitRow)
        putSaveSprite(35, 168, kPointer);
    else
        putSaveSprite(5, 48 + 20 * cursor, kPointer);
}

void decodeSaveZoneBack(const uint8_t* entry, size_t size, unsigned char* buffer)
{
    size_t in = kPictureHeader, out = 0;
    while (out < static_cast<size_t>(kScreenBytes) && in < size) {
        uint8_t b = entry[in++];
        size_t count = 1;
        // With both top bits set, the low six bits are a run length and the next byte is the
        // pixel: C5 07 writes five pixels of 7. A pixel of C0 or more therefore has to be stored
        // as a run, such as C1 FF.
        if ((b & 0xC0) == 0xC0) {
            if (in >= size)
                break;
            count = b & 0x3F;
            b = entry[in++];
        }
        // Cuts a run that would pass the last pixel, which also keeps the subtraction in the final
        // memset from going below 0.
        count = std::min(count, static_cast<size_t>(kScreenBytes) - out);
        std::memset(buffer + out, b, count);
        out += count;
    }
    std::memset(buffer + out, 0, static_cast<size_t>(kScreenBytes) - out);
}

void loadSaveZoneBack(unsigned char* buffer)
{
    std::vector<unsigned char> entry = FMerg1.loadEntry(Language == 0 ? 57 : 56);
    decodeSaveZoneBack(entry.data(), entry.size(), buffer);
}

// Covers the frame with a checkerboard of colour 255, starting one pixel later on odd rows. It
// must come before the box and its text, or it would cover them too.
void maskScreen()
{
    for (int row = 0; row < kHeight; ++row)
        for (int x = row % 2; x < kWidth; x += 2)
            VirtualSC[row * kWidth + x] = 255;
}

void moveVRtoSC() { std::memcpy(pc_video(), VirtualSC, kScreenBytes); }

char loadSaveZone()
{
    // The stage is faded out before loadPal runs, so its picture is not seen in the zone's
    // colours.
    SBSTOP();
    fadeOut();
    SaveSlot = new SAVEDATA[SaveSlotCount];
    SavePlayer = new SAVEDATA;
    SaveZoneScreenPTR = new unsigned char[kScreenBytes];
    VirtualSC = new unsigned char[kScreenBytes];
    loadSprite(kSpriteSet, kBank);
    loadPal(kPalette);
    loadSaveZoneBack(SaveZoneScreenPTR);
    // The set the live heroes would write to.
    for (int k = 0; k < SaveSlotCount; ++k)
        loadSavedData(k, secondSet());
    MainProcessPTR = initSaveZone;
    return 1;
}

char initSaveZone()
{
    SaveCount = 0;
    SAVEDATA& r = *SavePlayer;
    // Starting from an empty record matters because copyHero skips a hero who is not live.
    r = SAVEDATA{};
    copyHero(PlayerCPUPTR, CPUIsLive, r.CPULevel, r.CPUEnergy, r.CPUGems, r.CPULives, r.CPUStage, r.CPUItems,
             r.CPUKeyCount, r.CPUKeyCodes, r.CPUKeyAmounts, r.CPUPlayPosition);
    copyHero(PlayerFANPTR, FANIsLive, r.FANLevel, r.FANEnergy, r.FANGems, r.FANLives, r.FANStage, r.FANItems,
             r.FANKeyCount, r.FANKeyCodes, r.FANKeyAmounts, r.FANPlayPosition);
    for (int j = 0; j < 8; ++j)
        r.WarpOpen[j] = WarpStage[j].Unlocked;
    std::memcpy(r.Stage1SAVE, Stage1SAVE, sizeof r.Stage1SAVE);
    std::memcpy(r.Stage2SAVE, Stage2SAVE, sizeof r.Stage2SAVE);
    std::memcpy(r.Stage3SAVE, Stage3SAVE, sizeof r.Stage3SAVE);
    std::memcpy(r.Stage4SAVE, Stage4SAVE, sizeof r.Stage4SAVE);
    std::memcpy(r.Stage5SAVE, Stage5SAVE, sizeof r.Stage5SAVE);
    std::memcpy(r.Stage6SAVE, Stage6SAVE, sizeof r.Stage6SAVE);
    std::memcpy(r.Stage7SAVE, Stage7SAVE, sizeof r.Stage7SAVE);
    MainProcessPTR = playSaveZone;
    return 1;
}

void saveZoneFrame(SaveZoneMenu& m)
{
    std::memcpy(VirtualSC, SaveZoneScreenPTR, kScreenBytes);
    // The menu reads keys just while no box is open. A box that menuKeys opens is already drawn
    // and stepped in this same frame, because the flags are tested again below.
    if (!m.prompt && !m.entry)
        menuKeys(m);
    displaySlots(m.cursor);
    // The prompt is tested before entry, since entry is also set while YES is chosen inside the
    // prompt.
    if (m.prompt)
        promptStep(m);
    else if (m.entry)
        nameEntryStep(m);
}

char playSaveZone()
{
    SaveZoneMenu menu;
    // The first picture is put on screen before the fade-in, without reading keys, so the fade has
    // something to reveal.
    std::memcpy(VirtualSC, SaveZoneScreenPTR, kScreenBytes);
    displaySlots(menu.cursor);
    moveVRtoSC();
    setBorderColor(kZoneBorder);
    SBPLAY();
    for (int p = 0; p <= 100; ++p) {
        fadeInOutBlack(p);
        DELAY(1);
    }
    while (!menu.leave) {
        saveZoneFrame(menu);
        moveVRtoSC();
        ++SaveCount;
        DELAY(1);
        SBUPDATE();
    }
    fadeOut();
    MainProcessPTR = deleteSaveZone;
    return 1;
}

char deleteSaveZone()
{
    delete[] SaveSlot;
    delete SavePlayer;
    delete[] SaveZoneScreenPTR;
    delete[] VirtualSC;
    // Cleared pointers let putSaveSprite ignore calls made while the zone is closed.
    SaveSlot = SavePlayer = nullptr;
    SaveZoneScreenPTR = VirtualSC = nullptr;
    // The next stage's load step puts its own font back into this bank.
    freeSprite(kBank);
    setBorderColor(kGameBorder);
    StartPoint = 2;
    // CurStage is not changed by the zone, so it still names the stage to return to. Stage 5 and
    // values outside the list end the program.
    switch (CurStage) {
    case 1: MainProcessPTR = loadStage1; break;
    case 2: MainProcessPTR = loadStage2; break;
    case 3: MainProcessPTR = loadStage3; break;
    case 4: MainProcessPTR = loadStage4; break;
    case 6: MainProcessPTR = loadStage6; break;
    case 7: MainProcessPTR = loadStage7; break;
    default: fatalError("\nThe save zone was entered from stage %d, which has no way back!", CurStage);
    }
    return 1;
}
