// Reading an archive entry's bytes with every size and index checked against what is really
// there.
#pragma once

#include <cstddef>
#include <cstdint>

// A new array of `size` bytes for a loader; on failure the fatal path with `noMemory`.
unsigned char* newLoadedBytes(size_t size, const char* noMemory);

// Little-endian reads from an entry's bytes. A read past the end yields 0 and clears ok(), so a
// parser can read a whole record and test once.
class EntryReader {
public:
    EntryReader(const unsigned char* data, size_t size) : data_(data), size_(size) {}

    bool ok() const { return ok_; }
    size_t position() const { return pos_; }
    size_t remaining() const { return size_ - pos_; }

    uint8_t u8();
    int8_t i8() { return static_cast<int8_t>(u8()); }
    uint16_t u16();
    int16_t i16() { return static_cast<int16_t>(u16()); }
    int32_t i32();
    // n bytes in place, or nullptr (and not ok) when fewer remain.
    const unsigned char* bytes(size_t n);
    void skip(size_t n) { bytes(n); }

private:
    const unsigned char* data_;
    size_t size_;
    size_t pos_ = 0;
    bool ok_ = true;
};
