/*
 * Wraps the caller's buffer and a private copy of the sprite in two SDL surfaces, which the
 * constructor prepares once so that each blit is a single SDL call.
 */
#include "platform/present/sdl_blit_reference.h"

#include <SDL.h>

struct SdlBlitReference::Surfaces {
    SDL_Surface* sprite = nullptr;
    SDL_Surface* target = nullptr;
};

SdlBlitReference::SdlBlitReference(const uint8_t* pixels, int width, int height, uint8_t key, uint8_t* buffer,
                                   int stride, int rows)
    : surfaces_(std::make_unique<Surfaces>())
{
    Surfaces& s = *surfaces_;
    s.sprite = SDL_CreateRGBSurfaceWithFormat(0, width, height, 8, SDL_PIXELFORMAT_INDEX8);
    // This surface draws straight into `buffer` without copying it, so the buffer must outlive the
    // object.
    s.target = SDL_CreateRGBSurfaceWithFormatFrom(buffer, stride, rows, 8, stride, SDL_PIXELFORMAT_INDEX8);
    if (!s.sprite || !s.target)
        return;
    // Copied row by row, since SDL may pad its rows beyond `width`.
    for (int y = 0; y < height; ++y)
        SDL_memcpy(static_cast<uint8_t*>(s.sprite->pixels) + y * s.sprite->pitch, pixels + y * width,
                   static_cast<size_t>(width));
    // One palette on both sides makes the blit a plain index copy.
    SDL_SetSurfacePalette(s.target, s.sprite->format->palette);
    SDL_SetColorKey(s.sprite, SDL_TRUE, key);
    SDL_SetSurfaceRLE(s.sprite, 1);
}

SdlBlitReference::~SdlBlitReference()
{
    SDL_FreeSurface(surfaces_->sprite);
    SDL_FreeSurface(surfaces_->target);
}

bool SdlBlitReference::blit(int x, int y)
{
    if (!surfaces_->sprite || !surfaces_->target)
        return false;
    // SDL ignores the rectangle's size and clips at the target's edges.
    SDL_Rect at{x, y, 0, 0};
    return SDL_BlitSurface(surfaces_->sprite, nullptr, surfaces_->target, &at) == 0;
}
