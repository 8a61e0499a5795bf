#include "tests/player/ending_pictures.h"

#include <algorithm>

#include "engine/system/run_settings.h"
#include "frontend/flow/logo_and_ending.h"
#include "platform/machine.h"
#include "platform/present/headless_presenter.h"

namespace autoplayer {

void EndingPictures::look()
{
    const pc::VideoFrame f = pc::video_frame();
    if (MainProcessPTR != showEnding || f.width != 640 || f.height != 480)
        return;
    // A picture counts once it has held still for a while: each frame of its fades differs from
    // the next, and the black at a fade's end lasts only a moment.
    constexpr int kHeld = 30;
    const uint64_t hash = pc::frame_hash(f);
    held_ = hash == before_ ? held_ + 1 : 0;
    before_ = hash;
    if (held_ == kHeld && std::find(pictures_.begin(), pictures_.end(), hash) == pictures_.end())
        pictures_.push_back(hash);
}

}  // namespace autoplayer
