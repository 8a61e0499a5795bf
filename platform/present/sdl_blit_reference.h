// SDL2's colour-keyed, run-length-accelerated 8-bit blit, as a yardstick for the game's own
// sprite blitter (benchmarks only). No SDL type crosses this header.
#pragma once

#include <cstdint>
#include <memory>

class SdlBlitReference {
public:
    // An 8-bit sprite (width x height, row by row) whose pixels equal to `key` are transparent,
    // drawn onto an 8-bit buffer of `rows` rows of `stride` bytes.
    SdlBlitReference(const uint8_t* pixels, int width, int height, uint8_t key, uint8_t* buffer, int stride, int rows);
    ~SdlBlitReference();
    SdlBlitReference(const SdlBlitReference&) = delete;
    SdlBlitReference& operator=(const SdlBlitReference&) = delete;

    // Blits the sprite with its top-left at (x, y) of the buffer; false if SDL refused.
    bool blit(int x, int y);

private:
    struct Surfaces;
    std::unique_ptr<Surfaces> surfaces_;
};
