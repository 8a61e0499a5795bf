// Playing a loaded song. The tick routine runs from a timer interrupt: it plays every event that
// is due and counts down to the next one. Song time is kept in 16-bit ticks; each track holds
// the time of its next event, and a sounding note's end is merged into that schedule.
#include <algorithm>

#include "sound/fm_driver.h"
#include "sound/fm_music.h"

std::array<uint8_t, ZTQ_HEADER_SIZE> pHeader;
int chnum = ZTQ_MAX_CHANNELS;
std::vector<ZTQChannel> pChannel;
std::vector<std::array<uint8_t, 50>> pIns;
std::vector<uint8_t> pCurNote, pCurVol, pCurPit, pCurIns, pCurPan;
std::vector<uint8_t> pNoteHit, pVolHit, pPitHit, pInsHit, pPanHit;
int mIsLoaded = 0;
uint8_t bStatus = ZTQ_STOPPED;
uint16_t GlobalVolume = 100;
uint16_t GlobalTempo = 100;
uint8_t CurrentTempo = 120;
uint8_t CurrentGVolume = 127;
uint16_t TimerNow = 0;
uint8_t WillChannel = 0;
int WillDelay = 0;
int EventDelay = 0;
uint16_t CurrentTick = 0;

namespace {

ZTQToggleTimer ToggleTimer = nullptr;
ZTQSetTimerSpeed SetTimerSpeed = nullptr;
// Ticks the current pass of the song has lasted: a pass that ends without time passing would
// make the tick routine restart the song for ever.
uint32_t PassLength = 0;

// 1193182 timer clocks a second × 60 seconds a minute.
constexpr uint32_t kClocksPerMinute = 71590920;
constexpr uint16_t kNoteOffDone = 0xFFFE;

enum EventCode : uint8_t {
    kSkipByte = 1, kNote = 2, kTempo = 3, kVolume = 4, kPitch = 5, kInstrument = 6, kPan = 7,
    kSongVolume = 8,
};

// Parameter bytes after each event code.
int parameterBytes(uint8_t code) {
    switch (code) {
    case kNote: return 3;
    case kSkipByte: case kTempo: case kVolume: case kPitch: case kInstrument: case kPan:
    case kSongVolume: return 1;
    default: return 0;
    }
}

// Channels of the loaded song (none when nothing is loaded).
int songChannels() { return std::min<int>(chnum, int(pCurVol.size())); }

// The song's channels drive voices 0-19; the control track of a 20-channel song has no voice.
bool hasVoice(int channel) { return channel < FM_VOICES; }

void Construct() {
    pHeader.fill(0);
    chnum = ZTQ_MAX_CHANNELS;
    pChannel.clear();
    pIns.clear();
    mIsLoaded = 0;
    bStatus = ZTQ_STOPPED;
    GlobalVolume = 100;
    GlobalTempo = 100;
    CurrentTempo = 120;
    CurrentGVolume = 127;
    TimerNow = 0;
    WillDelay = 0;
    EventDelay = 0;
    CurrentTick = 0;
}

void Destruct() {
    if (bStatus != ZTQ_STOPPED) ZTQStop();
    if (mIsLoaded) ZTQFree();
    mIsLoaded = 0;
}

// A zero tempo or zero ticks per beat has no period: the timer keeps the one it has.
void SetTempo(uint32_t tempo) {
    uint32_t divisor = uint32_t(ZTQHeaderTicksPerBeat()) * tempo;
    if (divisor == 0) return;
    if (SetTimerSpeed) SetTimerSpeed(kClocksPerMinute / divisor);
}

uint8_t scaledVolume(uint32_t volume) { return uint8_t(volume * GlobalVolume / 100); }

void SetGVolume(uint8_t volume) {
    for (int i = 0; i < songChannels(); ++i)
        FMSetVolume(uint8_t(i), scaledVolume((uint32_t(pCurVol[size_t(i)]) * volume) >> 7));
    CurrentGVolume = volume;
}

void SetStereo(uint8_t channel, uint8_t pan) {
    uint8_t bits = pan == 0 ? 0x20 : pan == 1 ? 0x30 : 0x10;
    FMSetStereo(channel, bits);
}

void _AllVolOn() {
    for (int v = 0; v < FM_VOICES; ++v) FMSetVolume(uint8_t(v), 127);
}

void ChInit(ZTQChannel& channel) {
    channel.active = 1;
    channel.nextTime = 0;
    channel.noteOffTime = ZTQ_NEVER;
    channel.savedTime = ZTQ_NEVER;
    channel.played = channel.startPlayed;
    channel.pos = 0;
}

bool readByte(ZTQChannel& channel, uint8_t& value) {
    if (channel.pos + 1 > channel.buffer.size()) return false;
    value = channel.buffer[channel.pos++];
    return true;
}

bool readWord(ZTQChannel& channel, uint16_t& value) {
    if (channel.pos + 2 > channel.buffer.size()) return false;
    value = uint16_t(channel.buffer[channel.pos] | channel.buffer[channel.pos + 1] << 8);
    channel.pos += 2;
    return true;
}

// Whether the song lasts at least one tick: a song whose every track ends at time 0 would have
// the tick routine restart it for ever without time passing.
bool songHasLength() {
    for (const ZTQChannel& channel : pChannel) {
        if (channel.mode == 0 || channel.events == 0) continue;
        const std::vector<uint8_t>& data = channel.buffer;
        auto wordAt = [&data](size_t at) { return data[at] | data[at + 1] << 8; };
        size_t pos = 0;
        if (data.size() < 2) continue;
        if (wordAt(pos)) return true;
        pos += 2;
        for (uint32_t e = 0; e < channel.events && pos < data.size(); ++e) {
            uint8_t code = data[pos++];
            size_t params = size_t(parameterBytes(code));
            if (pos + params > data.size()) break;
            if (code == kNote && wordAt(pos + 1)) return true;
            pos += params;
            if (e + 1 == channel.events || pos + 2 > data.size()) break;
            if (wordAt(pos)) return true;
            pos += 2;
        }
    }
    return false;
}

int CalcPlayChannel() {
    bool anyActive = false;
    int best = -1;
    for (size_t i = 0; i < pChannel.size(); ++i) {
        const ZTQChannel& channel = pChannel[i];
        if (!channel.active) continue;
        anyActive = true;
        if (channel.nextTime < ZTQ_NEVER && (best < 0 || channel.nextTime < pChannel[size_t(best)].nextTime))
            best = int(i);
    }
    bStatus = anyActive ? ZTQ_PLAYING : ZTQ_STOPPED;
    return best < 0 ? 0 : best;
}

int _Play() {
    CurrentTick = 0;
    TimerNow = 0;
    for (ZTQChannel& channel : pChannel) {
        ChInit(channel);
        uint16_t delay = 0;
        if (channel.mode == 0 || channel.events == 0 || !readWord(channel, delay)) {
            channel.active = 0;
            channel.nextTime = ZTQ_NEVER;
        } else {
            channel.nextTime = delay;
        }
    }
    for (int i = 0; i < chnum; ++i) {
        size_t c = size_t(i);
        pNoteHit[c] = pVolHit[c] = pPitHit[c] = pInsHit[c] = pPanHit[c] = 0;
        pCurIns[c] = pCurNote[c] = pCurVol[c] = 0;
        pCurPit[c] = 100;
        pCurPan[c] = 64;
    }
    pCurNote[size_t(chnum)] = 0;
    CurrentGVolume = 127;
    PassLength = 0;
    WillChannel = uint8_t(CalcPlayChannel());
    if (bStatus != ZTQ_PLAYING) return 0;
    WillDelay = pChannel[WillChannel].nextTime;
    return 1;
}

// Ends a track after its last event: it waits for a sounding note's end, else it is done.
void finishTrack(int c, ZTQChannel& channel) {
    if (pCurNote[size_t(c)] == 0) {
        channel.active = 0;
        channel.nextTime = ZTQ_NEVER;
        if (c != chnum && hasVoice(c)) FMSetVolume(uint8_t(c), 0);
    } else {
        channel.nextTime = channel.noteOffTime;
    }
}

void playEvent(int c, ZTQChannel& channel) {
    size_t s = size_t(c);
    uint8_t voice = uint8_t(c);
    uint8_t code;
    if (!readByte(channel, code) || channel.pos + uint32_t(parameterBytes(code)) > channel.buffer.size()) {
        // The track's data ends inside this event: the track ends here.
        channel.played = channel.events;
        finishTrack(c, channel);
        return;
    }
    uint8_t value = 0;
    switch (code) {
    case kNote: {
        uint16_t duration = 0;
        readByte(channel, value);
        readWord(channel, duration);
        if (hasVoice(c)) FMNoteOn(voice, value);
        channel.noteOffTime = uint16_t(TimerNow + duration);
        pCurNote[s] = value;
        pNoteHit[s] = 1;
        break;
    }
    case kTempo:
        readByte(channel, value);
        if (c == chnum) {
            SetTempo(uint32_t(value) * GlobalTempo / 100);
            CurrentTempo = value;
        }
        break;
    case kVolume:
        readByte(channel, value);
        if (hasVoice(c)) FMSetVolume(voice, scaledVolume((uint32_t(value) * CurrentGVolume) >> 7));
        pCurVol[s] = value;
        pVolHit[s] = 1;
        break;
    case kPitch:
        readByte(channel, value);
        if (hasVoice(c)) FMSetPitch(voice, value);
        pCurPit[s] = value;
        pPitHit[s] = 1;
        break;
    case kInstrument:
        readByte(channel, value);
        if (value < pIns.size()) {
            if (hasVoice(c)) FMSetIns(voice, pIns[value].data());
            pCurIns[s] = value;
            pInsHit[s] = 1;
        }
        break;
    case kPan:
        readByte(channel, value);
        if (hasVoice(c)) SetStereo(voice, value);
        pCurPan[s] = value;
        pPanHit[s] = 1;
        break;
    case kSongVolume:
        readByte(channel, value);
        SetGVolume(value);
        break;
    case kSkipByte:
        readByte(channel, value);
        break;
    default:
        break;
    }
    ++channel.played;
    uint16_t delay;
    if (channel.played < channel.events && readWord(channel, delay)) {
        channel.nextTime = uint16_t(channel.nextTime + delay);
        if (channel.nextTime >= channel.noteOffTime) {
            channel.savedTime = channel.nextTime;
            channel.nextTime = channel.noteOffTime;
        }
    } else {
        // The last event, or the data ends before the delay that should follow it.
        channel.played = channel.events;
        finishTrack(c, channel);
    }
}

// Plays everything due now; returns the ticks until the next due event.
int PlayLoop() {
    // A pause and resume without a song makes the status "playing" with nothing to play.
    if (bStatus != ZTQ_PLAYING || pChannel.empty()) return 1;
    TimerNow = uint16_t(TimerNow + WillDelay);
    PassLength += uint32_t(WillDelay);
    for (;;) {
        int c = WillChannel;
        ZTQChannel& channel = pChannel[size_t(c)];
        if (channel.noteOffTime == channel.nextTime) {
            if (hasVoice(c)) FMNoteOff(uint8_t(c));
            pCurNote[size_t(c)] = 0;
            pNoteHit[size_t(c)] = 0;
            if (channel.played >= channel.events) {
                channel.active = 0;
                channel.nextTime = ZTQ_NEVER;
            } else {
                channel.noteOffTime = kNoteOffDone;
                channel.nextTime = channel.savedTime;
            }
        } else {
            playEvent(c, channel);
        }

        WillChannel = uint8_t(CalcPlayChannel());
        if (bStatus != ZTQ_PLAYING) {
            if (PassLength == 0) return 1;   // no length: stays stopped
            ZTQReplay();
            return bStatus == ZTQ_PLAYING ? WillDelay : 1;
        }
        int d = uint16_t(pChannel[WillChannel].nextTime - TimerNow);
        if (d != 0) {
            WillDelay = d;
            return d;
        }
    }
}

}  // namespace

