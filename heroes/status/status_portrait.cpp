/*
 * Runs a hero's portrait as a machine of moods and draws it, or draws the held bomb or mine with
 * its count instead. showPortraitArea hands Energy to ProcessShow, which lets step choose a pose
 * from Mood and MoodCount and then draws it from the hero's own sprite bank. Some moods follow the
 * energy from tick to tick; the others play for a fixed time and then settle on the face the
 * energy calls for.
 */
#include "heroes/status/status_portrait.h"

#include "engine/files/frames.h"
#include "engine/video/screen.h"
#include "engine/files/sprites.h"
#include "heroes/player.h"

namespace {

constexpr short SD_Movy11NORMAL[17] = {0, -1, -2, -2, -2, -1, 0, 1, 2, 1, 0, -1, -2, -2, -1, 0, 1};
constexpr short SD_Act11ATTACKED[4] = {11, 29, 30, 31};
constexpr short SD_Movx11ATTACKED[4] = {0, 0, -1, -1};
constexpr short SD_Act11HAPPY[12] = {32, 32, 33, 33, 34, 34, 32, 32, 33, 33, 34, 34};
constexpr short SD_Movx11HAPPY[12] = {0, 0, -1, -1, -2, -2, 0, 0, -1, -1, -2, -2};
constexpr short SD_Movy11HAPPY[12] = {0, 0, -2, -2, -3, -3, 0, 0, -2, -2, -3, -3};
constexpr short SD_Act11TROUBLE[16] = {35, 35, 36, 36, 37, 37, 38, 38, 37, 37, 38, 38, 37, 37, 38, 38};
constexpr short SD_Movx11TROUBLE[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 1, 2, 2, 2, 2, 2, 2};
constexpr short SD_Act11SURPRISE[12] = {39, 39, 40, 40, 41, 41, 42, 42, 41, 41, 42, 42};
constexpr short SD_Act11EVENT1[62] = {51, 51, 52, 52, 53, 53, 54, 54, 55, 55, 56, 56, 57, 57, 58, 58,
                                      59, 59, 60, 60, 61, 61, 62, 62, 63, 63, 64, 65, 65, 65, 66, 66,
                                      67, 67, 68, 68, 69, 69, 70, 70, 71, 71, 72, 72, 73, 73, 74, 74,
                                      75, 75, 74, 74, 74, 75, 75, 75, 74, 74, 74, 75, 75, 75};

// The hard faces repeat a short cycle; entry i of the 20- and 40-entry tables.
constexpr short SD_Act11HARD(int i) { return static_cast<short>(43 + (i % 4) / 2); }
// Two entries a sprite: i = 6 gives 6 % 4 = 2, halved 1, so sprite 46.
constexpr short SD_Act11HARDER(int i) { return static_cast<short>(45 + (i % 4) / 2); }
constexpr short SD_Movy11HARDER(int i) { return static_cast<short>((i % 4) / 2); }
// Entries 0 to 3 are a lead-in (47, 47, 48, 48) played once; from entry 4 on sprites 49 and 50
// alternate. The two offset functions below split at the same entry and must stay in step with
// this one.
constexpr short SD_Act11HARDEST(int i) { return static_cast<short>(i < 4 ? 47 + i / 2 : 49 + (i % 4) / 2); }
constexpr short SD_Movx11HARDEST(int i) { return static_cast<short>(i < 4 ? 0 : -2); }
constexpr short SD_Movy11HARDEST(int i) { return static_cast<short>(i < 4 ? 6 + (i / 2) * 2 : 10); }

enum Moods : char { Happy = 0, Normal = 1, Hard = 2, Harder = 3, Hardest = 4, Attacked = 5, Trouble = 6, Surprise = 7, Bored = 15 };

// Hand-item count digits and the frames of the held items.
constexpr int HandCountDigit0 = 299;
constexpr int BombFrame0 = 225, MineFrame0 = 193;

}  // namespace

void SDPlayer::initPosition(char side) { PortraitX = side == 1 ? 4 : 164; }

void SDPlayer::settle(int energy)
{
    // Tested from the lowest energy up, so the first match wins: 17 gives Harder, 18 gives Hard
    // and 28 gives Normal.
    Mood = energy < 8 ? Hardest : energy < 18 ? Harder : energy < 28 ? Hard : Normal;
    MoodCount = 0;
}

void SDPlayer::changeMood(char mood)
{
    // A new mood must start from count 0, or its table would be entered partway through.
    Mood = mood;
    MoodCount = 0;
}

// Runs a timed face: one more tick while the count has not passed `last`, else back to the face
// the energy calls for.
void SDPlayer::timedMood(int last, int energy)
{
    // The face is posed for counts 0 to last + 1. Happy passes 94, so it shows for 96 ticks: 12
    // entries of 4 ticks, played twice.
    if (MoodCount <= last)
        ++MoodCount;
    else
        settle(energy);
}

