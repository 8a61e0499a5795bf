// The options screen: effects and music volume (heard at once), the frame rate and parallax
// scrolling of the next game, the joystick calibration and the save to "zindle.cfg".
#pragma once

char optionScreen();
// The way back after a calibration, which left the VESA mode: the mode, the title palette and the
// title background again.
char preOptionScreen();

// One step of a volume (0..192 in steps of 3) to the right or the left; a volume of 1 or 2
// cannot go lower.
unsigned short stepVolume(unsigned short volume, bool right);
// The drive's volume for a music volume; 192 reached by a step to the right is full volume.
unsigned char cdVolumeFor(unsigned short musicVolume, bool right);

// Keeps the setup program's card block, stereo and language from the file and writes the
// volumes, frame rate and parallax from memory.
void saveOptions();
