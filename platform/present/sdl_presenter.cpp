#include "platform/present/sdl_presenter.h"

#include <cstdio>

namespace pc {
std::unique_ptr<Presenter> make_sdl_presenter()
{
    std::fprintf(stderr, "The SDL2 presenter is not built yet; set ZINDLE_PRESENTER=headless.\n");
    return nullptr;
}
}  // namespace pc
