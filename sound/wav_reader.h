// Reader of the one WAV form the programs play: uncompressed PCM, one channel, 8 bits.
#pragma once

#include <cstdint>
#include <cstdio>

// One loaded sample: unsigned 8-bit mono PCM, 128 = silence. Owns its data.
struct Sample {
    uint16_t rate;
    uint32_t length;
    uint8_t* data;
};

// Reads a RIFF WAVE sample from the file's current position (the file may be an archive with the
// WAV stored at any offset) and leaves the position after the data. Null, with nothing allocated,
// when the header is not the accepted form or the file ends before the declared data does.
Sample* LoadWav(FILE* file);
// Headerless unsigned 8-bit data of `length` bytes from the current position.
Sample* LoadPcm(FILE* file, uint32_t length, uint16_t rate);
void FreeSample(Sample* sample);
