#include "sound/wav_reader.h"

#include <cstring>
#include <new>

namespace {

bool readBytes(FILE* file, void* out, size_t size) { return std::fread(out, 1, size, file) == size; }

bool readU16(FILE* file, uint16_t& value)
{
    uint8_t b[2];
    if (!readBytes(file, b, 2))
        return false;
    value = static_cast<uint16_t>(b[0] | (b[1] << 8));
    return true;
}

bool readU32(FILE* file, uint32_t& value)
{
    uint8_t b[4];
    if (!readBytes(file, b, 4))
        return false;
    value = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
    return true;
}

// Bytes between the current position and the end of the file, or -1 when the file cannot seek.
long long bytesLeft(FILE* file)
{
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    const long end = std::ftell(file);
    if (end < 0 || std::fseek(file, here, SEEK_SET) != 0)
        return -1;
    return end - here;
}

// Allocates the record and its data and reads `length` bytes into it; null (nothing kept) when
// memory runs out or the file holds fewer bytes than that.
Sample* readData(FILE* file, uint32_t length, uint16_t rate)
{
    const long long left = bytesLeft(file);
    if (left < 0 || static_cast<unsigned long long>(left) < length)
        return nullptr;
    Sample* sample = new (std::nothrow) Sample{rate, length, nullptr};
    if (!sample)
        return nullptr;
    sample->data = new (std::nothrow) uint8_t[length ? length : 1];
    if (!sample->data) {
        delete sample;
        return nullptr;
    }
    if (!readBytes(file, sample->data, length)) {
        FreeSample(sample);
        return nullptr;
    }
    return sample;
}

}  // namespace

Sample* LoadWav(FILE* file)
{
    if (!file)
        return nullptr;
    char riff[4] = {}, wave[4] = {}, fmt[4] = {}, dataId[4] = {};
    uint32_t riffSize = 0, fmtSize = 0, rate = 0, byteRate = 0, dataSize = 0;
    uint16_t tag = 0, channels = 0, blockAlign = 0, bits = 0;

    if (!readBytes(file, riff, 4) || !readU32(file, riffSize) || !readBytes(file, wave, 4) ||
        !readBytes(file, fmt, 4) || !readU32(file, fmtSize))
        return nullptr;
    const long afterSize = std::ftell(file);
    if (afterSize < 0 || fmtSize < 16)
        return nullptr;
    if (!readU16(file, tag) || !readU16(file, channels) || !readU32(file, rate) ||
        !readU32(file, byteRate) || !readU16(file, blockAlign) || !readU16(file, bits))
        return nullptr;
    // A fmt chunk longer than 16 bytes (an extension field) is skipped by its declared size.
    const long long next = static_cast<long long>(afterSize) + fmtSize;
    const long here = std::ftell(file);
    const long long left = bytesLeft(file);
    if (here < 0 || left < 0 || next > here + left || std::fseek(file, static_cast<long>(next), SEEK_SET) != 0)
        return nullptr;
    if (!readBytes(file, dataId, 4) || !readU32(file, dataSize))
        return nullptr;

    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(wave, "WAVE", 4) != 0 ||
        std::memcmp(fmt, "fmt ", 4) != 0 || std::memcmp(dataId, "data", 4) != 0 || tag != 1 ||
        channels != 1 || bits != 8)
        return nullptr;
    // Only the low 16 bits of the rate are kept; a rate that leaves 0 there has no pitch.
    const uint16_t kept = static_cast<uint16_t>(rate);
    if (kept == 0)
        return nullptr;
    return readData(file, dataSize, kept);
}

Sample* LoadPcm(FILE* file, uint32_t length, uint16_t rate)
{
    if (!file || rate == 0)
        return nullptr;
    return readData(file, length, rate);
}

void FreeSample(Sample* sample)
{
    if (!sample)
        return;
    delete[] sample->data;
    delete sample;
}
