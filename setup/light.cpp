/*
 * Lifts the colours of the virtual screen under a mask, so that a glyph cell shines; the frame
 * follows the shared counter e_lightnum, and DestroyLight empties the frame table that
 * LightEffectShow reads.
 */
#include "setup/light.h"

#include <cstdlib>

#include "setup/video.h"

LIGHTOBJECT* m_pLightObj = nullptr;
int m_TotalObjects = 0;
int e_lightnum = 0;

void LightEffectShow(int x, int y)
{
    if (m_TotalObjects <= 0 || !m_pLightObj || !VirtualVideo)
        return;
    const LIGHTOBJECT& f = m_pLightObj[(e_lightnum / 4) % m_TotalObjects];
    // The mask is centred on the middle of the 14-pixel glyph cell.
    int left = x + 7 - f.hotx;
    int top = y + 7 - f.hoty;
    for (int row = 0; row < f.height; ++row) {
        int vy = top + row;
        if (vy < 0 || vy >= VIRTUAL_HEIGHT)
            continue;
        for (int col = 0; col < f.width; ++col) {
            int vx = left + col;
            if (vx < 0 || vx >= VIRTUAL_WIDTH)
                continue;
            uint8_t& c = VirtualVideo[vy * VIRTUAL_WIDTH + vx];
            int i = f.intensity[row * f.width + col];
            if (c >= LIGHT_LIMIT || i >= LIGHT_RAMP)
                continue;
            // The sum stays within its own ramp: colour 47 is shade 7 of ramp 2, so a mask value
            // of 5 gives 52, while 15 would pass the end and stops at 59.
            if (i + c % LIGHT_RAMP < LIGHT_RAMP)
                c = static_cast<uint8_t>(c + i);
            else
                c = static_cast<uint8_t>(c / LIGHT_RAMP * LIGHT_RAMP + LIGHT_RAMP - 1);
        }
    }
}

void DestroyLight()
{
    for (int i = 0; i < m_TotalObjects; ++i)
        std::free(m_pLightObj[i].intensity);
    std::free(m_pLightObj);
    m_pLightObj = nullptr;
    m_TotalObjects = 0;
}
