// One game frame of a hero: the commit of a pending state, the state's method, the movement with
// the screen clamps, blinking, the floor's conveyor and spark cells and the level-up trigger;
// and the drawing of the hero with its shadow.
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "engine/files/sprites.h"
#include "engine/maps/zmap.h"
#include "heroes/hero_math.h"
#include "heroes/items/item_select_screen.h"
#include "heroes/player.h"
#include "world/effects/strip_sparks.h"

namespace {

constexpr char CatchState = 41;
constexpr char CatchMiddleAttackState = 38;
constexpr char ReleasedState = 30;  // what a held enemy does when let go
constexpr char DecideDeadState = 62;
constexpr char LevelUpStartState = 63;
constexpr char EntranceState = 65;
constexpr char Invulnerable = 4;
constexpr int FootOffset = 8;

}  // namespace

char Player::frameStep()
{
    const HeroConstants& hero = constants();
    MoveX = 0;
    MoveY = 0;
    KeepAlive = 1;

    if (NextState != 0) {
        if ((CurState == CatchState || CurState == CatchMiddleAttackState) && Partner != nullptr) {
            Partner->NextState = ReleasedState;
            Partner->Attribute = 1;
        }
        portrait().Mood = 5;
        portrait().MoodCount = 0;
        StateTime = 0;
        // A hero's hit pause is its AttackPause: a blow's pause must not outlive the blow.
        AttackPause = 0;
        CurState = NextState;
        NextState = 0;
        // A hit closes the bar; a use it cut off must not start again at the next opening.
        *hero.itemFlag = 0;
        if (ItemScreen != nullptr) {
            ItemScreen->UseRequest = ItemScreen->CloseRequest = 0;
            ItemScreen->NextRequest = ItemScreen->PrevRequest = 0;
        }
        ItemHoldCount = 0;
        SBCHSTOP(hero.voiceChannel);
    }

    // Every state number any code writes to a hero has an entry in its default table.
    hero.table[static_cast<unsigned char>(CurState)]();

    FixedX += MoveX;
    FixedY += MoveY;
    if (MoveX > 0 && FixedX > (ViewX + 290) * 256) FixedX -= MoveX;
    if (MoveX < 0 && FixedX < (ViewX + 30) * 256) FixedX -= MoveX;
    if (MoveY > 0 && asr8(FixedY) + ViewOffsetY > ViewY + SCRHeight - 10) FixedY -= MoveY;
    if (MoveY < 0 && asr8(FixedY) + ViewOffsetY < ViewY + 20) FixedY -= MoveY;

    StateCount += 1;

    if (BlinkTime != 0) {
        Attribute = Invulnerable;
        if ((BlinkTime / 4) % 2 == 1) CurFrame = hero.blankFrame;
        BlinkTime -= 1;
    }

    if (InAir == 0 && Attribute != Invulnerable) {
        const int x = asr8(FixedX);
        const int y = asr8(FixedY);
        if (PauseFlag == 0) {
            unsigned char b = getAttrConvey(x - FootOffset, y);
            if (b == 0) b = getAttrConvey(x + FootOffset, y);
            if (b != 0) {
                const int speed = (b & 0xF0) * 4;
                MoveX = ((b & 1) - (b & 2) / 2) * speed;
                MoveY = ((b & 4) / 4 - (b & 8) / 8) * speed;
                FixedX += MoveX;
                FixedY += MoveY;
                const int carriedX = asr8(FixedX);
                if (carriedX < ViewX - 50 || carriedX > ViewX + 370) CurState = DecideDeadState;
                GroundCheck = 1;
                setNewHeight();
                if (!canFall()) setCurHeight();
            }
        }
        if (Attribute != Invulnerable) {
            const bool rightFoot = getAttrSpark(x + FootOffset, y) != 0;
            if (rightFoot || getAttrSpark(x - FootOffset, y) != 0) {
                StateTime = 0;
                Attribute = Invulnerable;
                EnergyLossFlag = 1;
                HP -= 6;
                // Thrown away from the foot that touched the spark.
                const bool faceLeft = Flip == 1;
                NextState = (rightFoot == faceLeft) ? 16 : 15;
                processStage1Spark(x, y);
            }
        }
    }

    X = asr8(FixedX);
    Y = asr8(FixedY);

    if (Gems >= NextLevelGem) {
        // One hero levels up at a time; this one tries again next frame.
        Player* partner = partnerHero();
        if (partner != nullptr && *partner->constants().isLive != 0 && partner->CurState == LevelUpStartState) return 1;
        CurState = LevelUpStartState;
        Gems = 0;
        StateTime = 0;
        ActCount = 0;
        Attribute = Invulnerable;
        InAir = 1;
        PauseFlag = 1;
    }
    return KeepAlive;
}

void Player::drawHero()
{
    const int h = Z - FloorHeight;
    if (h < 110) {
        // Six shadow sizes, one per 20 pixels of height, smaller and nearer the centre higher up.
        const int band = h < 10 ? 0 : (h - 10) / 20 + 1;
        const int base = 247 + 2 * band;
        const int sx = Flip == 1 ? X - 17 + band : X - 13 + band;
        putSprite(sx, BaseHeight + Y - FloorHeight - 2, 4, base + (StateCount & 1));
    }
    const HeroConstants& hero = constants();
    (Flip == 1 ? hero.showFlipFrame : hero.showFrame)(X, BaseHeight + Y - Z, CurFrame);
}

void Player::enterAbovePartner()
{
    Player* partner = partnerHero();
    const Player& from = partner != nullptr ? *partner : *this;
    X = SafeX = from.SafeX;
    Y = SafeY = from.SafeY;
    ViewOffsetY = from.ViewOffsetY;
    FloorHeight = getZHeight(X, Y);
    portrait().Mood = 0;
    portrait().MoodCount = 0;
    NextState = 0;
    CurState = EntranceState;
    CurFrame = 53;
    Attribute = 0;
    FallCount = 0;
    InAir = 1;
    Z = from.Z + 250;
    MoveX = MoveY = 0;
    FixedX = X * 256;
    FixedY = Y * 256;
}

void Player::reEntrance() { enterAbovePartner(); }

void Player::reviveAbovePartner()
{
    const HeroConstants& hero = constants();
    enterAbovePartner();
    *hero.lives = 0;
    HeatDelta = -108;
    HP += MaxEnergy;
    *hero.isLive = 1;
    clearItemTimers();
}
