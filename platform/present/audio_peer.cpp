/*
 * Adds one run of signed 16-bit samples into another through SDL, turning the sample count into
 * SDL's byte length.
 */
#include "platform/present/audio_peer.h"

#include <SDL.h>

namespace pc {

void audio_peer_mix_s16(int16_t* destination, const int16_t* source, size_t samples, int volume)
{
    SDL_MixAudioFormat(reinterpret_cast<Uint8*>(destination), reinterpret_cast<const Uint8*>(source), AUDIO_S16SYS,
                       static_cast<Uint32>(samples * sizeof(int16_t)), volume);
}

}  // namespace pc
