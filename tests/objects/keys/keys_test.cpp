// Keys and locks: what each lock opens, each key item's pick into the key ring with its bytes and
// arrow sign, the special key shared by the heroes and its looks, the telephone cards, and the key
// place that lets a key disk appear.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "heroes/items/item_select_screen.h"
#include "tests/fixtures/images/zmap_writer.h"
#include "tests/objects/item_fixture.h"
#include "tests/stages/placement/census.h"
#include "world/effects/pang_effects.h"
#include "world/effects/signs.h"
#include "objects/keys/key_items.h"
#include "objects/keys/key_process.h"
#include "world/stage_state.h"
#include "objects/terrain/elevators.h"
#include "objects/terrain/scenery.h"

namespace {

using item_test::ItemTest;

// The amount of the ring's entry of `code`, -1 when the ring has none.
int ringAmount(ItemSelectScreen& screen, char code)
{
    // The ring is circular, so the walk ends on returning to CurKey. The test comes at the bottom
    // of the loop so that a ring of one entry is looked at too; CurKey must not be null.
    ItemNode* node = screen.CurKey;
    do {
        if (node->Code == code)
            return node->Amount;
        node = node->next;
    } while (node != screen.CurKey);
    return -1;
}

// Every stage flag array, to see which bytes a step changed.
std::vector<char> allBytes()
{
    std::vector<char> out;
    // The order and lengths here must match those in at(), whose results index this snapshot.
    for (auto [a, n] : {std::pair{Stage1SAVE, 42}, {Stage2SAVE, 50}, {Stage3SAVE, 40}, {Stage4SAVE, 40},
                        {Stage5SAVE, 40}, {Stage6SAVE, 40}, {Stage7SAVE, 40}})
        out.insert(out.end(), a, a + n);
    return out;
}

// The index in allBytes() of a byte.
int at(const char* byte)
{
    const std::pair<const char*, int> arrays[] = {{Stage1SAVE, 42}, {Stage2SAVE, 50}, {Stage3SAVE, 40}, {Stage4SAVE, 40},
                                                  {Stage5SAVE, 40}, {Stage6SAVE, 40}, {Stage7SAVE, 40}};
    // The base grows by the length of each array passed over: &Stage2SAVE[35] gives 42 + 35 = 77.
    // A byte outside the arrays gives -1, which callers do not check before using it as an index.
    int base = 0;
    for (auto [a, n] : arrays) {
        if (byte >= a && byte < a + n)
            return base + static_cast<int>(byte - a);
        base += n;
    }
    return -1;
}

class Keys : public ItemTest {
protected:
    // A pick by hero `hero`, run until the item has given and gone.
    static void pickAndRun(ItemBase& item, char hero)
    {
        // The loop stops as soon as ItemList is empty, so the item should be its only member, and
        // the caller must not touch the item afterwards. An item that stays gets 20 ticks at most.
        pick(item, hero);
        for (int frame = 0; frame < 20 && ItemList.head != nullptr; ++frame)
            tick();
    }
};

TEST_F(Keys, EachLockOpensWithItsLiftDoorAndByte)
{
    // The first lift's cells lie at row 135: a map deep enough for them.
    archive(5, {fixtures::zmap(80, 140, 100, std::vector<fixtures::ZCell>(80 * 140, fixtures::flat_cell(0)))});
    loadZTileMap(0);
    struct Case {
        int code;
        const char* lift;  // class of the lift, nullptr for none
        int liftX, liftY, doorX, doorRow, doorSprite;
        char* byte;        // the one byte that changes
        char value;
    };
    // Code 58 sets its byte to 2 where the others clear theirs, and 58 and 63 change a byte
    // without bringing a lift. Codes 57, 61, 62 and 0 must leave everything as it was.
    const Case cases[] = {
        {55, "Elevator", 448, 1080, 462, 1000, 30, &Stage1SAVE[2], 0},
        {56, "Elevator", 144, 736, 158, 470, 31, &Stage1SAVE[9], 0},
        {58, nullptr, 0, 0, 0, 0, 0, &Stage1SAVE[14], 2},
        {59, "Elevator", 1008, 1016, 1023, 539, 30, &Stage2SAVE[35], 0},
        {60, "Elevator", 616, 896, 27, 329, 31, &Stage2SAVE[39], 0},
        {63, nullptr, 0, 0, 0, 0, 0, &Stage3SAVE[15], 0},
        {64, "Elevator2", 248, 1072, 254, 911, 97, &Stage7SAVE[4], 0},
        {65, "Elevator2", 656, 920, 662, 463, 98, &Stage7SAVE[14], 0},
        {57, nullptr, 0, 0, 0, 0, 0, nullptr, 0},
        {61, nullptr, 0, 0, 0, 0, 0, nullptr, 0},
        {62, nullptr, 0, 0, 0, 0, 0, nullptr, 0},
        {0, nullptr, 0, 0, 0, 0, 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EffectList.delList();
        ControlList.delList();
        // The flags are reset before the snapshot is taken, so that each case starts from the same
        // bytes whatever the previous lock changed.
        resetStageFlags();
        std::vector<char> bytes = allBytes();
        KeyProcess(c.code);
        // The expectation is the old snapshot with a single byte edited. Comparing all the arrays
        // then catches a stray write as well as a missing one.
        if (c.byte != nullptr)
            bytes[static_cast<size_t>(at(c.byte))] = c.value;
        EXPECT_EQ(allBytes(), bytes);
        // Only the bridge's lock lets in enemies: two brawlers' respawners.
        EXPECT_EQ(census::runsOf(census::classesOf(ControlList.head)), c.code == 59 ? "ControlTrans1*2" : "");
        if (c.lift == nullptr) {
            EXPECT_EQ(EffectList.head, nullptr);
            continue;
        }
        // The order matters: the lift is read from the head of the list and the door from the
        // entry after it.
        ASSERT_EQ(countList(EffectList.head), 2);
        auto* lift = static_cast<Elevator*>(EffectList.head);
        // typeid on the object gives its real class, so an Elevator2 is told from an Elevator
        // although the pointer is an Elevator*.
        EXPECT_EQ(census::className(typeid(*lift)), c.lift);
        EXPECT_EQ(lift->X, c.liftX);
        EXPECT_EQ(lift->Y, c.liftY);
        auto* door = dynamic_cast<Backobj*>(EffectList.head->next);
        ASSERT_NE(door, nullptr);
        EXPECT_EQ(std::vector<int>({door->X, door->DrawRow, door->CurFrame, door->Flip}),
                  std::vector<int>({c.doorX, c.doorRow, c.doorSprite, 0}));
    }
    // Key 55 leaves the way from the first lift walkable.
    EffectList.delList();
    KeyProcess(55);
    const int second = zCell(62, 135)->Height2, first = zCell(63, 135)->Height1;
    EXPECT_EQ(second, 404);
    // 0x8194 is 0x8000 + 404, the same height as the neighbouring cell with the top bit set.
    EXPECT_EQ(first, 0x8194);
}

TEST_F(Keys, APickedKeyGoesIntoTheRingClearsItsByteAndPointsAtItsLock)
{
    struct Case {
        int code;
        char* pick;  // the byte the pick clears
        int arrowX, arrowY, arrowRow;
        char* lock;  // the sign's byte; nullptr: no sign
    };
    // For a lock with a lift, the arrow follows from the lift and door in the table of the lock
    // test: door X + 13, lift Y - 1 and door row + 12. Key 55 gives 462 + 13 = 475, 1080 - 1 =
    // 1079 and 1000 + 12 = 1012. Moving a lift or door therefore means changing both tables.
    const Case cases[] = {
        {55, &Stage1SAVE[0], 475, 1079, 1012, &Stage1SAVE[2]},
        {56, &Stage1SAVE[16], 171, 735, 482, &Stage1SAVE[9]},
        {57, nullptr, 0, 0, 0, nullptr},
        {58, &Stage1SAVE[10], 0, 0, 0, nullptr},
        {59, &Stage2SAVE[27], 1036, 1015, 551, &Stage2SAVE[35]},
        {60, &Stage2SAVE[32], 40, 895, 341, &Stage2SAVE[39]},
        {61, &Stage2SAVE[34], 0, 0, 0, nullptr},
        {62, &Stage3SAVE[10], 1095, 1048, 913, &Stage3SAVE[14]},
        {63, &Stage3SAVE[13], 2441, 887, 556, &Stage3SAVE[15]},
        {64, &Stage7SAVE[3], 267, 1071, 923, &Stage7SAVE[4]},
        {65, &Stage7SAVE[16], 675, 919, 475, &Stage7SAVE[14]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        addCPU(100, 100);
        EffectList.delList();
        resetStageFlags();
        std::vector<char> bytes = allBytes();
        ItemPickup* key = c.code == 58 ? static_cast<ItemPickup*>(new KeyOldman(100, 100, 0))
                                       : new KeyDisk(100, 100, 0, static_cast<char>(c.code));
        ItemList.addActor(key);
        EXPECT_EQ(EffectList.head, nullptr);  // no sparkle
        EXPECT_EQ(key->CurState, 11);
        pickAndRun(*key, 1);
        EXPECT_EQ(ItemList.head, nullptr);
        // An amount of 0 still proves the pick, since ringAmount() gives -1 for a key that is not
        // in the ring.
        EXPECT_EQ(ringAmount(*cpu->ItemScreen, static_cast<char>(c.code)), 0);
        if (c.pick != nullptr)
            bytes[static_cast<size_t>(at(c.pick))] = 0;
        EXPECT_EQ(allBytes(), bytes);
        // The cast gives null for an empty list and for another kind of effect, so both count as
        // no sign.
        auto* sign = dynamic_cast<EffectArrowSign*>(EffectList.head);
        if (c.lock == nullptr) {
            EXPECT_EQ(sign, nullptr);
            continue;
        }
        ASSERT_NE(sign, nullptr);
        EXPECT_EQ(std::vector<int>({sign->X, sign->Y, sign->Row}), std::vector<int>({c.arrowX, c.arrowY, c.arrowRow}));
        // Both sides are char pointers, so this compares addresses: the sign has to watch the
        // lock's own byte and not hold a copy of its value.
        EXPECT_EQ(sign->Flag, c.lock);
    }
}

TEST_F(Keys, KeyDisksOfUnknownCodesAndKeysInTheAirStillWork)
{
    auto* odd = new KeyDisk(100, 100, 0, 70);
    ItemList.addActor(odd);
    for (int i = 0; i < 60; ++i)
        tick();
    // After 60 ticks the picture belongs to count 59: 59 / 4 = 14, 14 mod 12 = 2, so frame 567.
    EXPECT_EQ(odd->CurFrame, 565 + (59 / 4) % 12);  // key 55's look
    ItemList.delList();

    auto* high = new KeyDisk(100, 100, 40, 55);
    ItemList.addActor(high);
    // A key made above the floor starts in state 15, and a single tick brings it from 40 down to 0
    // and into state 11, the state in which other keys begin.
    EXPECT_EQ(high->CurState, 15);
    tick();
    EXPECT_EQ(high->CurState, 11);
    EXPECT_EQ(high->Z, 0);
}

TEST_F(Keys, ASpecialKeyGivesAPieceToEveryHeroInPlay)
{
    for (bool both : {true, false}) {
        SCOPED_TRACE(both);
        addCPU(100, 100);
        if (both)
            addFAN(300, 100);
        else
            FANIsLive = 0;
        char flag = 1;
        auto* key = new SpecialKey(100, 100, 0, 0, &flag);
        ItemList.addActor(key);
        EXPECT_EQ(key->CurState, 0);
        // Hero 1 alone picks the key, yet hero 2 must get a piece as well when in play.
        pickAndRun(*key, 1);  // picked while still flashing
        EXPECT_EQ(flag, 0);
        EXPECT_EQ(cpu->ItemScreen->getNumberKey(51), 1);
        if (both) {
            EXPECT_EQ(fan->ItemScreen->getNumberKey(51), 1);
        }
        EffectList.delList();
    }
}

TEST_F(Keys, ASpecialKeyShowsThePiecesAlreadyHeldAndFlashesAsItAppears)
{
    struct Case {
        int pieces;
        int first;  // the frame while it appears
        int base;   // then base + (c / 4) mod count
        int count;
    };
    // With no pieces held the picture stands still, as the count of 1 makes the remainder 0.
    // Otherwise 13 frames last 4 ticks each and repeat after 52: one piece at tick 8 shows 1533 +
    // 2 = 1535. Five pieces look like four.
    const Case cases[] = {{0, 1547, 1547, 1}, {1, 1532, 1533, 13}, {2, 1490, 1491, 13},
                          {3, 1504, 1505, 13}, {4, 1518, 1519, 13}, {5, 1518, 1519, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pieces);
        addCPU(300, 100);
        FANIsLive = 0;
        cpu->ItemScreen->addKey(51, static_cast<int8_t>(c.pieces));
        EffectList.delList();
        // The previous case leaves its key lying, since nobody picks it; it has to go before the
        // next is made.
        ItemList.delList();
        auto* key = new SpecialKey(100, 100, 0, 0, nullptr);
        ItemList.addActor(key);
        auto* flash = dynamic_cast<EffectItemPang*>(EffectList.head);
        ASSERT_NE(flash, nullptr);
        EXPECT_EQ(std::vector<int>({flash->X, flash->Y, flash->Row, flash->FirstFrame}),
                  std::vector<int>({100, 102, 100 + BaseHeight - 14, 556}));
        int frame = 0;
        // The key keeps its first frame for as long as it is in state 0, and the loop counts those
        // ticks.
        for (; key->CurState == 0; ++frame) {
            EXPECT_EQ(key->CurFrame, c.first);
            tick();
        }
        EXPECT_EQ(frame, 27);
        // The counter starts again from 0 and has counted the change's own frame.
        for (int c1 = 1; c1 < 60; ++c1) {
            tick();
            EXPECT_EQ(key->CurFrame, c.base + (c1 / 4) % c.count);
        }
    }
}

TEST_F(Keys, TelephoneCardsGoIntoTheKeyRingWithTheirUnits)
{
    struct Case {
        char code;
        int amount, given;
    };
    // Card 52 enters the ring with 0 although it was made with 5; cards 53 and 54 bring the amount
    // they were made with.
    for (const Case& c : {Case{52, 5, 0}, Case{53, 5, 5}, Case{54, 2, 2}}) {
        SCOPED_TRACE(static_cast<int>(c.code));
        addCPU(100, 100);
        char flag = 1;
        auto* card = new TelephoneCard(100, 100, 0, c.amount, c.code, &flag);
        ItemList.addActor(card);
        EXPECT_NE(EffectList.head, nullptr);  // lies with a sparkle
        pickAndRun(*card, 1);
        EXPECT_EQ(ringAmount(*cpu->ItemScreen, c.code), c.given);
        EXPECT_EQ(flag, 0);
        EffectList.delList();
    }
}

TEST_F(Keys, AKeyPlaceMakesItsDiskSixtyFramesAfterItsTriggerAndGoesTwentyTwoLater)
{
    constexpr int kBytes = 1234;
    startCard({{51, kBytes}});
    auto* place = new KeyPlace(200, 150, 57);
    EffectList.addActor(place);
    // The place stands 17 less deep than asked for: 150 - 17 = 133.
    EXPECT_EQ(place->Y, 133);
    for (int i = 0; i < 10; ++i)
        EffectList.processList();
    EXPECT_EQ(place->CurFrame, 473);  // waits for its script
    place->Trigger = 1;
    // Zero also means not seen yet, which works because none of the three events is expected on
    // frame 0.
    int soundAt = 0, diskAt = 0, goneAt = 0;
    for (int frame = 0; frame < 100 && goneAt == 0; ++frame) {
        EffectList.processList();
        bool sounding = false;
        // The channel that will carry the sample is not known beforehand, so all 16 are searched
        // for its length.
        for (int ch = 0; ch < 16; ++ch)
            sounding |= playing(ch) == kBytes;
        if (sounding && soundAt == 0)
            soundAt = frame;
        // Only EffectList is processed here, so the disk stays in ItemList just as the place made
        // it.
        if (ItemList.head != nullptr && diskAt == 0)
            diskAt = frame;
        if (EffectList.head == nullptr)
            goneAt = frame;
    }
    EXPECT_EQ(soundAt, 1);
    EXPECT_EQ(diskAt, 60);
    EXPECT_EQ(goneAt, 82);
    auto* disk = dynamic_cast<KeyDisk*>(ItemList.head);
    ASSERT_NE(disk, nullptr);
    EXPECT_EQ(std::vector<int>({disk->X, disk->Y, disk->kind}), std::vector<int>({200, 144, 57}));
}

}  // namespace
