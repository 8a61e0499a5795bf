// The list of sound devices, shared by the main thread (attach, detach) and the audio thread
// (mixing). Plain storage with trivial destructors, so an audio callback that runs while the
// program exits never meets a destroyed list.
#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/machine.h"
#include "platform/present/audio_mix.h"

namespace pc {
namespace {

constexpr int kMaxSources = 16;

std::mutex g_sources_lock;
AudioSource* g_sources[kMaxSources];
int g_source_count = 0;

}  // namespace

void audio_attach(AudioSource* source)
{
    if (!source)
        return;
    std::lock_guard<std::mutex> hold(g_sources_lock);
    AudioSource** end = g_sources + g_source_count;
    if (std::find(g_sources, end, source) != end)
        return;
    if (g_source_count == kMaxSources)
        return;  // more sound devices than a PC has slots for; the extra one stays silent
    g_sources[g_source_count++] = source;
}

void audio_detach(AudioSource* source)
{
    std::lock_guard<std::mutex> hold(g_sources_lock);
    AudioSource** end = g_sources + g_source_count;
    AudioSource** found = std::find(g_sources, end, source);
    if (found == end)
        return;
    std::copy(found + 1, end, found);
    --g_source_count;
}

void audio_mix(int16_t* out, int frames, int rate)
{
    std::memset(out, 0, sizeof(int16_t) * 2 * static_cast<size_t>(frames));
    std::lock_guard<std::mutex> hold(g_sources_lock);
    for (int i = 0; i < g_source_count; ++i)
        g_sources[i]->render(out, frames, rate);
}

}  // namespace pc
