// The scenery of a play frame: the tile map at the camera position over the background picture,
// drawn into every pixel of the window (the buffer is never cleared between frames).
#pragma once

// The 320-pixel window of the background picture shown behind the map, set by the camera.
extern int _BackX, _BackY;

void setView1();

// Sprite n of the background-object bank, and the first part of background frame f, drawn
// into the background picture itself (the parallax layers are built this way).
void putBackSprite(int x, int y, int n);
void putBackSpriteFrame(int x, int y, int f);
