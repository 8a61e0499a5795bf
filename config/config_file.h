// "zindle.cfg": the 34-byte record the setup program writes and the game reads at start-up (its
// options screen rewrites it), and the parser of the BLASTER environment variable that gives the
// setup program its first guess at the card's resources.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sound/sound.h"

constexpr const char* CONFIG_FILE_NAME = "zindle.cfg";
constexpr size_t CONFIG_FILE_SIZE = 34;

// The record in field order. Byte 0-21 are the card block exactly as it lies in memory; the rest
// are little-endian and packed (FrameCount sits unaligned at offset 29).
struct ZindleConfig {
    SBInitParam Card{};
    uint8_t ReverseStereo = 0;
    uint8_t Language = 0;
    int16_t SoundVolume = 0;
    int16_t MusicVolume = 0;
    uint8_t FrameRate = 0;
    int32_t FrameCount = 0;
    uint8_t MultiScroll = 0;
};

// The record as stored.
void encodeConfig(const ZindleConfig& config, uint8_t out[CONFIG_FILE_SIZE]);
// Reads the fields in order from `length` bytes: data that ends early changes only the bytes it
// holds (the low bytes of a field it ends inside); the rest keep their values. Returns the number
// of bytes used (CONFIG_FILE_SIZE for a whole record).
size_t decodeConfig(const uint8_t* data, size_t length, ZindleConfig& config);

// Reads the file (a DOS name) into `config` as decodeConfig does. Returns the number of bytes the
// file held, CONFIG_FILE_SIZE + 1 for any longer file, or -1 when it cannot be opened.
int readConfigFile(const char* dos_name, ZindleConfig& config);
// Writes the whole record through a temporary file and a rename, so that a failed write never
// leaves a truncated configuration behind. False when the file cannot be written.
bool writeConfigFile(const char* dos_name, const ZindleConfig& config);

// The setup program's first-run values: the card block zeroed with DMA 1, the card's port, IRQ
// and DMA from `blaster` (the BLASTER variable, may be null) or 220h/5/1 without it, effects
// volume 162, music 87, 60 Hz, parallax on, stereo reversed, English.
ZindleConfig defaultConfig(const char* blaster);

// The mixing the setup program's card test starts the card with, which the file it saves then
// carries: 44100 Hz, 16 channels, stereo, 100 sample slots.
void setTestedMixing(SBInitParam& card);

// Parses a BLASTER value: "A%X I%d D%d" from the first character (single spaces between the
// fields), stopping at the first mismatch so that later fields keep their values; when the port
// is still 0, again in lower case. Each number is stored at its field's width. The two spare byte
// pointers are not written by form 0, the only form the programs use (they pass null there).
void GetCardEnv(const char* text, uint16_t* port, uint8_t* irq, uint8_t* spare1, uint8_t* dma,
                uint8_t* spare2, int form);
