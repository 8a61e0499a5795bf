// The analogue stick on the game port: read by timing its one-shots, calibrated once at
// start-up, and turned into presses in KeyCode, on a player's bound keys or on the joystick
// codes 82h-87h that the joystick presets and the menus read.
#pragma once

// Last axis readings, 0..220 (twice the samples in which the axis one-shot still ran).
extern unsigned char _J0X, _J0Y;
// Buttons: down now, previous reading, and pressed since (set on a press, never cleared here).
extern unsigned char _J0AS, _J0BS, a00, b00, _J0AE, _J0BE;
extern unsigned char Joy0_minx, Joy0_maxx, Joy0_miny, Joy0_maxy;
extern char CalFlag;
// JoystickEnable (1 when a stick was found and calibrated) lives with the start-up settings.
extern char joyflag1, joyflag2;

int checkJoyStick();
void joyStick();
void Joystick_Calibrate();
void joystickControl1();
void joystickControl2();
void joystickControlMenu();
