// Animation frame sets: a frame is a list of parts, each a sprite of one bank at an offset from
// the character's position. MFM sets carry two move bytes per frame, NFS sets do not.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
struct FRAMEHEADER {
    unsigned char parts;  // number of parts
    int first;            // index of the first part
    int8_t moveX;         // the frame's step for the animation code of its user
    int8_t moveY;
};
struct FRAMEINFO {
    unsigned char parts;
    int first;
};
struct FRAME {
    short sprite;
    short dx;
    short dy;
};
// Hero and enemy parts keep only the low bytes of the stored offsets.
struct FRAME2 {
    short sprite;
    int8_t dx;
    int8_t dy;
};
#pragma pack(pop)
static_assert(sizeof(FRAMEHEADER) == 7 && sizeof(FRAMEINFO) == 5 && sizeof(FRAME) == 6 && sizeof(FRAME2) == 4);

// The heroes' and portraits' sets live in start-up's fixed pools; the others are allocated by
// their loader and freed by their free function.
extern FRAMEHEADER* Player1FrameInfo;
extern FRAME2* Player1Frame;
extern FRAMEHEADER* Player2FrameInfo;
extern FRAME2* Player2Frame;
extern FRAMEINFO* SD1FrameInfo;
extern FRAME* SD1Frame;
extern FRAMEINFO* SD2FrameInfo;
extern FRAME* SD2Frame;
extern FRAMEHEADER *Enemy1FrameInfo, *Enemy2FrameInfo, *Enemy3FrameInfo, *Enemy4FrameInfo;
extern FRAMEHEADER *Enemy5FrameInfo, *Enemy6FrameInfo, *Enemy7FrameInfo, *Enemy8FrameInfo;
extern FRAME2 *Enemy1Frame, *Enemy2Frame, *Enemy3Frame, *Enemy4Frame;
extern FRAME2 *Enemy5Frame, *Enemy6Frame, *Enemy7Frame, *Enemy8Frame;
extern FRAMEHEADER* BossFrameInfo;
extern FRAME* BossFrame;
extern FRAMEHEADER* FontFrameInfo;
extern FRAME* FontFrame;
extern FRAMEHEADER* EventFrameInfo;
extern FRAME* EventFrame;
extern FRAMEINFO* BackFrameInfo;
extern FRAME* BackFrame;
extern FRAMEINFO* ItemFrameInfo;
extern FRAME* ItemFrame;
extern FRAMEINFO* TrashFrameInfo;
extern FRAME* TrashFrame;

void loadMFMFrames(int entry, FRAMEHEADER** info, FRAME** parts);
void loadMFMFrames2(int entry, FRAMEHEADER** info, FRAME2** parts);
void loadNFSFrames(int entry, FRAMEINFO** info, FRAME** parts);
// Into preallocated arrays of maxFrames frames and maxParts parts; an entry that does not fit
// is refused.
void loadMFMFramesPlayer(int entry, FRAMEHEADER* info, FRAME2* parts, int maxFrames, int maxParts);
void loadNFSFramesPlayer(int entry, FRAMEINFO* info, FRAME* parts, int maxFrames, int maxParts);

void freeEnemy1Frames();
void freeEnemy2Frames();
void freeEnemy3Frames();
void freeEnemy4Frames();
void freeEnemy5Frames();
void freeEnemy6Frames();
void freeEnemy7Frames();
void freeEnemy8Frames();
void freeBossFrames();
void freeBackFrames();
void freeItemFrames();
void freeFontFrames();
void freeEventFrames();
void freeTrashFrames();

// Number of frames of a loaded set (0 for a set no loader filled).
int frameCount(const void* info);

// Frame f at world (x, y); each part is culled against the view on its own, later parts are
// drawn over earlier ones. The Flip forms mirror the frame about column x.
void showPlayer1Frame(int x, int y, int f);
void showPlayer2Frame(int x, int y, int f);
void showSD1Frame(int x, int y, int f);
void showSD2Frame(int x, int y, int f);
void showEnemy1Frame(int x, int y, int f);
void showEnemy2Frame(int x, int y, int f);
void showEnemy3Frame(int x, int y, int f);
void showEnemy4Frame(int x, int y, int f);
void showEnemy5Frame(int x, int y, int f);
void showEnemy6Frame(int x, int y, int f);
void showEnemy7Frame(int x, int y, int f);
void showEnemy8Frame(int x, int y, int f);
void showBossFrame(int x, int y, int f);
void showBackFrame(int x, int y, int f);
void showTrashFrame(int x, int y, int f);
void showItemFrame(int x, int y, int f);
void showEventFrame(int x, int y, int f);

void showPlayer1FlipFrame(int x, int y, int f);
void showPlayer2FlipFrame(int x, int y, int f);
void showSD1FlipFrame(int x, int y, int f);
void showSD2FlipFrame(int x, int y, int f);
void showFlipEnemy1Frame(int x, int y, int f);
void showFlipEnemy2Frame(int x, int y, int f);
void showFlipEnemy3Frame(int x, int y, int f);
void showFlipEnemy4Frame(int x, int y, int f);
void showFlipEnemy5Frame(int x, int y, int f);
void showFlipEnemy6Frame(int x, int y, int f);
void showFlipEnemy7Frame(int x, int y, int f);
void showFlipEnemy8Frame(int x, int y, int f);
void showFlipBossFrame(int x, int y, int f);
void showFlipBackFrame(int x, int y, int f);
void showFlipTrashFrame(int x, int y, int f);
void showFlipItemFrame(int x, int y, int f);
void showFlipEventFrame(int x, int y, int f);

// Background-object frame as a mist over what is already drawn (colours F0h-FFh).
void showBackFrameMist(int x, int y, int f);
// Window coordinates, no culling.
void showFixedItemFrame(int x, int y, int f);
void showFixedFontFrame(int x, int y, int f);
// A background-object frame into a buffer of `stride` bytes per row and `height` rows.
void showBackFrameBuffer(unsigned char* buf, int stride, int x, int y, int f, int height);

// The first part of background frame f (nullptr if there is none): the parallax layers place
// single sprites through it.
const FRAME* firstBackFramePart(int f);
