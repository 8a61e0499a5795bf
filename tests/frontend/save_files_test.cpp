// The save files: what the game writes is read back as written, lies in the set the live heroes
// select and matches a writer laid out from the format's table; an edited, cut or hostile file is
// an empty slot; a failed write keeps the old file.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <tuple>

#include "frontend/saves/save_files.h"
#include "heroes/player.h"
#include "tests/engine/machine_fixture.h"
#include "tests/fixtures/files/mutation.h"
#include "tests/fixtures/files/save_writer.h"
#include "tests/frontend/save_targets.h"

namespace {

using fixtures::Bytes;
using fixtures::SaveFile;
using fixtures::SaveHero;

// Builds a hero whose fields differ enough to expose a mix-up. hero(3, 4, 2) has energy 43, items
// 0, 2, 4 up to 14, key codes 50 and 51, and amounts 0 and -3.
SaveHero hero(int32_t level, int32_t stage, int keys)
{
    SaveHero h;
    h.level = level;
    h.energy = 40 + level;
    h.gems = 123;
    h.lives = 3;
    h.stage = stage;
    for (int i = 0; i < 8; ++i)
        h.items[i] = i * 2;
    for (int k = 0; k < keys; ++k) {
        // Codes stay within 50 to 65 and start again at 50 with the seventeenth key, so twenty
        // keys include repeated codes. The second amount is negative to check that the sign
        // survives the file.
        h.codes.push_back(50 + k % 16);
        h.amounts.push_back(k == 1 ? -3 : k);
    }
    h.playPosition = 2;
    return h;
}

// Fills the parts that both heroes share with a fixed pattern: warp bytes 0, 3 and 6 are 1, and so
// is every fifth flag byte. snprintf cuts a name that is too long and always ends it with a zero,
// so a test that wants a bad name must set the bytes afterwards.
SaveFile saveOf(const char* name, SaveHero cpu, SaveHero fan)
{
    SaveFile s;
    std::snprintf(s.name, sizeof s.name, "%s", name);
    s.cpu = std::move(cpu);
    s.fan = std::move(fan);
    for (int i = 0; i < 8; ++i)
        s.warp[i] = static_cast<uint8_t>(i % 3 == 0);
    for (size_t i = 0; i < sizeof s.flags; ++i)
        s.flags[i] = static_cast<uint8_t>((i * 7) % 5 == 0);
    return s;
}

// The game's record for the builder's description.
SAVEDATA recordOf(const SaveFile& s)
{
    SAVEDATA r;
    std::memcpy(r.Name, s.name, 4);
    std::memcpy(r.WarpOpen, s.warp, 8);
    // The description keeps the flags of all stages in one run, while the record has an array for
    // each. The pointer moves on by each array's size, so Stage2SAVE starts at byte 42 and
    // Stage3SAVE at byte 92; the order and sizes in this list must match the file's layout.
    const uint8_t* f = s.flags;
    for (auto [to, n] : {std::pair{r.Stage1SAVE, 42}, {r.Stage2SAVE, 50}, {r.Stage3SAVE, 40}, {r.Stage4SAVE, 40},
                         {r.Stage5SAVE, 40}, {r.Stage6SAVE, 40}, {r.Stage7SAVE, 40}}) {
        std::memcpy(to, f, static_cast<size_t>(n));
        f += n;
    }
    // The record names each hero's fields separately, so one lambda takes them by reference and
    // serves both. The count comes from the code list; an overriding count in the description is
    // not carried over, which is why the tests of wrong counts build their files from the
    // description directly.
    auto fill = [](const SaveHero& h, int32_t& level, int32_t& energy, int32_t& gems, int32_t& lives, int32_t& stage,
                   int32_t* items, int32_t& count, std::vector<int32_t>& codes, std::vector<int32_t>& amounts,
                   uint8_t& position) {
        level = h.level, energy = h.energy, gems = h.gems, lives = h.lives, stage = h.stage;
        std::copy(h.items, h.items + 8, items);
        count = static_cast<int32_t>(h.codes.size());
        codes = h.codes;
        amounts = h.amounts;
        position = h.playPosition;
    };
    fill(s.cpu, r.CPULevel, r.CPUEnergy, r.CPUGems, r.CPULives, r.CPUStage, r.CPUItems, r.CPUKeyCount, r.CPUKeyCodes,
         r.CPUKeyAmounts, r.CPUPlayPosition);
    fill(s.fan, r.FANLevel, r.FANEnergy, r.FANGems, r.FANLives, r.FANStage, r.FANItems, r.FANKeyCount, r.FANKeyCodes,
         r.FANKeyAmounts, r.FANPlayPosition);
    return r;
}

// Compares field by field because the key lists are vectors: a memcmp over the whole record would
// compare their pointers, not their entries. Vector equality also checks the length.
void expectSameRecord(const SAVEDATA& a, const SAVEDATA& b)
{
    EXPECT_EQ(0, std::memcmp(a.Name, b.Name, 4));
    EXPECT_EQ(std::tie(a.CPULevel, a.CPUEnergy, a.CPUGems, a.CPULives, a.CPUStage, a.FANLevel, a.FANEnergy, a.FANGems,
                       a.FANLives, a.FANStage, a.CPUKeyCount, a.FANKeyCount, a.CPUPlayPosition, a.FANPlayPosition),
              std::tie(b.CPULevel, b.CPUEnergy, b.CPUGems, b.CPULives, b.CPUStage, b.FANLevel, b.FANEnergy, b.FANGems,
                       b.FANLives, b.FANStage, b.CPUKeyCount, b.FANKeyCount, b.CPUPlayPosition, b.FANPlayPosition));
    EXPECT_EQ(0, std::memcmp(a.WarpOpen, b.WarpOpen, 8));
    EXPECT_EQ(0, std::memcmp(a.Stage1SAVE, b.Stage1SAVE, 42));
    EXPECT_EQ(0, std::memcmp(a.Stage2SAVE, b.Stage2SAVE, 50));
    EXPECT_EQ(0, std::memcmp(a.Stage5SAVE, b.Stage5SAVE, 40));
    EXPECT_EQ(0, std::memcmp(a.Stage7SAVE, b.Stage7SAVE, 40));
    EXPECT_TRUE(std::equal(a.CPUItems, a.CPUItems + 8, b.CPUItems));
    EXPECT_TRUE(std::equal(a.FANItems, a.FANItems + 8, b.FANItems));
    EXPECT_EQ(a.CPUKeyCodes, b.CPUKeyCodes);
    EXPECT_EQ(a.CPUKeyAmounts, b.CPUKeyAmounts);
    EXPECT_EQ(a.FANKeyCodes, b.FANKeyCodes);
    EXPECT_EQ(a.FANKeyAmounts, b.FANKeyAmounts);
}

// Gives each test its own slot array and live record behind the game's global pointers, since both
// the reader and the writer work through those globals.
class SaveFiles : public enginetest::MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        SaveSlot = new SAVEDATA[SaveSlotCount];
        SavePlayer = new SAVEDATA;
    }
    void TearDown() override
    {
        delete[] SaveSlot;
        delete SavePlayer;
        // The pointers are cleared so that nothing after this test can reach the freed records.
        // The live flags go back to 0 because they decide which set a save goes to, and a leftover
        // flag would send the next test's save to the wrong file.
        SaveSlot = SavePlayer = nullptr;
        CPUIsLive = FANIsLive = 0;
        MachineTest::TearDown();
    }
    // A file that does not exist gives empty bytes and no error, so a save that wrote nothing
    // shows up as a size mismatch in the caller.
    Bytes readData(const std::string& name) const
    {
        std::ifstream in(dataPath(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    // Loads bytes through the game's reader as slot 0 of the first set.
    char loadBytes(const Bytes& bytes)
    {
        writeData("ZINDLE01.SAV", bytes);
        return loadSavedData(0, 0);
    }
};

// Takes each record the whole way round: the live flags choose the set, saveSavedData writes the
// file, the bytes are compared with the fixture's own writer, and loadSavedData reads them back
// into a slot.
TEST_F(SaveFiles, WhatIsWrittenReadsBackAsWrittenInTheSetOfTheLiveHeroes)
{
    struct Case {
        const char* what;
        SaveFile save;
        bool cpuLive, fanLive;
    };
    const Case cases[] = {
        {"hero 1 only", saveOf("ABC", hero(3, 4, 2), {}), true, false},
        {"hero 2 only, a name of one letter", saveOf("Z", {}, hero(5, 7, 3)), false, true},
        {"both heroes", saveOf("A1", hero(1, 1, 1), hero(2, 1, 1)), true, true},
        {"the special level, an empty name", saveOf("", hero(97, 6, 1), {}), true, false},
        {"twenty keys", saveOf("K20", hero(4, 3, 20), hero(2, 3, 20)), true, true},
        {"both heroes, one of them out of play", saveOf("OUT", hero(2, 2, 1), {}), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is emptied for each case because the check below expects the other set's file
        // to be absent, and an earlier case may have written exactly that one.
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
        CPUIsLive = c.cpuLive;
        FANIsLive = c.fanLive;
        *SavePlayer = recordOf(c.save);
        saveSavedData(2);
        // Only two live heroes select the second set. File numbers start at 1 and the second set
        // lies five higher, so slot 2 is ZINDLE03.SAV for one hero and ZINDLE08.SAV for both.
        bool second = c.cpuLive && c.fanLive;
        std::string name = second ? "ZINDLE08.SAV" : "ZINDLE03.SAV";
        Bytes file = readData(name);
        EXPECT_EQ(file.size(), saveFileSize(SavePlayer->CPUKeyCount, SavePlayer->FANKeyCount));
        EXPECT_FALSE(std::filesystem::exists(dataPath(second ? "ZINDLE03.SAV" : "ZINDLE08.SAV")));
        // The game's writer lays the bytes out as the format's table says.
        EXPECT_EQ(file, fixtures::save_file(c.save));
        ASSERT_EQ(loadSavedData(2, second), 1);
        expectSameRecord(SaveSlot[2], *SavePlayer);
        // The record's own values stay as the game holds them; the offsets are the file's.
        EXPECT_EQ(SavePlayer->CPULevel, c.save.cpu.level);
    }
}

TEST_F(SaveFiles, AKnownFilePinsTheTransformsAndTheLayout)
{
    // The writer and the fixture's builder follow one table, so they would agree on a changed
    // transform too; the size and the hash of one known file hold the format itself in place.
    SaveFile save = saveOf("WIM", hero(97, 6, 2), hero(3, 6, 1));
    const Bytes known = fixtures::save_file(save);
    // Each byte is mixed in by an xor and then a multiplication, so the result depends on the
    // order of the bytes as well as their values. The arithmetic is unsigned and wraps without
    // undefined behaviour.
    uint64_t hash = 1469598103934665603ull;
    for (uint8_t b : known)
        hash = (hash ^ b) * 1099511628211ull;
    // Both numbers also depend on the sample values that hero and saveOf fill in. Changing those
    // helpers changes the hash even when the format is the same, so a new value is only right once
    // that cause has been told apart from a change of format.
    EXPECT_EQ(known.size(), 976u);
    EXPECT_EQ(hash, 374480026868083820ull);
    ASSERT_EQ(loadBytes(known), 1);
    EXPECT_EQ(SaveSlot[0].CPULevel, 97);
    EXPECT_EQ(SaveSlot[0].FANStage, 6);
    EXPECT_EQ(SaveSlot[0].CPUKeyAmounts[1], -3);
}

TEST_F(SaveFiles, EditedFilesAreEmptySlotsExceptForTheUncheckedKeyEntries)
{
    SaveFile save = saveOf("ED", hero(2, 3, 2), hero(1, 3, 1));
    const Bytes good = fixtures::save_file(save);
    // The arguments are the two heroes' key counts and must match the save above. The key lists
    // vary in length, so a wrong count would shift every offset that follows them.
    const fixtures::SaveLayout at = fixtures::save_layout(2, 1);
    struct Case {
        const char* what;
        size_t offset;
        uint8_t value;
        char expected;
    };
    // A hero's codes come before the amounts, four bytes each. With two keys the first amount
    // therefore starts at 4 * 2, and writing 9 into its low byte turns 0 into 9. The mirror copy
    // repeats the layout from the name onwards, so a field's place in it is its distance from
    // at.name.
    const Case cases[] = {
        {"a Stage3SAVE byte in the plain copy", at.flags + 42 + 50 + 5, 0x77, 0},
        {"a warp byte in the check block", at.checkWarp + 3, 0x11, 0},
        {"a key amount in the plain copy", at.cpuKeys + 4 * 2, 9, 1},
        {"the key count of the mirror copy", at.mirror + (at.cpuCount - at.name), 0x40, 0},
        {"a name byte of the mirror copy", at.mirror + 1, 0x00, 0},
        {"an item amount of the plain copy", at.fanItems + 8, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes edited = good;
        edited[c.offset] = c.value;
        EXPECT_EQ(loadBytes(edited), c.expected);
        // The one edit that is accepted must also arrive in the slot, which shows that the amount
        // really was changed and that no copy check covers it.
        if (c.expected)
            EXPECT_EQ(SaveSlot[0].CPUKeyAmounts[0], 9);
        else
            EXPECT_FALSE(SaveSlot[0].used());
    }
    // A level that decodes to 6, with every copy agreeing.
    EXPECT_EQ(loadBytes(fixtures::save_file(saveOf("L6", hero(6, 1, 1), {}))), 0);
}

TEST_F(SaveFiles, HostileFilesAreEmptySlots)
{
    struct Case {
        const char* what;
        SaveFile save;
    };
    // Changes only the stored count and leaves one real key entry behind it, so the reader has to
    // refuse the number itself before it uses it as a length.
    auto withCount = [](int32_t count) {
        SaveHero h = hero(2, 2, 1);
        h.count = count;
        return saveOf("CNT", h, {});
    };
    // The hero has two keys so that the first code stays valid and only the second is bad; a
    // reader that checked just the first entry would fail here.
    auto withCode = [](int32_t code) {
        SaveHero h = hero(2, 2, 2);
        h.codes[1] = code;
        return saveOf("KEY", h, {});
    };
    // The name has room for three letters and a closing zero. These two are changed after saveOf,
    // which would otherwise have ended the name properly.
    SaveFile longName = saveOf("ABC", hero(1, 1, 1), {});
    longName.name[3] = 'D';
    SaveFile badByte = saveOf("ABC", hero(1, 1, 1), {});
    badByte.name[1] = static_cast<char>(0xFF);
    const Case cases[] = {
        {"key count 21", withCount(21)},     {"key count -1", withCount(-1)},
        {"key count 0x7FFFFFFF", withCount(0x7FFFFFFF)},
        {"stage 5", saveOf("S5", hero(2, 5, 1), {})}, {"stage 0", saveOf("S0", {}, hero(2, 0, 1))},
        {"Name[3] not 0", longName},         {"a name byte 0xFF", badByte},
        {"key code 49", withCode(49)},       {"key code 70", withCode(70)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts a level in the slot before loading. A reader that returned 0 but left the earlier
        // record standing would otherwise pass unnoticed.
        SaveSlot[0].CPULevel = 1;
        EXPECT_EQ(loadBytes(fixtures::save_file(c.save)), 0);
        EXPECT_FALSE(SaveSlot[0].used());
        EXPECT_TRUE(SaveSlot[0].CPUKeyCodes.empty());
    }
}

TEST_F(SaveFiles, AFileCutAtAnyFieldIsAnEmptySlotAndOddValuesLoadAsTheyAre)
{
    SaveFile save = saveOf("CUT", hero(2, 2, 1), hero(3, 2, 1));
    const Bytes good = fixtures::save_file(save);
    const fixtures::SaveLayout at = fixtures::save_layout(1, 1);
    // Most cuts fall where a field begins, so all the fields before it are complete and only the
    // missing rest can give the file away. The others fall inside a part, such as between the two
    // position bytes, or take off just the last byte.
    for (size_t cut : {size_t{0}, size_t{69}, at.name, at.values, at.warp, at.flags, at.cpuItems, at.cpuCount, at.cpuKeys,
                       at.fanItems, at.fanCount, at.fanKeys, at.positions, at.positions + 1, at.mirror, at.mirror + 200,
                       at.checkValues, at.checkWarp, at.size - 1}) {
        SCOPED_TRACE(cut);
        EXPECT_EQ(loadBytes(Bytes(good.begin(), good.begin() + static_cast<long>(cut))), 0);
    }
    // Bytes after the last field are not read.
    Bytes longer = good;
    longer.push_back(0xEE);
    EXPECT_EQ(loadBytes(longer), 1);

    // Gems and the play position are loaded without a range check: 1000 and -5 gems and a position
    // of 3 come back unchanged, unlike a bad level or stage, which empties the slot.
    SaveHero odd = hero(2, 2, 1);
    odd.gems = 1000;
    odd.playPosition = 3;
    ASSERT_EQ(loadBytes(fixtures::save_file(saveOf("ODD", odd, {}))), 1);
    EXPECT_EQ(SaveSlot[0].CPUGems, 1000);
    EXPECT_EQ(SaveSlot[0].CPUPlayPosition, 3);
    odd.gems = -5;
    ASSERT_EQ(loadBytes(fixtures::save_file(saveOf("ODD", odd, {}))), 1);
    EXPECT_EQ(SaveSlot[0].CPUGems, -5);
}

// Stored values at the ends of the 32-bit range, the same in every copy: the offsets come off
// without overflow, and a value they would carry out of range leaves the slot empty.
TEST_F(SaveFiles, ExtremeValuesAgreedByEveryCopyLoadOnlyWhereTheyFit)
{
    constexpr int32_t lowest = INT32_MIN, highest = INT32_MAX;
    struct Case {
        const char* what;
        int field;  // the fixture kit's copied field: hero 1's values from 0, hero 2's from 5
        int32_t stored;
        std::optional<int32_t> loaded;  // of that field; none when the slot is empty
    };
    // The stored number still includes the offset, so the highest gems value loads as highest -
    // SaveGemsOffset, while taking the offset from the lowest would leave the 32-bit range. Level
    // and stage are refused at both ends because they must also be valid values. Energy has no
    // offset, so even the lowest number loads as it is.
    const Case cases[] = {
        {"hero 1 level lowest", 0, lowest, {}},
        {"hero 1 level highest", 0, highest, {}},
        {"hero 1 gems lowest", 2, lowest, {}},
        {"hero 1 gems highest", 2, highest, highest - SaveGemsOffset},
        {"hero 1 lives lowest", 3, lowest, {}},
        {"hero 1 lives highest", 3, highest, highest - SaveLivesOffset},
        {"hero 1 stage lowest", 4, lowest, {}},
        {"hero 1 stage highest", 4, highest, {}},
        {"hero 2 level lowest", 5, lowest, {}},
        {"hero 2 level highest", 5, highest, {}},
        {"hero 2 gems lowest", 7, lowest, {}},
        {"hero 2 gems highest", 7, highest, highest - SaveGemsOffset},
        {"hero 2 lives lowest", 8, lowest, {}},
        {"hero 2 lives highest", 8, highest, highest - SaveLivesOffset},
        {"hero 2 stage lowest", 9, lowest, {}},
        {"hero 2 stage highest", 9, highest, {}},
        {"hero 1 energy lowest (no offset)", 1, lowest, lowest},
    };
    const Bytes good = fixtures::save_file(saveOf("MAX", hero(2, 3, 1), hero(1, 3, 1)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes file = good;
        ASSERT_TRUE(fixtures::save_set_field(file, c.field, static_cast<uint32_t>(c.stored)));
        SaveSlot[0].CPULevel = 1;
        EXPECT_EQ(loadBytes(file), c.loaded ? 1 : 0);
        // An empty slot has no value to compare, and reading an optional that holds nothing is
        // undefined, so the case ends here.
        if (!c.loaded) {
            EXPECT_FALSE(SaveSlot[0].used());
            continue;
        }
        const SAVEDATA& r = SaveSlot[0];
        // The order must follow the field numbers of the cases: level, energy, gems, lives and
        // stage for hero 1 at 0 to 4, then the same for hero 2 at 5 to 9. Field 7 is thus hero 2's
        // gems.
        const int32_t values[10] = {r.CPULevel, r.CPUEnergy, r.CPUGems, r.CPULives, r.CPUStage,
                                    r.FANLevel, r.FANEnergy, r.FANGems, r.FANLives, r.FANStage};
        EXPECT_EQ(values[c.field], *c.loaded);
    }
}

// A hero whose gems or lives lie above what the file holds with the offset added is saved at the
// top of that range and loads back, rather than wrapped into a file the reader refuses.
TEST_F(SaveFiles, ValuesAboveWhatTheFileHoldsAreSavedAtItsTopAndLoadBack)
{
    // These are the largest values that still fit once the offset is added: topGems +
    // SaveGemsOffset is exactly INT32_MAX. One gem more would overflow in the file, so topGems + 1
    // has to come back as topGems.
    constexpr int32_t topGems = INT32_MAX - SaveGemsOffset, topLives = INT32_MAX - SaveLivesOffset;
    struct Case {
        const char* what;
        int32_t gems, lives;
        int32_t loadedGems, loadedLives;
    };
    const Case cases[] = {
        {"gems at the top", topGems, 3, topGems, 3},
        {"gems one above the top", topGems + 1, 3, topGems, 3},
        {"gems highest", INT32_MAX, 3, topGems, 3},
        {"lives highest", 123, INT32_MAX, 123, topLives},
    };
    // With both heroes live the save goes to the second set, which is why the load below asks for
    // set 1. The same hero is used for both halves, so the limit is checked on each side.
    CPUIsLive = FANIsLive = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveHero h = hero(2, 3, 1);
        h.gems = c.gems;
        h.lives = c.lives;
        *SavePlayer = recordOf(saveOf("TOP", h, h));
        saveSavedData(1);
        ASSERT_EQ(loadSavedData(1, 1), 1);
        const SAVEDATA& r = SaveSlot[1];
        EXPECT_EQ(std::tie(r.CPUGems, r.CPULives, r.FANGems, r.FANLives),
                  std::tie(c.loadedGems, c.loadedLives, c.loadedGems, c.loadedLives));
        // The live game's record keeps the hero's own values.
        EXPECT_EQ(SavePlayer->CPUGems, c.gems);
    }
}

TEST_F(SaveFiles, AMissingFileIsAnEmptySlot)
{
    // The slot starts with a level in it, so the test also shows that a missing file clears what
    // an earlier load left there.
    SaveSlot[4].CPULevel = 3;
    EXPECT_EQ(loadSavedData(4, 1), 0);
    EXPECT_FALSE(SaveSlot[4].used());
}

TEST_F(SaveFiles, AFailedWriteKeepsTheOldFileAndTheGameGoesOn)
{
    // The old file has a different name and level from the new record, so a partial or complete
    // overwrite would show in the byte comparison after the failed save.
    const Bytes old = fixtures::save_file(saveOf("OLD", hero(1, 1, 1), {}));
    writeData("ZINDLE01.SAV", old);
    // Tests run as root, so a directory, not a read-only one, is what stops the temporary file.
    std::filesystem::create_directory(dataPath("ZINDLE01.SAV.new"));
    CPUIsLive = 1;
    *SavePlayer = recordOf(saveOf("NEW", hero(2, 2, 1), {}));
    testing::internal::CaptureStderr();
    saveSavedData(0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "\n UNABLE to Open ZINDLE01.SAV ! ");
    EXPECT_EQ(readData("ZINDLE01.SAV"), old);
    EXPECT_TRUE(std::filesystem::is_directory(dataPath("ZINDLE01.SAV.new")));
    // With the obstacle gone the same call must succeed, which shows that the failure left nothing
    // behind that blocks a later save. The temporary name must also be gone after a good write.
    std::filesystem::remove(dataPath("ZINDLE01.SAV.new"));
    saveSavedData(0);
    EXPECT_FALSE(std::filesystem::exists(dataPath("ZINDLE01.SAV.new")));
    EXPECT_EQ(loadSavedData(0, 0), 1);
    EXPECT_EQ(std::string(SaveSlot[0].Name), "NEW");
}

TEST_F(SaveFiles, AnyInputEndsAsAUsableRecordOrAnEmptySlot)
{
    std::vector<Bytes> seeds = {fixtures::save_file(saveOf("F1", hero(2, 2, 2), hero(97, 7, 3))),
                                fixtures::save_file(saveOf("", hero(5, 1, 1), {}))};
    int accepted = fixtures::fuzz(seeds, 45, [](const Bytes& d) { return save_targets::saveFile(d.data(), d.size()); });
    // The two bounds keep the run meaningful: some inputs must be accepted, so that the checks on
    // a loaded record are reached, and some must be refused.
    EXPECT_GE(accepted, 2);
    EXPECT_LT(accepted, fixtures::kRunsPerTarget);

    // Mutations the copy checks cannot see: one field changed alike in every copy, now and then
    // followed by a blind mutation.
    fixtures::Mutator m(46);
    int agreed = 0;
    for (int i = 0; i < fixtures::kRunsPerTarget; ++i) {
        Bytes d = seeds[static_cast<size_t>(m.pick(static_cast<int>(seeds.size())))];
        save_targets::mutateAgreeing(d, m);
        // One round in four, on average, adds a blind change after the agreeing one, which mostly
        // breaks the agreement again and so mixes both kinds of damage.
        if (m.pick(4) == 0)
            d = m.mutate(d);
        agreed += save_targets::saveFile(d.data(), d.size());
    }
    EXPECT_GT(agreed, fixtures::kRunsPerTarget / 10) << "the agreeing mutations reach the decode";
    EXPECT_LT(agreed, fixtures::kRunsPerTarget);
}

// Random bytes seldom get past the three copies' agreement, so the check of what an accepted file
// holds would go untried: this writer makes files whose copies agree and whose values are mutated,
// so every one reaches the reader's range checks.
TEST_F(SaveFiles, FilesWhoseCopiesAgreeEndAsAUsableRecordOrAnEmptySlot)
{
    fixtures::Mutator pick(46);
    // The list holds values on both sides of limits, such as 49 and 50 for key codes, along with
    // the ends of the 32-bit range. The last entry is written as a subtraction because the lowest
    // int32_t cannot be written as a single signed literal.
    constexpr int32_t kValues[] = {0, 1, 2, 5, 6, 7, 8, 49, 50, 65, 66, 96, 97, 98, -1, 0x7FFFFFFF, -0x7FFFFFFF - 1};
    auto value = [&] { return kValues[pick.pick(static_cast<int>(std::size(kValues)))]; };
    auto mutate = [&](SaveHero& h) {
        h.level = value();
        h.stage = value();
        h.energy = value();
        h.lives = value();
        // The pick runs from 0 to MaxSavedKeyCount + 2, so some files carry one or two keys more
        // than the limit, with real entries behind the count.
        const int keys = pick.pick(MaxSavedKeyCount + 3);
        h.codes.assign(static_cast<size_t>(keys), 0);
        h.amounts.assign(static_cast<size_t>(keys), 0);
        for (int k = 0; k < keys; ++k) {
            // Most codes are drawn from the valid 50 to 65. If each were an arbitrary edge value,
            // hardly any file with several keys would be accepted and the amounts would rarely be
            // tried.
            h.codes[k] = pick.pick(4) ? 50 + pick.pick(16) : value();
            h.amounts[k] = value();
        }
        // Now and then the stored count is set apart from the lists, so it can disagree with the
        // entries that follow; otherwise it is left to the builder.
        if (pick.pick(8) == 0)
            h.count = value();
        else
            h.count.reset();
    };
    int accepted = 0;
    for (int run = 0; run < fixtures::kRunsPerTarget; ++run) {
        SaveFile save = saveOf("F2", hero(1, 1, 0), hero(2, 2, 0));
        mutate(save.cpu);
        // About half of the files have no second hero, so saves of one hero and of two are both
        // tried with changed values.
        if (pick.pick(2))
            mutate(save.fan);
        else
            save.fan = {};
        // A fourth name byte other than 0 makes the file invalid whatever its values are, so the
        // name check is also met in combination with them.
        if (pick.pick(16) == 0)
            save.name[3] = 'X';
        const Bytes file = fixtures::save_file(save);
        accepted += save_targets::saveFile(file.data(), file.size());
    }
    EXPECT_GT(accepted, 10);
    EXPECT_LT(accepted, fixtures::kRunsPerTarget);
}

}  // namespace
