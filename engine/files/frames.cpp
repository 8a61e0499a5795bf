/*
 * Loads frame sets from archive entries and draws their frames as groups of sprites. An entry is
 * parsed into neutral records, checked, then stored as a pair of arrays: frames, each naming a run
 * of parts, and parts, each naming a sprite and its offset. Both loading paths record the pair in
 * loadedSets, and drawing, counting and freeing look it up there by the address of the info array.
 * A set must therefore be loaded through this code before it can be shown; an unrecorded one draws
 * nothing.
 */
#include "engine/files/frames.h"

#include <algorithm>
#include <new>
#include <vector>

#include "engine/files/archives.h"
#include "engine/files/entry_reader.h"
#include "engine/system/fatal.h"
#include "engine/files/graphics_formats.h"
#include "engine/video/screen.h"
#include "engine/files/sprites.h"

// The info and part pointers of a pair must change together, because drawing refuses a pair whose
// two addresses were not recorded as one set.
FRAMEHEADER* Player1FrameInfo = nullptr;
FRAME2* Player1Frame = nullptr;
FRAMEHEADER* Player2FrameInfo = nullptr;
FRAME2* Player2Frame = nullptr;
FRAMEINFO* SD1FrameInfo = nullptr;
FRAME* SD1Frame = nullptr;
FRAMEINFO* SD2FrameInfo = nullptr;
FRAME* SD2Frame = nullptr;
// These have no initializer but still start as null, since objects at namespace scope are
// zero-initialized; loadSet relies on that when it looks up the old pointer.
FRAMEHEADER *Enemy1FrameInfo, *Enemy2FrameInfo, *Enemy3FrameInfo, *Enemy4FrameInfo;
FRAMEHEADER *Enemy5FrameInfo, *Enemy6FrameInfo, *Enemy7FrameInfo, *Enemy8FrameInfo;
FRAME2 *Enemy1Frame, *Enemy2Frame, *Enemy3Frame, *Enemy4Frame;
FRAME2 *Enemy5Frame, *Enemy6Frame, *Enemy7Frame, *Enemy8Frame;
// Parts of type FRAME take the offsets as parsed, while FRAME2 parts keep only their low byte.
FRAMEHEADER* BossFrameInfo = nullptr;
FRAME* BossFrame = nullptr;
FRAMEHEADER* FontFrameInfo = nullptr;
FRAME* FontFrame = nullptr;
FRAMEHEADER* EventFrameInfo = nullptr;
FRAME* EventFrame = nullptr;
FRAMEINFO* BackFrameInfo = nullptr;
FRAME* BackFrame = nullptr;
FRAMEINFO* ItemFrameInfo = nullptr;
FRAME* ItemFrame = nullptr;
FRAMEINFO* TrashFrameInfo = nullptr;
FRAME* TrashFrame = nullptr;

