// The game's sound-effect layer over the sound library: every call does nothing while no sound
// card is configured (SoundFlag 0). Effects address samples through WavSlot, spread over a ring
// of mixer channels, and take volume and stereo position from their x position in the view.
#pragma once

// Sample numbers of the library by effect slot (-1: the sample did not load). Slots 0-8, 10-26
// and 29-42 are loaded at start-up; the others by stage loaders and screens.
extern int WavSlot[120];
// The ring channel used last: fire-and-forget effects take channels 4 to 15 in turn; 0 to 3 are
// addressed by their callers.
extern unsigned short Channel;

void SBUPDATE();
void SBPLAY();
void SBSTOP();
// Stops every channel but `keep`.
void SBSTOPEX(short keep);
void SBCHSTOP(short c);
void SBPAUSE();
void SBUNPAUSE();
short SBCHISPLAYING(unsigned char c);
// Pumps the mixer until channel `c` has played its sound. When the card takes no sound at all for
// half a second, says so on stderr and turns sound off (SoundFlag 0) instead of waiting for ever.
void waitSoundEnd(unsigned char c);

void playSound(int i);
void playChSound(int i, int c);
void playSoundDirect(short s);
void playChSoundDirect(short s, int c);
// Positioned effects: panned and faded by x relative to the view (y is not used); a non-zero
// flag plays the effect unpositioned instead.
void playSoundStereo(int i, int x, int y, int flag);
void playChSoundStereo(int i, int x, int y, int c, int flag);
void playSoundStereoOct(int i, int x, int y, int period, int flag);
void playChSoundStereoOct(int i, int x, int y, int c, int period, int flag);