void SDPlayer::step(int energy)
{
    int& c = MoodCount;
    // The pose comes from the mood held on entry and the change follows it, so a new face first
    // shows on the next tick.
    switch (Mood) {
    case Happy:
        pose(SD_Act11HAPPY[c / 4 % 12], SD_Movx11HAPPY[c / 4 % 12], SD_Movy11HAPPY[c / 4 % 12]);
        timedMood(94, energy);
        break;
    case Normal:
        pose(12 + c / 4 % 17, -1, SD_Movy11NORMAL[c / 4 % 17]);
        // Exactly 28 keeps Normal here and keeps Hard below, so energy resting on the limit does
        // not make the face flicker. The limit of 18 between Hard and Harder and that of 8 between
        // Harder and Hardest work the same way.
        if (energy < 28)
            changeMood(Hard);
        else if (c > 1000)
            changeMood(Bored);
        else
            ++c;
        break;
    case Hard:
        pose(SD_Act11HARD(c / 5 % 20), 0, 0);
        if (energy < 18)
            changeMood(Harder);
        else if (energy > 28)
            changeMood(Normal);
        else
            ++c;
        break;
    case Harder:
        pose(SD_Act11HARDER(c / 4 % 20), 1, SD_Movy11HARDER(c / 4 % 20));
        if (energy < 8)
            changeMood(Hardest);
        else if (energy <= 18)
            ++c;
        else
            changeMood(Hard);
        break;
    case Hardest:
        // Count 160 would be entry 40, the end of the cycle. Going back to 16, which is entry 4,
        // repeats the loop without replaying the lead-in.
        if (c > 159)
            c = 16;
        pose(SD_Act11HARDEST(c / 4 % 40), SD_Movx11HARDEST(c / 4 % 40), SD_Movy11HARDEST(c / 4 % 40));
        if (energy <= 8)
            ++c;
        else
            changeMood(Harder);
        break;
    // Like the other timed faces it ignores energy until its time is up. Counts 0 to 15 show each
    // of the four entries for 4 ticks.
    case Attacked:
        pose(SD_Act11ATTACKED[c / 4 % 4], SD_Movx11ATTACKED[c / 4 % 4], 0);
        timedMood(14, energy);
        break;
    case Trouble:
        pose(SD_Act11TROUBLE[c / 4 % 16], SD_Movx11TROUBLE[c / 4 % 16], 0);
        timedMood(62, energy);
        break;
    case Surprise:
        pose(SD_Act11SURPRISE[c / 4 % 12], 0, 0);
        timedMood(46, energy);
        break;
    case Bored:
        pose(SD_Act11EVENT1[c / 4 % 62], 0, 0);
        timedMood(246, energy);
        break;
    default:
        break;  // no face of its own: the last one stays
    }
}

// Only stores the pose; draw adds the offsets to the portrait's place later, so PortraitX itself
// never drifts.
void SDPlayer::pose(int sprite, int dx, int dy)
{
    PortraitSprite = sprite;
    PortraitDX = dx;
    PortraitDY = dy;
}

void SDPlayer::draw(char bank) const { putFixedSprite(PortraitX + PortraitDX, SDPositionY + PortraitDY, bank, PortraitSprite); }

// The heroes share the whole mood machine and differ just in the sprite bank passed to draw.
void SDPlayerCPU::ProcessShow(int energy)
{
    step(energy);
    draw(2);
}

void SDPlayerFAN::ProcessShow(int energy)
{
    step(energy);
    draw(3);
}

void Player::showPortraitArea()
{
    SDPlayer& face = portrait();
    if (HandItem == 32 || HandItem == 33) {
        // A held bomb or mine takes the portrait's place, with how many are left.
        if (HandItem == 32)
            showFixedItemFrame(face.PortraitX + 6, SDPositionY + 15, BombFrame0 + (StateCount / 4) % 3);
        else
            showFixedItemFrame(face.PortraitX + 9, SDPositionY + 15, MineFrame0 + StateCount % 30);
        // Two digits are drawn whatever the count: 7 shows as 07, and 123 would show as 23.
        putFixedSprite(face.PortraitX + 4, SDPositionY + 14, 4, HandCountDigit0 + HandItemCount / 10 % 10);
        putFixedSprite(face.PortraitX + 11, SDPositionY + 14, 4, HandCountDigit0 + HandItemCount % 10);
        // Leaving here skips ProcessShow, so mood and count stand still while the item is shown
        // and go on from there afterwards.
        return;
    }
    face.ProcessShow(Energy);
}

void PlayerCPU::SDProcessShow() { showPortraitArea(); }
void PlayerFAN::SDProcessShow() { showPortraitArea(); }
