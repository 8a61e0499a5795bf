// SDL2's own sample mixing, exposed as a plain function so that code outside the platform layer
// (the mixer benchmark) can compare against it without including SDL.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc {

// Adds `samples` signed 16-bit samples of `source` into `destination` at `volume` (0-128),
// saturating: SDL_MixAudioFormat with AUDIO_S16SYS.
void audio_peer_mix_s16(int16_t* destination, const int16_t* source, size_t samples, int volume);

}  // namespace pc
