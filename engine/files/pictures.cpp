/*
 * Turns PCX entries of FMerg1 into plain buffers of one byte per pixel. The loads all end in
 * decodePCX, which takes the size from the header through pcxSize and refuses a picture larger
 * than its buffer before writing to it. loadPCX sizes its buffer from that same header, while the
 * screen loaders use fixed sizes. _BackGround and BackGroundSize describe one allocation and must
 * change together.
 */
#include "engine/files/pictures.h"

#include <cstring>
#include <new>
#include <vector>

#include "engine/files/archives.h"
#include "engine/files/entry_reader.h"
#include "engine/system/fatal.h"
#include "engine/files/graphics_formats.h"
#include "platform/pc.h"

unsigned char* _BackGround = nullptr;
size_t BackGroundSize = 0;

namespace {

constexpr size_t ScreenPicture = 320 * 200;
constexpr size_t WarpPicture = 640 * 400;
constexpr int HeaderSize = 128;
constexpr const char* NoMemory = "\nNot Enough Memory!";

// Low byte first, then sign-extended: FFh FFh reads as -1.
int16_t headerWord(const unsigned char* data, int at) { return static_cast<int16_t>(data[at] | data[at + 1] << 8); }

std::vector<unsigned char> pictureEntry(int entry, long& pixels)
{
    std::vector<unsigned char> bytes = FMerg1.loadEntry(entry);
    long width = 0, height = 0;
    if (!pcxSize(bytes.data(), bytes.size(), width, height))
        fatalError("\n%s: Picture of entry %d is damaged!", FMerg1.name, entry);
    pixels = width * height;
    return bytes;
}

}  // namespace

bool pcxSize(const unsigned char* data, size_t size, long& width, long& height)
{
    if (size < HeaderSize)
        return false;
    // The window's edges are inclusive: left 0 and right 319 give 319 - 0 + 1 = 320 columns.
    width = static_cast<long>(headerWord(data, 8)) - headerWord(data, 4) + 1;
    height = static_cast<long>(headerWord(data, 10)) - headerWord(data, 6) + 1;
    return width > 0 && height > 0 && width <= MaxSpriteSide && height <= MaxSpriteSide;
}

bool decodePCX(const unsigned char* data, size_t size, unsigned char* out, size_t capacity)
{
    long width = 0, height = 0;
    if (!pcxSize(data, size, width, height))
        return false;
    size_t count = static_cast<size_t>(width * height);
    if (count > capacity)
        return false;
    size_t pos = HeaderSize;
    size_t i = 0;
    while (i < count && pos < size) {
        unsigned char b = data[pos++];
        // Two set top bits mark a run: C5h 07h writes five pixels of 07h. A pixel of C0h or above
        // therefore has to be stored as a run, even when it stands alone.
        if ((b & 0xC0) != 0xC0) {
            out[i++] = b;
            continue;
        }
        if (pos >= size)
            break;
        unsigned char value = data[pos++];
        // A last run may reach past the picture; only its pixels inside are kept.
        size_t n = b & 0x3F;
        if (n > count - i)
            n = count - i;
        std::memset(out + i, value, n);
        i += n;
    }
    // Data that ends early leaves black pixels, never stale memory.
    std::memset(out + i, 0, capacity - i);
    return true;
}

void loadPCXInto(int entry, unsigned char* out, size_t capacity)
{
    std::vector<unsigned char> bytes = FMerg1.loadEntry(entry);
    if (!decodePCX(bytes.data(), bytes.size(), out, capacity))
        fatalError("\n%s: Picture of entry %d does not fit!", FMerg1.name, entry);
}

void loadPCX(int entry)
{
    long pixels = 0;
    std::vector<unsigned char> bytes = pictureEntry(entry, pixels);
    // The old picture goes before the new buffer is allocated, so the two never take up memory
    // together.
    freeBackGround();
    _BackGround = newLoadedBytes(static_cast<size_t>(pixels), NoMemory);
    BackGroundSize = static_cast<size_t>(pixels);
    // The result can be ignored: pictureEntry has accepted this header and the buffer holds
    // exactly its pixel count.
    decodePCX(bytes.data(), bytes.size(), _BackGround, BackGroundSize);
}

void showLoadingScreenPCX(int entry)
{
    // Decoding goes to a side buffer, so video memory changes only once the whole picture is
    // ready.
    std::vector<unsigned char> picture(ScreenPicture);
    loadPCXInto(entry, picture.data(), picture.size());
    std::memcpy(pc_mem(PC_VIDEO, ScreenPicture), picture.data(), ScreenPicture);
}

void loadPCX2Buffer(int entry, unsigned char** out)
{
    unsigned char* picture = newLoadedBytes(ScreenPicture, NoMemory);
    loadPCXInto(entry, picture, ScreenPicture);
    *out = picture;
}

void loadWarpPCX(int entry, unsigned char** out)
{
    unsigned char* picture = newLoadedBytes(WarpPicture, NoMemory);
    loadPCXInto(entry, picture, WarpPicture);
    *out = picture;
}

unsigned char* LogoEnding = nullptr;

void setLogoEnding()
{
    if (LogoEnding)
        std::memcpy(pc_mem(PC_VIDEO, ScreenPicture), LogoEnding, ScreenPicture);
}

void freeBackGround()
{
    delete[] _BackGround;
    _BackGround = nullptr;
    BackGroundSize = 0;
}