namespace {

// Width of the view used to cull parts, counted from ViewX; the matching height is SCRHeight from
// ViewY.
constexpr int WindowWidth = 320;

// What each loaded set holds, so that a frame number or a pair of arrays that do not belong
// together is never followed out of its arrays.
struct LoadedSet {
    // The lookup key: at most one record per info address, which is why both loaders call
    // forgetSet before adding theirs.
    const void* info;
    // Compared with the part array passed for drawing, so an info array is not combined with
    // another set's parts.
    const void* parts;
    // Valid frame numbers run from 0 to frames - 1.
    int frames;
    bool owned;  // allocated by a loader, freed by a free function
};
std::vector<LoadedSet> loadedSets;

// The result points into loadedSets, so it must not be used after a record is added or removed.
// Null gives no match, as no set is recorded under a null address.
const LoadedSet* findSet(const void* info)
{
    for (const LoadedSet& s : loadedSets)
        if (s.info == info)
            return &s;
    return nullptr;
}

void forgetSet(const void* info)
{
    std::erase_if(loadedSets, [info](const LoadedSet& s) { return s.info == info; });
}

// Ends the program on a damaged entry, so callers go on only with records whose part ranges have
// been checked. The raw entry bytes are released on return; only the parsed copies remain.
void readFrames(int entry, int infoSize, std::vector<FrameRecord>& frames, std::vector<PartRecord>& parts)
{
    std::vector<unsigned char> bytes = FMerg3.loadEntry(entry);
    if (!parseFrameSet(bytes.data(), bytes.size(), infoSize, frames, parts))
        fatalError("\n%s: Frame data of entry %d is damaged!", FMerg3.name, entry);
}

void store(FRAMEHEADER& to, const FrameRecord& from) { to = {from.parts, from.first, from.moveX, from.moveY}; }
void store(FRAMEINFO& to, const FrameRecord& from) { to = {from.parts, from.first}; }
void store(FRAME& to, const PartRecord& from) { to = {from.sprite, from.dx, from.dy}; }
// FRAME2 holds offsets as signed bytes. An offset of -10 is 0xFFF6, its low byte 0xF6, which reads
// back as -10; only -128 to 127 keep their value, and 200 would become -56.
void store(FRAME2& to, const PartRecord& from)
{
    to = {from.sprite, static_cast<int8_t>(from.dx & 0xFF), static_cast<int8_t>(from.dy & 0xFF)};
}

// The struct's size in memory doubles as the size of a frame record in the file, so padding or an
// added field would change how entries are parsed.
template <class Info> constexpr int infoSize() { return sizeof(Info); }

// Releases a recorded set and nulls the caller's pointers, so a second call does nothing. A
// pointer that is null or not recorded is left as it is.
template <class Info, class Part>
void freeSet(Info*& info, Part*& parts)
{
    const LoadedSet* set = findSet(info);
    if (!info || !set)
        return;
    // Arrays filled by loadSetInto belong to the caller: their record and pointers are dropped,
    // but the memory is not deleted.
    if (set->owned) {
        delete[] info;
        delete[] parts;
    }
    // This erases the record that set points to, so owned has to be read before it.
    forgetSet(info);
    info = nullptr;
    parts = nullptr;
}

// Loads an entry into new arrays and replaces the set the two pointers held. The pointer types
// choose the record size and the store() overloads.
template <class Info, class Part>
void loadSet(int entry, Info** info, Part** parts)
{
    std::vector<FrameRecord> frames;
    std::vector<PartRecord> partRecords;
    readFrames(entry, infoSize<Info>(), frames, partRecords);
    // The old set goes only after the new entry has parsed, and before the new arrays are
    // allocated, so both sets never occupy memory together. A caller's pool is not deleted here.
    if (const LoadedSet* old = findSet(*info); old && old->owned)
        freeSet(*info, *parts);

    // An entry with no frames still gets a non-null array, so zero frames is not taken for a
    // failed allocation.
    Info* newInfo = new (std::nothrow) Info[frames.size()];
    if (!newInfo)
        fatalError("\nNot enough Memory for Load Frame Info.!");
    for (size_t i = 0; i < frames.size(); ++i)
        store(newInfo[i], frames[i]);
    Part* newParts = new (std::nothrow) Part[partRecords.size()];
    if (!newParts) {
        delete[] newInfo;
        fatalError("\nNot enough Memory for Load Frame Data!");
    }
    for (size_t i = 0; i < partRecords.size(); ++i)
        store(newParts[i], partRecords[i]);
    *info = newInfo;
    *parts = newParts;
    forgetSet(newInfo);  // a set freed behind our back may have left this address behind
    loadedSets.push_back({newInfo, newParts, static_cast<int>(frames.size()), true});
}

// Fills arrays the caller owns, with limits counted in records, not bytes. Nothing is written to
// them until both counts are known to fit.
template <class Info, class Part>
void loadSetInto(int entry, Info* info, Part* parts, int maxFrames, int maxParts)
{
    std::vector<FrameRecord> frames;
    std::vector<PartRecord> partRecords;
    readFrames(entry, infoSize<Info>(), frames, partRecords);
    // A negative limit is raised to 0 first; cast directly to size_t, -1 would become the largest
    // value and let any set through.
    if (!info || !parts || frames.size() > static_cast<size_t>(std::max(maxFrames, 0)) ||
        partRecords.size() > static_cast<size_t>(std::max(maxParts, 0)))
        fatalError("\nFrame entry %d does not fit its pool!", entry);
    for (size_t i = 0; i < frames.size(); ++i)
        store(info[i], frames[i]);
    for (size_t i = 0; i < partRecords.size(); ++i)
        store(parts[i], partRecords[i]);
    // Loading into the same pool again must replace its record, because findSet returns the first
    // match. After 80 frames and then 50, frames 50 to 79 are refused although their old data is
    // still in the array.
    forgetSet(info);
    loadedSets.push_back({info, parts, static_cast<int>(frames.size()), false});
}

// Selects the drawing routine and the placement: Flip mirrors the horizontal offset, Mist is
// placed and culled like Plain, and Fixed skips the view test.
enum class Form { Plain, Flip, Mist, Fixed };

// Draws the parts of frame f in stored order around the anchor x, y. An unknown set, mismatched
// arrays or a frame number out of range draws nothing.
template <class Info, class Part>
void drawFrame(const Info* info, const Part* parts, int bank, int x, int y, int f, Form form)
{
    const LoadedSet* set = findSet(info);
    if (!info || !set || set->parts != parts || f < 0 || f >= set->frames)
        return;
    const Info& frame = info[f];
    for (int i = 0; i < frame.parts; ++i) {
        // No check on the index is needed here, since parseFrameSet accepted the entry only if
        // first + parts stays within the part array.
        const Part& part = parts[frame.first + i];
        const SPRITEDATA* s = findSprite(bank, part.sprite);
        // A missing sprite drops just this part; the rest of the frame is still drawn.
        if (!s)
            continue;
        int py = y + part.dy;
        // The tests include the edges: a part 20 rows high is kept at ViewY - 20 and dropped at
        // ViewY - 21.
        bool rowsOnView = py + s->height >= ViewY && py <= ViewY + SCRHeight;
        if (form == Form::Fixed) {
            putFixedSprite(x + part.dx, py, static_cast<char>(bank), part.sprite);
        } else if (form == Form::Flip) {
            // In a flipped frame px is the part's right edge. With x 100, dx 10 and width 24, the
            // plain part spans 110 to 134 and the flipped one 66 to 90, mirrored about x.
            int px = x - part.dx;
            if (rowsOnView && px >= ViewX && px - s->width <= ViewX + WindowWidth)
                putFlipFrameSprite(px, py, bank, part.sprite);
        } else {
            int px = x + part.dx;
            if (!rowsOnView || px + s->width < ViewX || px > ViewX + WindowWidth)
                continue;
            if (form == Form::Mist)
                putFrameSpriteMist(px, py, bank, part.sprite);
            else
                putFrameSprite(px, py, bank, part.sprite);
        }
    }
}

// Sprite banks of the sets.
constexpr int HeroCPUBank = 0, HeroFANBank = 1, SD1Bank = 2, SD2Bank = 3, ItemBank = 4, FontBank = 5;
// The eight enemy sets take banks 6 to 13 by adding 0 to 7 to this, which ends just below
// BackBank.
constexpr int Enemy1Bank = 6, BackBank = 14, EventBank = 15, BossBank = 16, TrashBank = 18;

}  // namespace

