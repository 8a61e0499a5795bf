#include "frontend/saves/save_files.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

#include "heroes/player.h"
#include "platform/pc.h"

SAVEDATA* SaveSlot = nullptr;
SAVEDATA* SavePlayer = nullptr;

const char SaveIdentText[SaveIdentSize] = "Vintry ZINDLE saved game, version 1.0";

namespace {

constexpr uint8_t kCharMask = 0xA5;
constexpr uint32_t kIntMask = 0x5A3C96E1u;

// Swaps bits 0 and 6, 1 and 3, 2 and 7; bits 4 and 5 stay.
uint8_t permuteByte(uint8_t b)
{
    auto bit = [b](int i) { return (b >> i) & 1; };
    return static_cast<uint8_t>(bit(6) | bit(3) << 1 | bit(7) << 2 | bit(1) << 3 | bit(4) << 4 | bit(5) << 5 |
                                bit(0) << 6 | bit(2) << 7);
}

// Wide, so that a stored value minus its offset is tested without overflow.
bool isStage(int64_t stage) { return stage >= 1 && stage <= 7 && stage != 5; }
bool isLevel(int64_t level) { return (level >= 1 && level <= 5) || level == 97; }
bool isNameByte(char c) { return c == 0 || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// One hero's fields in the record, so that both heroes go through one piece of code.
struct HeroFields {
    int32_t &level, &energy, &gems, &lives, &stage;
    int32_t* items;
    int32_t& keyCount;
    std::vector<int32_t>&codes, &amounts;
    uint8_t& playPosition;
};

HeroFields cpuFields(SAVEDATA& r)
{
    return {r.CPULevel, r.CPUEnergy, r.CPUGems, r.CPULives, r.CPUStage, r.CPUItems,
            r.CPUKeyCount, r.CPUKeyCodes, r.CPUKeyAmounts, r.CPUPlayPosition};
}

HeroFields fanFields(SAVEDATA& r)
{
    return {r.FANLevel, r.FANEnergy, r.FANGems, r.FANLives, r.FANStage, r.FANItems,
            r.FANKeyCount, r.FANKeyCodes, r.FANKeyAmounts, r.FANPlayPosition};
}

// The fields the file stores raised by offsets, each with its offset.
std::array<std::pair<int32_t*, int32_t>, 4> offsetFields(HeroFields h)
{
    return {{{&h.level, SaveLevelOffset}, {&h.gems, SaveGemsOffset}, {&h.lives, SaveLivesOffset},
             {&h.stage, SaveStageOffset}}};
}

// The values a field raised by `offset` holds: those whose raised value fits the 32-bit field.
// The writer and the reader keep to this one range.
struct SavedRange {
    int64_t lowest, highest;
};
constexpr SavedRange savedRange(int32_t offset) { return {INT32_MIN, int64_t{INT32_MAX} - offset}; }

// Raises the fields the file stores with offsets. A value above what the field holds is stored as
// its highest: wrapped, it would make a file the reader refuses, and the slot would show empty.
void raiseOffsets(HeroFields h)
{
    if (h.level == 0)
        return;
    for (auto [field, offset] : offsetFields(h)) {
        const SavedRange range = savedRange(offset);
        *field = static_cast<int32_t>(std::clamp(int64_t{*field}, range.lowest, range.highest) + offset);
    }
}

// Takes the offsets off again; false when a stored value lies outside what the writer stores.
bool lowerOffsets(HeroFields h)
{
    if (h.level == 0)
        return true;
    for (auto [field, offset] : offsetFields(h)) {
        const SavedRange range = savedRange(offset);
        const int64_t value = int64_t{*field} - offset;
        if (value < range.lowest || value > range.highest)
            return false;
        *field = static_cast<int32_t>(value);
    }
    return true;
}

// The plain and the mirror copy share one field list, from Name to FANKeyAmounts.
template <class Codec>
void eachCopyField(SAVEDATA& r, Codec& c)
{
    c.bytes(reinterpret_cast<uint8_t*>(r.Name), 4);
    for (HeroFields h : {cpuFields(r), fanFields(r)})
        for (int32_t* v : {&h.level, &h.energy, &h.gems, &h.lives, &h.stage})
            c.i32(*v);
    c.bytes(r.WarpOpen, 8);
    for (auto [flags, size] : {std::pair{r.Stage1SAVE, 42}, {r.Stage2SAVE, 50}, {r.Stage3SAVE, 40},
                               {r.Stage4SAVE, 40}, {r.Stage5SAVE, 40}, {r.Stage6SAVE, 40}, {r.Stage7SAVE, 40}})
        c.bytes(flags, size);
    for (HeroFields h : {cpuFields(r), fanFields(r)}) {
        for (int i = 0; i < 8; ++i)
            c.i32(h.items[i]);
        c.keys(h.keyCount, h.codes, h.amounts);
    }
}

class Writer {
public:
    explicit Writer(std::vector<uint8_t>& out) : out_(out) {}
    bool mirror = false;

    void byte(uint8_t b) { out_.push_back(mirror ? permuteByte(b) : b); }
    void bytes(const uint8_t* p, int n)
    {
        for (int i = 0; i < n; ++i)
            byte(p[i]);
    }
    void i32(int32_t v)
    {
        uint32_t u = static_cast<uint32_t>(mirror ? changeInt(v) : v);
        for (int i = 0; i < 4; ++i)
            out_.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
    void keys(int32_t count, const std::vector<int32_t>& codes, const std::vector<int32_t>& amounts)
    {
        i32(count);
        for (const std::vector<int32_t>* list : {&codes, &amounts})
            for (int32_t k = 0; k < count; ++k)
                i32(static_cast<size_t>(k) < list->size() ? (*list)[static_cast<size_t>(k)] : 0);
    }

private:
    std::vector<uint8_t>& out_;
};

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool mirror = false;
    bool ok = true;

    uint8_t byte()
    {
        if (at_ >= size_) {
            ok = false;
            return 0;
        }
        uint8_t b = data_[at_++];
        return mirror ? permuteByte(b) : b;
    }
    void bytes(uint8_t* p, int n)
    {
        for (int i = 0; i < n; ++i)
            p[i] = byte();
    }
    void i32(int32_t& v)
    {
        if (size_ - std::min(at_, size_) < 4) {
            ok = false;
            at_ = size_;
            v = 0;
            return;
        }
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i)
            u |= static_cast<uint32_t>(data_[at_++]) << (8 * i);
        v = mirror ? changeInt(static_cast<int32_t>(u)) : static_cast<int32_t>(u);
    }
    // The count is checked before anything is allocated or read on its strength.
    void keys(int32_t& count, std::vector<int32_t>& codes, std::vector<int32_t>& amounts)
    {
        i32(count);
        if (!ok || count < 0 || count > MaxSavedKeyCount) {
            ok = false;
            return;
        }
        for (std::vector<int32_t>* list : {&codes, &amounts}) {
            list->assign(static_cast<size_t>(count), 0);
            for (int32_t& v : *list)
                i32(v);
        }
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// The check block: permuted, then masked; read back the other way round.
int32_t checkInt(int32_t v) { return change_mask_or_int(changeInt(v)); }
int32_t uncheckInt(int32_t v) { return changeInt(change_mask_or_int(v)); }
uint8_t checkByte(uint8_t b) { return static_cast<uint8_t>(change_mask_or_char(changeChar(static_cast<char>(b)))); }
uint8_t uncheckByte(uint8_t b) { return static_cast<uint8_t>(changeChar(change_mask_or_char(static_cast<char>(b)))); }

bool sameBytes(const uint8_t* a, const uint8_t* b, size_t n) { return std::memcmp(a, b, n) == 0; }

// The comparisons of a plain copy against its mirror and check block, and the checks that keep
// the screens' tables and the restore safe.
bool agrees(SAVEDATA& plain, SAVEDATA& mirror, const int32_t check[4], const uint8_t checkWarp[8])
{
    if (!sameBytes(reinterpret_cast<uint8_t*>(plain.Name), reinterpret_cast<uint8_t*>(mirror.Name), 4))
        return false;
    if (plain.Name[3] != 0 || !isNameByte(plain.Name[0]) || !isNameByte(plain.Name[1]) || !isNameByte(plain.Name[2]))
        return false;
    HeroFields heroes[2] = {cpuFields(plain), fanFields(plain)};
    HeroFields mirrors[2] = {cpuFields(mirror), fanFields(mirror)};
    for (int h = 0; h < 2; ++h) {
        HeroFields p = heroes[h], m = mirrors[h];
        if (p.level != m.level || p.level != check[h])
            return false;
        if (p.level != 0 && !isLevel(int64_t{p.level} - SaveLevelOffset))
            return false;
        if (p.energy != m.energy || p.gems != m.gems || p.lives != m.lives)
            return false;
        if (p.stage != m.stage || p.stage != check[2 + h])
            return false;
        if (p.level != 0 && !isStage(int64_t{p.stage} - SaveStageOffset))
            return false;
    }
    if (!sameBytes(plain.WarpOpen, mirror.WarpOpen, 8) || !sameBytes(plain.WarpOpen, checkWarp, 8))
        return false;
    if (!sameBytes(plain.Stage1SAVE, mirror.Stage1SAVE, 42) || !sameBytes(plain.Stage2SAVE, mirror.Stage2SAVE, 50))
        return false;
    for (auto [a, b] : {std::pair{plain.Stage3SAVE, mirror.Stage3SAVE}, {plain.Stage4SAVE, mirror.Stage4SAVE},
                        {plain.Stage5SAVE, mirror.Stage5SAVE}, {plain.Stage6SAVE, mirror.Stage6SAVE},
                        {plain.Stage7SAVE, mirror.Stage7SAVE}})
        if (!sameBytes(a, b, 40))
            return false;
    for (int h = 0; h < 2; ++h) {
        HeroFields p = heroes[h], m = mirrors[h];
        if (!std::equal(p.items, p.items + 8, m.items) || p.keyCount != m.keyCount)
            return false;
        // Key codes pick the ring's tables: only codes a ring holds, 50 to 69. The fillers 66 to
        // 69 that a bar closed by a hit leaves behind are skipped on load, as the card 50 is.
        for (int32_t code : p.codes)
            if (code < 50 || code > 69)
                return false;
    }
    return true;
}

}  // namespace

char changeChar(char c) { return static_cast<char>(permuteByte(static_cast<uint8_t>(c))); }

int changeInt(int v)
{
    uint32_t u = static_cast<uint32_t>(v), out = 0;
    // Each byte permuted, and the two halves swapped.
    for (int i = 0; i < 4; ++i)
        out |= static_cast<uint32_t>(permuteByte(static_cast<uint8_t>(u >> (8 * i)))) << (8 * ((i + 2) % 4));
    return static_cast<int>(out);
}

char change_mask_or_char(char c) { return static_cast<char>(static_cast<uint8_t>(c) ^ kCharMask); }
int change_mask_or_int(int v) { return static_cast<int>(static_cast<uint32_t>(v) ^ kIntMask); }

std::vector<uint8_t> encodeSaveData(const SAVEDATA& record)
{
    SAVEDATA stored = record;
    raiseOffsets(cpuFields(stored));
    raiseOffsets(fanFields(stored));
    std::vector<uint8_t> out;
    out.reserve(saveFileSize(stored.CPUKeyCount, stored.FANKeyCount));
    Writer w(out);
    w.bytes(reinterpret_cast<const uint8_t*>(SaveIdentText), SaveIdentSize);
    eachCopyField(stored, w);
    w.byte(stored.CPUPlayPosition);
    w.byte(stored.FANPlayPosition);
    w.mirror = true;
    eachCopyField(stored, w);
    w.mirror = false;
    for (int32_t v : {stored.CPULevel, stored.FANLevel, stored.CPUStage, stored.FANStage})
        w.i32(checkInt(v));
    for (uint8_t b : stored.WarpOpen)
        w.byte(checkByte(b));
    return out;
}

bool parseSaveData(const uint8_t* data, size_t size, SAVEDATA& record)
{
    if (size < SaveIdentSize)
        return false;
    Reader r(data + SaveIdentSize, size - SaveIdentSize);
    SAVEDATA plain, mirror;
    eachCopyField(plain, r);
    plain.CPUPlayPosition = r.byte();
    plain.FANPlayPosition = r.byte();
    if (!r.ok)
        return false;
    r.mirror = true;
    eachCopyField(mirror, r);
    r.mirror = false;
    int32_t check[4];
    for (int32_t& v : check) {
        r.i32(v);
        v = uncheckInt(v);
    }
    uint8_t checkWarp[8];
    for (uint8_t& b : checkWarp)
        b = uncheckByte(r.byte());
    if (!r.ok || !agrees(plain, mirror, check, checkWarp))
        return false;
    if (!lowerOffsets(cpuFields(plain)) || !lowerOffsets(fanFields(plain)))
        return false;
    record = std::move(plain);
    return true;
}

std::string saveFileName(int slot, bool secondSet)
{
    char name[32];
    std::snprintf(name, sizeof name, "ZINDLE%02d.SAV", slot + (secondSet ? 6 : 1));
    return name;
}

void initSaveSlot(int slot) { SaveSlot[slot] = SAVEDATA{}; }

char loadSavedData(int slot, char secondSet)
{
    std::vector<uint8_t> data;
    if (FILE* file = pc_fopen(saveFileName(slot, secondSet != 0).c_str(), "rb")) {
        // The largest valid save, and one byte more; bytes after the last field are not read.
        data.resize(saveFileSize(MaxSavedKeyCount, MaxSavedKeyCount) + 1);
        data.resize(std::fread(data.data(), 1, data.size(), file));
        std::fclose(file);
    }
    if (!parseSaveData(data.data(), data.size(), SaveSlot[slot])) {
        initSaveSlot(slot);
        return 0;
    }
    return 1;
}

void saveSavedData(int slot)
{
    std::string name = saveFileName(slot, CPUIsLive && FANIsLive);
    std::vector<uint8_t> data = encodeSaveData(*SavePlayer);
    std::string path = pc_host_path(name.c_str());
    bool ok = false;
    if (!path.empty()) {
        std::string temporary = path + ".new";
        // Only a temporary file this write made is removed again.
        if (FILE* file = std::fopen(temporary.c_str(), "wb")) {
            ok = std::fwrite(data.data(), 1, data.size(), file) == data.size();
            ok = std::fclose(file) == 0 && ok;
            ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
            if (!ok)
                std::remove(temporary.c_str());
        }
    }
    // The game goes on: ending it here would lose the game being saved.
    if (!ok)
        std::fprintf(stderr, "\n UNABLE to Open %s ! ", name.c_str());
}