int ZTQInit(uint16_t port, ZTQToggleTimer toggleTimer, ZTQSetTimerSpeed setTimerSpeed) {
    if (!FMInit(port, 1)) return 0;
    ToggleTimer = toggleTimer;
    SetTimerSpeed = setTimerSpeed;
    Construct();
    return 1;
}

void ZTQClose() {
    Destruct();
    FMQuit();
}

int ZTQPlay() {
    if (!mIsLoaded) return 0;
    if (bStatus != ZTQ_STOPPED) ZTQStop();
    if (!_Play() || !songHasLength()) {
        bStatus = ZTQ_STOPPED;
        return 0;
    }
    FMWarmInit(ZTQHeaderRhythm() ? 1 : 0);
    _AllVolOn();
    ZTQAllVolOff();
    for (int i = 0; i < chnum; ++i)
        if (pChannel[size_t(i)].mode == 1) FMSet4OP(uint8_t(i));
    EventDelay = WillDelay;
    CurrentTick = 0;
    // The header's tempo is the song's tempo until a tempo event changes it.
    CurrentTempo = uint8_t(std::min<uint16_t>(ZTQHeaderTempo(), 255));
    SetTempo(uint32_t(ZTQHeaderTempo()) * GlobalTempo / 100);
    if (ToggleTimer) ToggleTimer(1);
    return 1;
}

