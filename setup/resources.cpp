/*
 * Turns entries of one resource file into the palette, background, glyph set and light object the
 * setup screens draw with. openResourceEntry follows the directory to an entry, readEntry copies
 * everything from there to the end of the file, and a parser or decoder takes what it needs from
 * that buffer. The two parsers share a bounds-checked reader and replace the global tables Sprite
 * and m_pLightObj, freeing the earlier ones first. A failure that reaches ErrorMsg must end there,
 * since the code after it uses the data unchecked.
 */
#include "setup/resources.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "platform/pc.h"
#include "setup/driver.h"
#include "setup/glyphs.h"
#include "setup/light.h"
#include "setup/video.h"

namespace {

uint32_t le32(const uint8_t* p)
{
    // The top byte is widened first, because shifting 80h or more by 24 would not fit a signed
    // int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The rest of an entry, from its offset to the end of the file. False when it cannot be read.
bool readEntry(const char* name, int entry, std::vector<uint8_t>& data)
{
    long size = 0;
    FILE* f = openResourceEntry(name, entry, &size);
    if (!f)
        return false;
    // An offset right at the end of the file gives size 0, an empty buffer, which still counts as
    // read.
    data.resize(static_cast<size_t>(size));
    bool ok = std::fread(data.data(), 1, data.size(), f) == data.size();
    std::fclose(f);
    return ok;
}

// Reads through an entry's bytes; every read is checked against what is there.
struct Reader {
    const std::vector<uint8_t>& data;
    size_t pos = 0;
    bool ok = true;

    const uint8_t* take(size_t n)
    {
        // pos never passes the size, so the subtraction cannot wrap, whereas pos + n could where
        // size_t has 32 bits. One failed read makes every later one fail too, so callers may test
        // ok once after several reads.
        if (!ok || n > data.size() - pos) {
            ok = false;
            return nullptr;
        }
        const uint8_t* p = data.data() + pos;
        pos += n;
        return p;
    }
    uint32_t u32()
    {
        const uint8_t* p = take(4);
        return p ? le32(p) : 0;
    }
    size_t left() const { return data.size() - pos; }
};

}  // namespace

FILE* openResourceEntry(const char* name, int entry, long* size)
{
    FILE* f = pc_fopen(name, "rb");
    if (!f && errno != ENOENT)
        ErrorMsg("%s cannot be read: %s!", name, std::strerror(errno));
    if (!f)
        return nullptr;
    uint8_t raw[4];
    long length = -1;
    if (std::fseek(f, 0, SEEK_END) == 0)
        length = std::ftell(f);
    // The directory starts after 4 bytes and has 8 bytes per entry, the offset first: entry 2 is
    // read at 4 + 16 = 20.
    if (length < 0 || std::fseek(f, 4 + 8 * entry, SEEK_SET) != 0 || std::fread(raw, 1, 4, f) != 4 ||
        le32(raw) > static_cast<uint32_t>(length) || std::fseek(f, static_cast<long>(le32(raw)), SEEK_SET) != 0) {
        std::fclose(f);
        return nullptr;
    }
    if (size)
        *size = length - static_cast<long>(le32(raw));
    return f;
}

void FPloadPal(const char* name, int entry)
{
    std::vector<uint8_t> data;
    if (!readEntry(name, entry, data) || data.size() < sizeof(Palette))
        ErrorMsg("Cannot open %s PALETTE file!", name);
    std::memcpy(Palette, data.data(), sizeof(Palette));
}

size_t decodePCX(const uint8_t* data, size_t length, int width, int height, uint8_t* picture)
{
    // A picture larger than the screen keeps only what fits; data that ends early leaves the
    // rest of the picture as it was.
    size_t total = static_cast<size_t>(width) * static_cast<size_t>(height);
    size_t pixel = 0, pos = 0;
    auto put = [&](uint8_t value) {
        // Positions follow the declared width, so clipping keeps the rows aligned: in a 640-wide
        // picture pixel 700 is column 60 of row 1, and pixel 400 is dropped.
        size_t col = pixel % static_cast<size_t>(width), row = pixel / static_cast<size_t>(width);
        if (col < SCREEN_WIDTH && row < SCREEN_HEIGHT)
            picture[row * SCREEN_WIDTH + col] = value;
        ++pixel;
    };
    while (pixel < total && pos < length) {
        uint8_t b = data[pos++];
        // Two set top bits mark a run with its length in the low six: C5h 20h writes 20h five
        // times. A colour of C0h or more therefore has to be stored as a run.
        if ((b & 0xC0) == 0xC0) {
            if (pos >= length)
                break;
            uint8_t value = data[pos++];
            for (int n = b & 0x3F; n > 0 && pixel < total; --n)
                put(value);
        } else {
            put(b);
        }
    }
    return pos;
}

void FPloadPCX(const char* name, int entry)
{
    std::vector<uint8_t> data;
    if (!readEntry(name, entry, data) || data.size() < 128)
        ErrorMsg("Cannot find PCX %s file.", name);
    // The header holds the last column and row, so 319 and 199 mean 320 x 200.
    int width = (data[8] | (data[9] << 8)) + 1;
    int height = (data[10] | (data[11] << 8)) + 1;
    decodePCX(data.data() + 128, data.size() - 128, width, height, BackGround);
}

bool parseGlyphSet(const std::vector<uint8_t>& data)
{
    Reader in{data};
    in.take(12);
    uint32_t count = in.u32();
    // Each glyph needs at least its two sizes and its length word.
    if (!in.ok || count > in.left() / 12)
        return false;
    freeSprite();
    Sprite = static_cast<SPRITEDATA*>(std::calloc(count ? count : 1, sizeof(SPRITEDATA)));
    if (!Sprite)
        ErrorMsg("\n Not Enough Memory ");
    MaxSpriteNum = static_cast<int>(count);
    for (uint32_t i = 0; i < count; ++i) {
        Sprite[i].width = static_cast<int32_t>(in.u32());
        Sprite[i].height = static_cast<int32_t>(in.u32());
    }
    for (uint32_t i = 0; i < count && in.ok; ++i) {
        uint32_t size = in.u32();
        const uint8_t* rows = in.take(size);
        if (!rows)
            break;
        // One byte for an empty glyph, as malloc(0) may return null and would look like lack of
        // memory.
        Sprite[i].data = static_cast<uint8_t*>(std::malloc(size ? size : 1));
        if (!Sprite[i].data)
            ErrorMsg("\nNot enough Memory for loading sprite data!");
        std::memcpy(Sprite[i].data, rows, size);
        Sprite[i].size = size;
    }
    // The table came zeroed from calloc, so freeing a half-read set passes null for the glyphs not
    // reached.
    if (!in.ok)
        freeSprite();
    return in.ok;
}

int FPloadSprite(const char* name, int entry)
{
    std::vector<uint8_t> data;
    if (!readEntry(name, entry, data) || !parseGlyphSet(data))
        ErrorMsg("Cannot find sprite %s file!\n", name);
    return 1;
}

void freeSprite()
{
    for (int i = 0; i < MaxSpriteNum; ++i)
        std::free(Sprite[i].data);
    std::free(Sprite);
    Sprite = nullptr;
    MaxSpriteNum = 0;
}

bool parseLightObject(const std::vector<uint8_t>& data)
{
    static const char kSignature[] = "Vorkane LgtObj V1.0";
    Reader in{data};
    const uint8_t* signature = in.take(32);
    // The comparison takes in the closing zero, 20 of the 32 bytes.
    if (!signature || std::memcmp(signature, kSignature, sizeof(kSignature)) != 0)
        return false;
    uint32_t count = in.u32();
    if (!in.ok || count > in.left() / 26)
        return false;
    DestroyLight();
    m_pLightObj = static_cast<LIGHTOBJECT*>(std::calloc(count ? count : 1, sizeof(LIGHTOBJECT)));
    if (!m_pLightObj)
        ErrorMsg("Light Object load error");
    m_TotalObjects = static_cast<int>(count);
    for (uint32_t i = 0; i < count; ++i) {
        // The count check above guarantees 26 bytes for each header, so take cannot return null
        // here.
        const uint8_t* h = in.take(26) + 20;
        LIGHTOBJECT& o = m_pLightObj[i];
        o.unused0 = h[0];
        o.unused1 = h[1];
        o.width = h[2];
        o.height = h[3];
        o.hotx = h[4];
        o.hoty = h[5];
    }
    // The masks follow all the headers, in the same order.
    for (uint32_t i = 0; i < count; ++i) {
        LIGHTOBJECT& o = m_pLightObj[i];
        size_t n = static_cast<size_t>(o.width) * o.height;
        const uint8_t* mask = in.take(n);
        if (!mask) {
            DestroyLight();
            return false;
        }
        o.intensity = static_cast<uint8_t*>(std::malloc(n ? n : 1));
        if (!o.intensity)
            ErrorMsg("Light Object load error");
        std::memcpy(o.intensity, mask, n);
    }
    return true;
}

int FPOpenLight(const char* name, int entry)
{
    std::vector<uint8_t> data;
    // An unreadable entry only returns 0, while a damaged one ends in ErrorMsg.
    if (!readEntry(name, entry, data))
        return 0;
    if (!parseLightObject(data))
        ErrorMsg("Invalid light object file.");
    return 1;
}
