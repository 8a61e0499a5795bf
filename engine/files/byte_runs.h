// Short runs of bytes (run-length packets, sprite runs), plain or mirrored, written with a few wide
// stores. The stores may overlap one another but never leave the run's own span: pixels beside a
// run stay as they are. A run of 0 bytes writes nothing.
#pragma once

#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Eight bytes from src, reversed, ending at dst: dst[-k] = src[k] for k in [0, 8).
inline void reverse8(unsigned char* dst, const unsigned char* src)
{
    uint64_t v;
    std::memcpy(&v, src, 8);
    v = __builtin_bswap64(v);
    std::memcpy(dst - 7, &v, 8);
}

// Sixteen bytes from src, reversed, ending at dst.
inline void reverse16(unsigned char* dst, const unsigned char* src)
{
#if defined(__SSE2__)
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    v = _mm_shuffle_epi32(v, 0x1B);                                  // the four 32-bit lanes reversed
    v = _mm_shufflelo_epi16(v, 0xB1);                                // then the 16-bit halves of each
    v = _mm_shufflehi_epi16(v, 0xB1);
    v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));    // then the bytes of each half
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst - 15), v);
#else
    reverse8(dst, src);
    reverse8(dst - 8, src + 8);
#endif
}

// The mirrored copy, leftwards from dst: dst[-k] = src[k] for k in [0, n).
inline void copyMirrored(unsigned char* dst, const unsigned char* src, int n)
{
    if (n >= 16) {
        for (int i = 0; i < n - 16; i += 16)
            reverse16(dst - i, src + i);
        reverse16(dst - (n - 16), src + n - 16);
    } else if (n >= 8) {
        reverse8(dst, src);
        reverse8(dst - (n - 8), src + n - 8);
    } else if (n >= 4) {
        uint32_t a, b;
        std::memcpy(&a, src, 4);
        std::memcpy(&b, src + n - 4, 4);
        a = __builtin_bswap32(a);
        b = __builtin_bswap32(b);
        std::memcpy(dst - 3, &a, 4);
        std::memcpy(dst - n + 1, &b, 4);
    } else if (n > 0) {
        const unsigned char a = src[0], b = src[n / 2], c = src[n - 1];
        dst[0] = a;
        dst[-(n / 2)] = b;
        dst[-(n - 1)] = c;
    }
}

}  // namespace byteruns
