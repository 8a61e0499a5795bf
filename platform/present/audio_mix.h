// The mix of every sound device attached with pc::audio_attach, for a presenter's audio output.
#pragma once

#include <cstdint>

namespace pc {

// Fills `out` with `frames` stereo frames at `rate` Hz: silence, then each attached source's
// render() in turn. Safe to call from the audio thread while the main thread attaches and
// detaches sources: a source is never rendered after audio_detach() has returned. A source's
// render() must not attach or detach sources, and code must not hold a lock that render() takes
// while it calls audio_attach()/audio_detach().
void audio_mix(int16_t* out, int frames, int rate);

}  // namespace pc