// Parses a whole entry: the two counts at offsets 22 and 26, then the frame records from offset
// 30, then the part records. On false the vectors may be partly filled and must not be used.
bool parseFrameSet(const unsigned char* data, size_t size, int infoSize, std::vector<FrameRecord>& frames,
                   std::vector<PartRecord>& parts)
{
    frames.clear();
    parts.clear();
    EntryReader in(data, size);
    in.skip(22);
    int32_t f = in.i32();
    int32_t p = in.i32();
    // Checked before the vectors are sized, so a false count cannot cause a huge allocation. The
    // sum is taken in 64 bits so it cannot overflow: 2 frames of 7 bytes and 3 parts of 6 need 32
    // bytes.
    if (!in.ok() || f < 0 || p < 0 ||
        static_cast<uint64_t>(f) * infoSize + static_cast<uint64_t>(p) * 6 > in.remaining())
        return false;
    frames.resize(static_cast<size_t>(f));
    for (FrameRecord& r : frames) {
        r.parts = in.u8();
        r.first = in.i32();
        // Records of 7 bytes end with two signed move bytes; otherwise only the 5 bytes of parts
        // and first are read and the moves are 0.
        r.moveX = infoSize == 7 ? in.i8() : 0;
        r.moveY = infoSize == 7 ? in.i8() : 0;
        // Widened so that a large first cannot overflow the sum. With 10 parts in the entry, first
        // 8 and parts 2 passes, while parts 3 is rejected.
        if (r.first < 0 || static_cast<int64_t>(r.first) + r.parts > p)
            return false;
    }
    parts.resize(static_cast<size_t>(p));
    for (PartRecord& r : parts) {
        r.sprite = in.i16();
        r.dx = in.i16();
        r.dy = in.i16();
    }
    return in.ok();
}

