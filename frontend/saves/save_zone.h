// The save zone: the screen a save card opens in a stage. It shows the five slots of the set the
// live heroes select, lets the player pick one, confirm an overwrite and type a name of up to
// three characters, writes the slot, and goes back into the stage at its entry point 2. It draws
// in mode 13h into its own frame and copies each finished frame to video memory.
#pragma once

#include <cstddef>
#include <cstdint>

extern unsigned char* SaveZoneScreenPTR;  // the decoded background, 320 x 200
extern unsigned char* VirtualSC;          // the frame being drawn, 320 x 200
extern int SaveCount;                     // frames since the zone opened; drives every animation

char loadSaveZone();
char initSaveZone();
char playSaveZone();
char deleteSaveZone();

// What the zone's loop keeps between frames.
struct SaveZoneMenu {
    int cursor = 1;       // 1 to 5 the slots, 6 EXIT
    bool leave = false;
    bool prompt = false;  // the overwrite question is open
    char entry = 0;       // the name entry is open; inside the prompt, the choice (1 YES)
    char name[4] = {};
    int length = 0;
};
// One frame of the zone: the keys of whatever is open, and the frame drawn into VirtualSC.
void saveZoneFrame(SaveZoneMenu& menu);

void displaySlots(int cursor);
void displaySlotX(int slot, char selected);
void drawString(int x, int y, unsigned char ignored, char highlighted, const char* text);
void putSaveSprite(int x, int y, int sprite);
void loadSaveZoneBack(unsigned char* buffer);
// The background entry's run-length pixels after its 128-byte header, into 64000 bytes: a run
// never passes the end of the buffer, the decoding stops where the entry does, and whatever the
// entry leaves unfilled is 0.
void decodeSaveZoneBack(const uint8_t* entry, size_t size, unsigned char* buffer);
void maskScreen();
void moveVRtoSC();
