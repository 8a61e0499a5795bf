/*
 * Reads numbered entries out of merged data files. loadFile checks a file's directory, keeps its
 * offsets, sizes and name, and closes it; getFP opens it afresh for an entry and leaves the stream
 * in current until fileClose. Entry numbers are checked before the tables are used, so loadFile
 * has to run first.
 */
#include "engine/files/archives.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/files/open_failure.h"
#include "engine/system/fatal.h"
#include "platform/pc.h"

FileMerg FMerg1, FMerg2, FMerg3, FMerg4, FMerg5;

namespace {

constexpr uint16_t kMagic = 0x9707;
constexpr long kHeaderSize = 6;
constexpr long kRecordSize = 21;

bool readLE(FILE* file, int size, uint32_t& value)
{
    // Room for the largest value, so size may be at most 4. The low byte comes first: 07h 97h
    // reads as 9707h, and a short read leaves value untouched.
    uint8_t bytes[4];
    if (std::fread(bytes, 1, size, file) != static_cast<size_t>(size))
        return false;
    value = 0;
    for (int i = 0; i < size; ++i)
        value |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    return true;
}

// The archives' own words for a missing file.
constexpr const char* kNotFound = "\n%s File is Not Found!!";

}  // namespace

FileMerg::~FileMerg()
{
    if (current)
        std::fclose(current);
    delete[] offsets;
    delete[] sizes;
}

bool readArchiveDirectory(FILE* file, long length, ArchiveDirectory& out)
{
    out = {};
    uint32_t magic = 0, entries = 0;
    if (!readLE(file, 2, magic) || !readLE(file, 4, entries))
        return false;
    out.magicOk = magic == kMagic;

    // The directory must lie within the file and every entry within the file, or a reader would
    // be sent past its end.
    const int32_t n = static_cast<int32_t>(entries);
    // Dividing the room avoids an overflow in n * 21: a 48-byte file holds (48 - 6) / 21 = 2
    // records, so a count of 3 is refused. This stands before the resize, so a damaged count never
    // sizes the vectors.
    if (n < 0 || (length - kHeaderSize) / kRecordSize < n)
        return false;
    out.offsets.resize(static_cast<size_t>(n));
    out.sizes.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        uint32_t offset = 0, size = 0;
        // The name is read only to step over it; 4 + 4 + 13 bytes make up one record.
        char entryName[13];
        bool ok = readLE(file, 4, offset) && readLE(file, 4, size) &&
                  std::fread(entryName, 1, sizeof entryName, file) == sizeof entryName;
        out.offsets[i] = static_cast<int32_t>(offset);
        out.sizes[i] = static_cast<int32_t>(size);
        // Subtracting keeps offset + size from overflowing. An empty entry right at the file's end
        // passes.
        if (!ok || out.offsets[i] < 0 || out.sizes[i] < 0 || out.offsets[i] > length ||
            out.sizes[i] > length - out.offsets[i])
            return false;
    }
    return true;
}

void FileMerg::loadFile(const char* fileName)
{
    std::strncpy(name, fileName, sizeof name - 1);
    // strncpy writes no terminator when the name fills all 12 characters.
    name[sizeof name - 1] = 0;

    FILE* file = pc_fopen(fileName, "rb");
    if (!file)
        cannotOpen(fileName, kNotFound, "!!");
    std::fseek(file, 0, SEEK_END);
    const long length = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);

    ArchiveDirectory directory;
    const bool ok = readArchiveDirectory(file, length, directory);
    std::fclose(file);
    if (!ok)
        fatalError("\n%s is a damaged Data File!!", fileName);
    if (!directory.magicOk)
        std::printf("\nNot proper Data Files!");
    const int n = static_cast<int>(directory.offsets.size());
    delete[] offsets;
    delete[] sizes;
    offsets = new int[n];
    sizes = new int[n];
    count = n;
    std::copy(directory.offsets.begin(), directory.offsets.end(), offsets);
    std::copy(directory.sizes.begin(), directory.sizes.end(), sizes);
}

void FileMerg::checkEntry(int n) const
{
    if (n < 0 || n >= count)
        fatalError("\n%s has no entry %d!!", name, n);
}

FILE* FileMerg::getFP(int n)
{
    checkEntry(n);
    current = pc_fopen(name, "rb");
    if (!current)
        cannotOpen(name, kNotFound, "!!");
    std::fseek(current, offsets[n], SEEK_SET);
    return current;
}

void FileMerg::fileClose()
{
    if (current)
        std::fclose(current);
    // Nulled so that neither a second call nor the destructor closes the stream again.
    current = nullptr;
}

int FileMerg::getSize(int n)
{
    checkEntry(n);
    return sizes[n];
}

std::vector<unsigned char> FileMerg::loadEntry(int n)
{
    std::vector<unsigned char> data(getSize(n));
    FILE* file = getFP(n);
    size_t got = std::fread(data.data(), 1, data.size(), file);
    fileClose();
    if (got != data.size())
        fatalError("\n%s is a damaged Data File!!", name);
    return data;
}