void loadMFMFrames(int entry, FRAMEHEADER** info, FRAME** parts) { loadSet(entry, info, parts); }
void loadMFMFrames2(int entry, FRAMEHEADER** info, FRAME2** parts) { loadSet(entry, info, parts); }
void loadNFSFrames(int entry, FRAMEINFO** info, FRAME** parts) { loadSet(entry, info, parts); }

// The caller keeps ownership of both arrays and must keep them alive while the set is recorded, as
// drawing reads them directly.
void loadMFMFramesPlayer(int entry, FRAMEHEADER* info, FRAME2* parts, int maxFrames, int maxParts)
{
    loadSetInto(entry, info, parts, maxFrames, maxParts);
}

void loadNFSFramesPlayer(int entry, FRAMEINFO* info, FRAME* parts, int maxFrames, int maxParts)
{
    loadSetInto(entry, info, parts, maxFrames, maxParts);
}

void freeEnemy1Frames() { freeSet(Enemy1FrameInfo, Enemy1Frame); }
void freeEnemy2Frames() { freeSet(Enemy2FrameInfo, Enemy2Frame); }
void freeEnemy3Frames() { freeSet(Enemy3FrameInfo, Enemy3Frame); }
void freeEnemy4Frames() { freeSet(Enemy4FrameInfo, Enemy4Frame); }
void freeEnemy5Frames() { freeSet(Enemy5FrameInfo, Enemy5Frame); }
void freeEnemy6Frames() { freeSet(Enemy6FrameInfo, Enemy6Frame); }
void freeEnemy7Frames() { freeSet(Enemy7FrameInfo, Enemy7Frame); }
void freeEnemy8Frames() { freeSet(Enemy8FrameInfo, Enemy8Frame); }
void freeBossFrames() { freeSet(BossFrameInfo, BossFrame); }
void freeBackFrames() { freeSet(BackFrameInfo, BackFrame); }
void freeItemFrames() { freeSet(ItemFrameInfo, ItemFrame); }
void freeFontFrames() { freeSet(FontFrameInfo, FontFrame); }
void freeEventFrames() { freeSet(EventFrameInfo, EventFrame); }
void freeTrashFrames() { freeSet(TrashFrameInfo, TrashFrame); }

// Returns 0 for a set that is null, freed or never loaded.
int frameCount(const void* info)
{
    const LoadedSet* set = findSet(info);
    return set ? set->frames : 0;
}

