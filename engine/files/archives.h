// The game's five merged data archives: a directory of (offset, size, name) records followed by
// the entries' bytes. Entries are addressed by number.
#pragma once

#include <cstdio>
#include <vector>

class FileMerg {
public:
    FileMerg() = default;
    ~FileMerg();
    FileMerg(const FileMerg&) = delete;
    FileMerg& operator=(const FileMerg&) = delete;

    // Reads the archive's directory. A missing file or a directory that does not fit the file is
    // fatal; a wrong magic number is only reported.
    void loadFile(const char* fileName);
    // Opens the archive again, positioned at entry n. One entry is open at a time; the caller
    // reads it and calls fileClose.
    FILE* getFP(int n);
    void fileClose();
    int getSize(int n);

    // The whole of entry n, read without running into the next entry.
    std::vector<unsigned char> loadEntry(int n);

    int count = 0;
    FILE* current = nullptr;
    int* offsets = nullptr;
    int* sizes = nullptr;
    char name[13] = {};

private:
    void checkEntry(int n) const;
};

extern FileMerg FMerg1, FMerg2, FMerg3, FMerg4, FMerg5;

// An archive's directory as read from its file, before anything trusts it.
struct ArchiveDirectory {
    bool magicOk = false;
    std::vector<int> offsets, sizes;
};
// Reads the directory from the start of `file`, `length` bytes long; false when it does not fit
// the file (then `out` is not to be used).
bool readArchiveDirectory(FILE* file, long length, ArchiveDirectory& out);