void ZTQReplay() {
    if (!mIsLoaded || !_Play()) {
        bStatus = ZTQ_STOPPED;
        return;
    }
    EventDelay = WillDelay;
    CurrentTick = 0;
    bStatus = ZTQ_PLAYING;
}

void ZTQStop() {
    bStatus = ZTQ_STOPPED;
    ZTQAllNoteOff();
    if (ToggleTimer) ToggleTimer(0);
}

void ZTQSetStatus(uint8_t status) {
    switch (status) {
    case ZTQ_STOPPED: ZTQStop(); break;
    case ZTQ_PLAYING:
        if (bStatus == ZTQ_PAUSED) {
            ZTQAllVolOn();
            bStatus = ZTQ_PLAYING;
        }
        break;
    case ZTQ_PAUSED:
        ZTQAllVolOff();
        bStatus = ZTQ_PAUSED;
        break;
    default: break;
    }
}

uint8_t ZTQGetStatus() { return bStatus; }

void ZTQSetGlobalVolume(uint16_t volume) {
    if (volume > 100) return;
    GlobalVolume = volume;
    ZTQAllVolOn();
}

uint16_t ZTQGetGlobalVolume() { return GlobalVolume; }

void ZTQSetGlobalTempo(uint16_t tempo) {
    if (tempo > 200) return;
    GlobalTempo = tempo;
    SetTempo(uint32_t(CurrentTempo) * tempo / 100);
}

uint16_t ZTQGetGlobalTempo() { return GlobalTempo; }

void ZTQAllVolOff() {
    for (int v = 0; v < FM_VOICES; ++v) FMSetVolume(uint8_t(v), 0);
}

void ZTQAllVolOn() {
    for (int i = 0; i < songChannels(); ++i)
        FMSetVolume(uint8_t(i), scaledVolume(pCurVol[size_t(i)]));
}

void ZTQAllNoteOff() {
    for (int v = 0; v < FM_VOICES; ++v) FMNoteOff(uint8_t(v));
    ZTQAllVolOff();
}

void ZTQTimerProc() {
    ++CurrentTick;
    while (EventDelay <= 0) {
        // The count is read before the events are played: when the song restarts, the restart
        // sets EventDelay itself and the returned delay counts from the value read here.
        int before = EventDelay;
        EventDelay = before + PlayLoop();
    }
    --EventDelay;
}

uint16_t GetCurrentTick() { return CurrentTick; }