// Each function below ties one set to its sprite bank; the part's sprite number is looked up in
// that bank, so the two must be kept matched.
void showPlayer1Frame(int x, int y, int f) { drawFrame(Player1FrameInfo, Player1Frame, HeroCPUBank, x, y, f, Form::Plain); }
void showPlayer2Frame(int x, int y, int f) { drawFrame(Player2FrameInfo, Player2Frame, HeroFANBank, x, y, f, Form::Plain); }
void showSD1Frame(int x, int y, int f) { drawFrame(SD1FrameInfo, SD1Frame, SD1Bank, x, y, f, Form::Plain); }
void showSD2Frame(int x, int y, int f) { drawFrame(SD2FrameInfo, SD2Frame, SD2Bank, x, y, f, Form::Plain); }
void showEnemy1Frame(int x, int y, int f) { drawFrame(Enemy1FrameInfo, Enemy1Frame, Enemy1Bank, x, y, f, Form::Plain); }
void showEnemy2Frame(int x, int y, int f) { drawFrame(Enemy2FrameInfo, Enemy2Frame, Enemy1Bank + 1, x, y, f, Form::Plain); }
void showEnemy3Frame(int x, int y, int f) { drawFrame(Enemy3FrameInfo, Enemy3Frame, Enemy1Bank + 2, x, y, f, Form::Plain); }
void showEnemy4Frame(int x, int y, int f) { drawFrame(Enemy4FrameInfo, Enemy4Frame, Enemy1Bank + 3, x, y, f, Form::Plain); }
void showEnemy5Frame(int x, int y, int f) { drawFrame(Enemy5FrameInfo, Enemy5Frame, Enemy1Bank + 4, x, y, f, Form::Plain); }
void showEnemy6Frame(int x, int y, int f) { drawFrame(Enemy6FrameInfo, Enemy6Frame, Enemy1Bank + 5, x, y, f, Form::Plain); }
void showEnemy7Frame(int x, int y, int f) { drawFrame(Enemy7FrameInfo, Enemy7Frame, Enemy1Bank + 6, x, y, f, Form::Plain); }
void showEnemy8Frame(int x, int y, int f) { drawFrame(Enemy8FrameInfo, Enemy8Frame, Enemy1Bank + 7, x, y, f, Form::Plain); }
void showBossFrame(int x, int y, int f) { drawFrame(BossFrameInfo, BossFrame, BossBank, x, y, f, Form::Plain); }
void showBackFrame(int x, int y, int f) { drawFrame(BackFrameInfo, BackFrame, BackBank, x, y, f, Form::Plain); }
void showTrashFrame(int x, int y, int f) { drawFrame(TrashFrameInfo, TrashFrame, TrashBank, x, y, f, Form::Plain); }
void showItemFrame(int x, int y, int f) { drawFrame(ItemFrameInfo, ItemFrame, ItemBank, x, y, f, Form::Plain); }
void showEventFrame(int x, int y, int f) { drawFrame(EventFrameInfo, EventFrame, EventBank, x, y, f, Form::Plain); }

