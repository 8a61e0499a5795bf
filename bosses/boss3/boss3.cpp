/*
 * Runs a fight against three coolers and two rows of laser ports. The boss watches the coolers
 * each tick and turns what happens to them, or its own timers, into a Style and a number of
 * Volleys; the server spends those volleys by arming ports, then links opened back ports to front
 * ones. Nothing runs until g_TalkingStart is seen, and the timed attacks also wait for
 * g_TalkingEnd. Coolers are looked up on BackList before each use, since they can leave it while
 * the boss still holds their pointers.
 */
#include "bosses/boss3/boss3.h"

#include <cstdlib>

#include "bosses/boss3/boss3_scripts.h"
#include "bosses/boss3/coolers.h"
#include "bosses/boss3/laser_ports.h"
#include "engine/actors/process_lists.h"
#include "engine/system/random.h"
#include "scripts/kit/script_slots.h"

char g_TalkingStart = 0, g_TalkingEnd = 0;

// ---- Server ------------------------------------------------------------------------------------

LaserPortServer::LaserPortServer(char)
{
    for (int i = 0; i < 9; ++i) {
        BackPorts[i] = new LaserPortClient(static_cast<char>(i), 1, 1, 1, 3);
        EffectList.addActor(BackPorts[i]);
    }
    for (int j = 0; j < 11; ++j) {
        FrontPorts[j] = new LaserPortClient(static_cast<char>(j), 0, 1, 1, 0);
        EffectList.addActor(FrontPorts[j]);
    }
}

char LaserPortServer::SetStyle(char style)
{
    if (Volleys != 0)
        return 0;
    Style = style;
    return 1;
}

char LaserPortServer::IsClientActivated() const
{
    for (const LaserPortClient* p : BackPorts)
        if (p->Ready == 0)
            return 1;
    for (const LaserPortClient* p : FrontPorts)
        if (p->Ready == 0)
            return 1;
    return 0;
}

void LaserPortServer::arm(LaserPortClient* port, int delay, char kind)
{
    // Ready at 0 marks the port as busy: aimed shots skip it, and styles 5 and 6 start no volley
    // while one is left.
    port->Delay = delay;
    port->Ready = 0;
    port->Kind = kind;
}

char LaserPortServer::ForceLaserPorts(int pattern)
{
    // Fires a whole sweep, one pair every 12 ticks. Pattern 1 starts at back port 8 with front
    // port 10 after 12 ticks and ends at back 0 with front 2 after 108; the other pattern runs
    // from 0 to 8 with equal indexes. Ready is not checked here, so the caller must wait until no
    // port is busy.
    if (pattern == 1) {
        for (int k = 8; k >= 0; --k) {
            arm(BackPorts[k], 12 * (9 - k), 3);
            arm(FrontPorts[k + 2], 12 * (9 - k), 1);
        }
    } else {
        for (int i = 0; i <= 8; ++i) {
            arm(BackPorts[i], 12 * (i + 1), 1);
            arm(FrontPorts[i], 12 * (i + 1), 1);
        }
    }
    return 1;
}

char LaserPortServer::AimedLaserPorts(int kind)
{
    // Per kind: the first back port, the front port's offset, the wanted answer, the back's kind.
    struct Search {
        int first, offset;
        char answer, backKind;
    };
    // The first index and the offset together keep the front index within 0 to 10: kind 2 pairs
    // back 2 to 8 with front 0 to 6, and the last case pairs back 0 to 8 with front 2 to 10.
    const Search s = kind == 2 ? Search{2, -2, 1, 2} : kind == 3 ? Search{0, 0, 2, 1} : Search{0, 2, 3, 3};
    for (int i = s.first; i <= 8; ++i) {
        LaserPortClient* back = BackPorts[i];
        LaserPortClient* front = FrontPorts[i + s.offset];
        if (back->Ready == 0 || front->Ready == 0)
            continue;
        if (back->IsPlayerCatched() != s.answer)
            continue;
        arm(back, 1, s.backKind);
        arm(front, 1, 1);
        return 1;
    }
    return 0;
}

void LaserPortServer::processClient()
{
    for (int i = 0; i <= 8; ++i) {
        LaserPortClient* back = BackPorts[i];
        if (back->Linked || back->OpenKind == 0)
            continue;
        // OpenKind gives the beam's slant: two ports down, straight across or two ports up. Any
        // other value, or a slant that leaves the front row, keeps j out of range and the port
        // unlinked.
        int j = -1;
        if (back->OpenKind == 2 && i >= 2)
            j = i - 2;
        else if (back->OpenKind == 3)
            j = i;
        else if (back->OpenKind == 4)
            j = i + 2;
        if (j < 0 || j > 10)
            continue;
        LaserPortClient* front = FrontPorts[j];
        if (front->OpenKind != 0 && !front->Linked) {
            back->Linked = front->Linked = 1;
            back->Partner = front;
        }
    }
}

char LaserPortServer::process()
{
    switch (State) {
    case 0:
        if (Volleys <= 0)
            break;
        // Style 7 does not wait for busy ports, so its volleys can overlap; style 6 fires the same
        // aimed shots one at a time. The choice made here is carried out on the next tick.
        if (Style == 7)
            State = 5;
        else if (!IsClientActivated())
            State = Style == 6 ? 5 : Style == 5 ? 3 : 0;
        break;
    case 3:
        ForceLaserPorts(g_random(3) + 1);
        --Volleys;
        State = 0;
        break;
    case 5:
        // A volley is spent only when a pair was armed. With no hero in the wanted beam the count
        // stays and a new kind is drawn later.
        if (AimedLaserPorts(g_random(3) + 2))
            --Volleys;
        State = 0;
        break;
    default:
        break;
    }
    processClient();
    return 1;
}

