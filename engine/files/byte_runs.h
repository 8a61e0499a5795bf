// Short runs of bytes (run-length packets, sprite runs) written with a few wide stores. The stores
// may overlap one another but never leave the run's own span: pixels beside a run stay as they are.
// A run of 0 bytes writes nothing.
#pragma once

#include <cstdint>
#include <cstring>

namespace byteruns {

struct Block16 {
    uint64_t lo, hi;
};

// A run of n bytes, sizeof(Word) <= n <= 2 * sizeof(Word), is covered by its first and its last
// sizeof(Word) bytes.
template <typename Word>
inline void copyEnds(unsigned char* dst, const unsigned char* src, int n)
{
    Word a, b;
    std::memcpy(&a, src, sizeof a);
    std::memcpy(&b, src + n - sizeof b, sizeof b);
    std::memcpy(dst, &a, sizeof a);
    std::memcpy(dst + n - sizeof b, &b, sizeof b);
}

template <typename Word>
inline void fillEnds(unsigned char* dst, const Word& word, int n)
{
    std::memcpy(dst, &word, sizeof word);
    std::memcpy(dst + n - sizeof word, &word, sizeof word);
}

// dst[0..n) = src[0..n); the two do not overlap.
inline void copy(unsigned char* dst, const unsigned char* src, int n)
{
    if (n >= 16) {
        Block16 block;
        for (int i = 0; i < n - 16; i += 16) {
            std::memcpy(&block, src + i, 16);
            std::memcpy(dst + i, &block, 16);
        }
        std::memcpy(&block, src + n - 16, 16);
        std::memcpy(dst + n - 16, &block, 16);
    } else if (n >= 8) {
        copyEnds<uint64_t>(dst, src, n);
    } else if (n >= 4) {
        copyEnds<uint32_t>(dst, src, n);
    } else if (n > 0) {
        const unsigned char a = src[0], b = src[n / 2], c = src[n - 1];
        dst[0] = a;
        dst[n / 2] = b;
        dst[n - 1] = c;
    }
}

// dst[0..n) = value.
inline void fill(unsigned char* dst, unsigned char value, int n)
{
    const uint64_t word = 0x0101010101010101ull * value;
    if (n >= 16) {
        const Block16 block{word, word};
        for (int i = 0; i < n - 16; i += 16)
            std::memcpy(dst + i, &block, 16);
        std::memcpy(dst + n - 16, &block, 16);
    } else if (n >= 8) {
        fillEnds(dst, word, n);
    } else if (n >= 4) {
        fillEnds(dst, static_cast<uint32_t>(word), n);
    } else if (n > 0) {
        dst[0] = value;
        dst[n / 2] = value;
        dst[n - 1] = value;
    }
}

}  // namespace byteruns