// The flipped versions take the same anchor as the plain ones, so a figure can turn around without
// its x being adjusted.
void showPlayer1FlipFrame(int x, int y, int f) { drawFrame(Player1FrameInfo, Player1Frame, HeroCPUBank, x, y, f, Form::Flip); }
void showPlayer2FlipFrame(int x, int y, int f) { drawFrame(Player2FrameInfo, Player2Frame, HeroFANBank, x, y, f, Form::Flip); }
void showSD1FlipFrame(int x, int y, int f) { drawFrame(SD1FrameInfo, SD1Frame, SD1Bank, x, y, f, Form::Flip); }
void showSD2FlipFrame(int x, int y, int f) { drawFrame(SD2FrameInfo, SD2Frame, SD2Bank, x, y, f, Form::Flip); }
void showFlipEnemy1Frame(int x, int y, int f) { drawFrame(Enemy1FrameInfo, Enemy1Frame, Enemy1Bank, x, y, f, Form::Flip); }
void showFlipEnemy2Frame(int x, int y, int f) { drawFrame(Enemy2FrameInfo, Enemy2Frame, Enemy1Bank + 1, x, y, f, Form::Flip); }
void showFlipEnemy3Frame(int x, int y, int f) { drawFrame(Enemy3FrameInfo, Enemy3Frame, Enemy1Bank + 2, x, y, f, Form::Flip); }
void showFlipEnemy4Frame(int x, int y, int f) { drawFrame(Enemy4FrameInfo, Enemy4Frame, Enemy1Bank + 3, x, y, f, Form::Flip); }
void showFlipEnemy5Frame(int x, int y, int f) { drawFrame(Enemy5FrameInfo, Enemy5Frame, Enemy1Bank + 4, x, y, f, Form::Flip); }
void showFlipEnemy6Frame(int x, int y, int f) { drawFrame(Enemy6FrameInfo, Enemy6Frame, Enemy1Bank + 5, x, y, f, Form::Flip); }
void showFlipEnemy7Frame(int x, int y, int f) { drawFrame(Enemy7FrameInfo, Enemy7Frame, Enemy1Bank + 6, x, y, f, Form::Flip); }
void showFlipEnemy8Frame(int x, int y, int f) { drawFrame(Enemy8FrameInfo, Enemy8Frame, Enemy1Bank + 7, x, y, f, Form::Flip); }
void showFlipBossFrame(int x, int y, int f) { drawFrame(BossFrameInfo, BossFrame, BossBank, x, y, f, Form::Flip); }
void showFlipBackFrame(int x, int y, int f) { drawFrame(BackFrameInfo, BackFrame, BackBank, x, y, f, Form::Flip); }
void showFlipTrashFrame(int x, int y, int f) { drawFrame(TrashFrameInfo, TrashFrame, TrashBank, x, y, f, Form::Flip); }
void showFlipItemFrame(int x, int y, int f) { drawFrame(ItemFrameInfo, ItemFrame, ItemBank, x, y, f, Form::Flip); }
void showFlipEventFrame(int x, int y, int f) { drawFrame(EventFrameInfo, EventFrame, EventBank, x, y, f, Form::Flip); }

void showBackFrameMist(int x, int y, int f) { drawFrame(BackFrameInfo, BackFrame, BackBank, x, y, f, Form::Mist); }
// Positions of fixed frames are passed on without comparing them with ViewX or ViewY.
void showFixedItemFrame(int x, int y, int f) { drawFrame(ItemFrameInfo, ItemFrame, ItemBank, x, y, f, Form::Fixed); }
void showFixedFontFrame(int x, int y, int f) { drawFrame(FontFrameInfo, FontFrame, FontBank, x, y, f, Form::Fixed); }

// Makes the same set checks as drawFrame, but does no culling against the view, because the parts
// go to buf rather than to the view.
void showBackFrameBuffer(unsigned char* buf, int stride, int x, int y, int f, int height)
{
    const LoadedSet* set = findSet(BackFrameInfo);
    if (!BackFrameInfo || !set || set->parts != BackFrame || f < 0 || f >= set->frames)
        return;
    const FRAMEINFO& frame = BackFrameInfo[f];
    for (int i = 0; i < frame.parts; ++i) {
        const FRAME& part = BackFrame[frame.first + i];
        putSpriteBuffer(buf, stride, x + part.dx, y + part.dy, BackBank, part.sprite, height);
    }
}

// The pointer leads into BackFrame itself, so it is valid only until the background set is freed
// or loaded again.
const FRAME* firstBackFramePart(int f)
{
    const LoadedSet* set = findSet(BackFrameInfo);
    // A frame without parts may have first equal to the number of parts, which passes the parser
    // but lies one past the array, so it yields null.
    if (!BackFrameInfo || !set || set->parts != BackFrame || f < 0 || f >= set->frames ||
        BackFrameInfo[f].parts == 0)
        return nullptr;
    return &BackFrame[BackFrameInfo[f].first];
}
