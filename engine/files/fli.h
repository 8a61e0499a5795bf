// FLI animations (320x200, 256 colours): the developer logo, the intro and the ending.
#pragma once

#include <cstdint>
#include <cstdio>

struct FLI_PLAYINFO {
    unsigned short frames;
    unsigned short width;
    unsigned short height;
    unsigned short speed;
    int played;
};

constexpr int FLI_FRAME_BYTES = 64000;

extern FILE* FilePTR;
extern unsigned char* _FliData;
extern unsigned char* _FliPalet;

// Opens the animation and reads its header; a missing or foreign file ends the program.
void loadFLI(const char* name, FLI_PLAYINFO& info);
// Decodes the next frame into the 64000-byte buffer; 1 while frames remain, 0 after the last.
char playFLI(unsigned char* frame, FLI_PLAYINFO& info);

// Chunk decoders. Each is given its chunk's data and length and never reads or writes outside
// them, the frame buffer or the palette.
void chunk_COLOR(const unsigned char* data, long length);
void chunk_LC(unsigned char* frame, const unsigned char* data, long length);
void chunk_BLACK(unsigned char* frame);
void chunk_BRUN(unsigned char* frame, const unsigned char* data, long length);
void chunk_COPY(unsigned char* frame, const unsigned char* data, long length);
void chunk_256COLOR(char* data);

void bltFLIVGA(unsigned char* frame);
void bltFLIVGA2(unsigned char* frame);
void bltFLIVESA();

void playLogoFLI(const char* name);
void playVisualFLI(const char* name);
void playEndVisualFLI(const char* name);