// ---- Boss --------------------------------------------------------------------------------------

Boss3::Boss3() : Server(new LaserPortServer(1)), Alert(new RedAlert())
{
    EffectList.addActor(Alert);
    CoolerA = new Cooler(1652, 189, 1, 0, 7, 240);
    BackList.addActor(CoolerA);
    CoolerB = new Cooler(1692, 235, 2, 0, 26, 240);
    BackList.addActor(CoolerB);
    CoolerC = new Cooler(1678, 214, 3, 56, 68, 125);
    BackList.addActor(CoolerC);
}

// The ports stay on EffectList and stand idle until the stage's lists are cleared; only the
// server's record is the boss's.
Boss3::~Boss3() { delete Server; }

// The pointer is only compared with the list here, so callers must test for null before reading
// the cooler.
Cooler* Boss3::living(Cooler* c, char alive) const { return alive && listed(BackList, c) ? c : nullptr; }

void Boss3::breaks(Cooler* c, char& alive, char& other1, char& other2)
{
    if (!alive)
        return;
    // A cooler gone from the list unseen has broken all the same.
    Cooler* live = living(c, alive);
    if (live != nullptr && !live->Broken)
        return;
    // Dropping the flag makes the rest run once per cooler. The flags of the other two then tell
    // how far the fight is: two left give 15 volleys, one left gives 40. If two break on the same
    // tick, the second call sees the first flag already down and its 40 replaces the 15.
    alive = 0;
    const int n = (other1 ? 1 : 0) + (other2 ? 1 : 0);
    if (n >= 1)
        ControlList.addControl(new CreateRoach(static_cast<char>(rand() & 1)));
    if (n == 2) {
        Server->Volleys = 15;
        Alert->Mode = 2;
    } else if (n == 1) {
        Server->Volleys = 40;
        Alert->Mode = 2;
    } else {
        Alert->Mode = 3;
    }
    Alert->StateCount = 0;
    // Written directly because SetStyle would refuse while volleys are left; the break overrides
    // whatever was being fired.
    Server->Style = 7;
    CalmMask = 0;
}

void Boss3::blowingEvent()
{
    Cooler* coolers[3] = {living(CoolerA, AAlive), living(CoolerB, BAlive), living(CoolerC, CAlive)};
    // One cooler already blowing jumps the timer to its end, so the others join it at once instead
    // of waiting out the count.
    for (Cooler* c : coolers)
        if (c != nullptr && c->Blowing)
            CalmTimer = 1380;
    if (CalmTimer == 1380) {
        for (Cooler* c : coolers)
            if (c != nullptr) {
                c->Blowing = 1;
                c->BlowTime = 400;
            }
        // Stops this event from being called until calmTest finds that no cooler blows any more,
        // which also restarts the timer from 0.
        CalmMask = 0;
        Server->Style = 5;
        Server->Volleys = 2;
    }
    ++CalmTimer;
}

void Boss3::calmTest()
{
    int mask = 0;
    const Cooler* a = living(CoolerA, AAlive);
    const Cooler* b = living(CoolerB, BAlive);
    const Cooler* c = living(CoolerC, CAlive);
    // A cooler that is gone counts as calm; otherwise the mask could not reach 7 after the first
    // break.
    if (a == nullptr || !a->Blowing)
        mask |= 1;
    if (b == nullptr || !b->Blowing)
        mask |= 2;
    if (c == nullptr || !c->Blowing)
        mask |= 4;
    if (mask == 7) {
        CalmMask = 1;
        CalmTimer = 0;
    }
}

char Boss3::process()
{
    if (Started && g_TalkingEnd == 1) {
        // Comes round every 600 ticks. The test is for exactly 200, so if volleys are left then,
        // the request is dropped until the next round.
        if (FightTimer == 200 && Server->SetStyle(6))
            Server->Volleys = 10;
        if (FightTimer >= 600)
            FightTimer = 0;
        ++FightTimer;
    }
    if (g_TalkingStart == 1 && !Started) {
        for (Cooler* c : {living(CoolerA, AAlive), living(CoolerB, BAlive), living(CoolerC, CAlive)})
            if (c != nullptr)
                c->Active = 1;
        Alert->Mode = 1;
        Alert->StateCount = 0;
        Started = 1;
        g_TalkingStart = 0;
        FightTimer = 0;
    }
    if (!Started)
        return 1;
    // The breaks come before the blowing event, so a cooler broken on this tick clears CalmMask
    // and holds the event back. calmTest may set it again right after, with the timer at 0.
    breaks(CoolerA, AAlive, BAlive, CAlive);
    breaks(CoolerB, BAlive, AAlive, CAlive);
    breaks(CoolerC, CAlive, AAlive, BAlive);
    if (g_TalkingEnd == 1 && CalmMask != 0)
        blowingEvent();
    if (CalmMask == 0)
        calmTest();
    if (!AAlive && !BAlive && !CAlive) {
        ControlList.addControl(new ControlEndBoss3());
        return 0;
    }
    Server->process();
    return 1;
}
