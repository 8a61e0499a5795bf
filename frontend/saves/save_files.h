// The save files: one record per slot, two sets of five (ZINDLE01.SAV to ZINDLE05.SAV while one
// hero is alive, ZINDLE06.SAV to ZINDLE10.SAV while both are). Each file holds the record as a
// plain copy, a bit-permuted mirror copy and a masked check block of the levels, stages and warp
// flags; a slot is used only when the copies agree, and a file that does not shows as empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One save slot. Both levels 0: the slot is empty. A hero not in play has its values, items and
// key count 0 and no keys.
struct SAVEDATA {
    char Name[4] = {};  // up to three of A-Z and 0-9, ended by 0
    int32_t CPULevel = 0, CPUEnergy = 0, CPUGems = 0, CPULives = 0, CPUStage = 0;
    int32_t FANLevel = 0, FANEnergy = 0, FANGems = 0, FANLives = 0, FANStage = 0;
    uint8_t WarpOpen[8] = {};
    uint8_t Stage1SAVE[42] = {};
    uint8_t Stage2SAVE[50] = {};
    uint8_t Stage3SAVE[40] = {}, Stage4SAVE[40] = {}, Stage5SAVE[40] = {}, Stage6SAVE[40] = {}, Stage7SAVE[40] = {};
    int32_t CPUItems[8] = {};  // amounts of item codes 30 to 37
    int32_t CPUKeyCount = 0;
    std::vector<int32_t> CPUKeyCodes, CPUKeyAmounts;  // the key ring from its first node
    int32_t FANItems[8] = {};
    int32_t FANKeyCount = 0;
    std::vector<int32_t> FANKeyCodes, FANKeyAmounts;
    uint8_t CPUPlayPosition = 0, FANPlayPosition = 0;

    bool used() const { return CPULevel != 0 || FANLevel != 0; }
};

constexpr int SaveSlotCount = 5;
// A ring holds at most one node per key code 50 to 69.
constexpr int MaxSavedKeyCount = 20;
constexpr size_t SaveIdentSize = 70;
// 928 + 16 per key of either hero.
constexpr size_t saveFileSize(int cpuKeys, int fanKeys) { return 928 + 16 * static_cast<size_t>(cpuKeys + fanKeys); }

// The five slots on show (allocated by the screen that shows them) and the live game's record
// (filled by the save zone).
extern SAVEDATA* SaveSlot;
extern SAVEDATA* SavePlayer;

// The transforms that tie the copies together. Each is its own inverse; the values are fixed
// once files exist (README.md states them for other tools).
char changeChar(char c);
int changeInt(int v);
char change_mask_or_char(char c);
int change_mask_or_int(int v);
constexpr int32_t SaveLevelOffset = 0x1D3, SaveGemsOffset = 0x2F41, SaveLivesOffset = 0x61, SaveStageOffset = 0x3B7;
extern const char SaveIdentText[SaveIdentSize];

// The bytes of a save file for a record.
std::vector<uint8_t> encodeSaveData(const SAVEDATA& record);
// Decodes and checks a save file's bytes; `record` is written only when they are a valid save.
bool parseSaveData(const uint8_t* data, size_t size, SAVEDATA& record);

// "ZINDLE01.SAV" ... "ZINDLE10.SAV".
std::string saveFileName(int slot, bool secondSet);

// Reads slot 0..4 of the first set (secondSet 0) or the second (1) into SaveSlot[slot]: 1 when
// the file is a valid save; otherwise the slot is cleared and 0 returned.
char loadSavedData(int slot, char secondSet);
// Writes SavePlayer over slot 0..4 of the set the live heroes select, through a temporary file;
// on a failure the old file stays and a message goes to stderr.
void saveSavedData(int slot);
// Clears SaveSlot[slot] to an empty slot.
void initSaveSlot(int slot);
