/*
 * Bounds-checked little-endian reading: the typed reads all go through bytes(), which alone moves
 * the position, and after one failed read the later ones fail too.
 */
#include "engine/files/entry_reader.h"

#include <new>

#include "engine/system/fatal.h"

unsigned char* newLoadedBytes(size_t size, const char* noMemory)
{
    unsigned char* p = new (std::nothrow) unsigned char[size];
    if (!p)
        fatalError("%s", noMemory);
    return p;
}

uint8_t EntryReader::u8()
{
    const unsigned char* p = bytes(1);
    return p ? p[0] : 0;
}

uint16_t EntryReader::u16()
{
    const unsigned char* p = bytes(2);
    return p ? static_cast<uint16_t>(p[0] | p[1] << 8) : 0;
}

int32_t EntryReader::i32()
{
    const unsigned char* p = bytes(4);
    if (!p)
        return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

const unsigned char* EntryReader::bytes(size_t n)
{
    // pos_ never passes size_, so this subtraction cannot wrap as pos_ + n could. With 3 bytes
    // left, i32() fails and remaining() drops to 0.
    if (!ok_ || n > size_ - pos_) {
        ok_ = false;
        pos_ = size_;
        return nullptr;
    }
    const unsigned char* p = data_ + pos_;
    pos_ += n;
    return p;
}
