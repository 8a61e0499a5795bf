// DOS file names on a Linux file system.
//
// DOS matches names without regard to case and the game's data mixes cases ("zindle.cfg" beside
// "ZINDLE.DA1"), while users' copies of a disc may be in either case. Every component of a DOS
// name is therefore matched case-insensitively against the data directory (or, for the CD-ROM
// drive's letter, the disc directory). Names that would leave those directories are refused.
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <cerrno>
#include <vector>

#include "platform/machine.h"
#include "platform/pc.h"

namespace {

char cd_letter = 0;
std::string cd_directory;

std::string data_directory()
{
    const char* dir = std::getenv("ZINDLE_DATA");
    return dir && *dir ? dir : ".";
}

bool exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// The entry of `dir` whose name equals `name` without regard to case; an exact match wins.
bool find_entry(const std::string& dir, const std::string& name, std::string& found)
{
    if (exists(dir + "/" + name)) {
        found = name;
        return true;
    }
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return false;
    bool ok = false;
    while (dirent* e = ::readdir(d)) {
        if (::strcasecmp(e->d_name, name.c_str()) == 0) {
            found = e->d_name;
            ok = true;
            break;
        }
    }
    ::closedir(d);
    return ok;
}

// Splits "X:\DIR\NAME" into its drive letter (0 when none) and components.
bool split_dos_name(const char* dos_name, char& drive, std::vector<std::string>& parts)
{
    drive = 0;
    std::string name = dos_name ? dos_name : "";
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) {
        drive = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        name.erase(0, 2);
    }
    std::string part;
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '\\' || name[i] == '/') {
            if (part == "..")
                return false;
            if (!part.empty() && part != ".")
                parts.push_back(part);
            part.clear();
        } else {
            part += name[i];
        }
    }
    return !parts.empty();
}

}  // namespace

namespace pc {
void set_cd_drive(char letter, const char* directory)
{
    cd_letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    cd_directory = directory ? directory : "";
}
}  // namespace pc

std::string pc_host_path(const char* dos_name)
{
    char drive;
    std::vector<std::string> parts;
    if (!split_dos_name(dos_name, drive, parts))
        return {};
    std::string path;
    if (drive == 0)
        path = data_directory();
    else if (drive == cd_letter && !cd_directory.empty())
        path = cd_directory;
    else
        return {};
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string found;
        if (find_entry(path, parts[i], found))
            path += "/" + found;
        else if (i + 1 == parts.size())
            path += "/" + parts[i];   // a file about to be created keeps the case it was given
        else
            return {};
    }
    return path;
}

FILE* pc_fopen(const char* dos_name, const char* mode)
{
    std::string path = pc_host_path(dos_name);
    if (path.empty()) {
        errno = ENOENT;
        return nullptr;
    }
    FILE* file = std::fopen(path.c_str(), mode);
    // DOS opens no directory as a file; the host would, and its reads would then fail.
    struct stat st;
    if (file && ::fstat(::fileno(file), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::fclose(file);
        errno = EISDIR;
        return nullptr;
    }
    return file;
}

int pc_rename(const char* from_dos_name, const char* to_dos_name)
{
    std::string from = pc_host_path(from_dos_name);
    std::string to = pc_host_path(to_dos_name);
    if (from.empty() || to.empty())
        return -1;
    return std::rename(from.c_str(), to.c_str());
}

const char* pc_getenv(const char* name)
{
    return std::getenv(name);
}
