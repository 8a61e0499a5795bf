// The light effect: a short animation of brightness masks that makes highlighted glyphs sparkle
// by lifting palette indices within their colour ramps.
#pragma once

#include <cstdint>

struct LIGHTOBJECT {
    uint8_t unused0;
    uint8_t unused1;
    uint8_t width;
    uint8_t height;
    uint8_t hotx;
    uint8_t hoty;
    uint8_t* intensity;   // width x height
};

extern LIGHTOBJECT* m_pLightObj;
extern int m_TotalObjects;
// Frames shown so far; the light moves on every fourth.
extern int e_lightnum;

// Colours 0-239 are twelve ramps of 20 shades, dark to bright; 240-255 are never lit.
constexpr int LIGHT_RAMP = 20;
constexpr int LIGHT_LIMIT = 240;

// Lights the glyph cell whose top-left corner is at virtual (x, y).
void LightEffectShow(int x, int y);
void DestroyLight();
