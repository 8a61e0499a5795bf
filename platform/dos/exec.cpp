// Program execution. The only program this system starts is its own setup program; it is
// started directly by path with an argument vector, never through a shell, so nothing in the
// environment or on PATH can change what runs. Outside DOS commands ("HCODE /E", "cls") have no
// counterpart here and their results were never used, so they are not run.
#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/pc.h"

extern char** environ;

namespace {

struct Sibling {
    const char* dos_name;
    const char* program;
};
constexpr Sibling kSiblings[] = {
    {"VZSETUP.EXE", "vzsetup"},
    {"VZSETUP", "vzsetup"},
};

// The directory the system's programs were installed in: beside the running executable, unless
// ZINDLE_PROGRAM_DIR says otherwise (tests run from their own directory).
std::string program_directory()
{
    if (const char* dir = std::getenv("ZINDLE_PROGRAM_DIR"); dir && *dir)
        return dir;
    std::vector<char> buf(4096);
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0)
        return ".";
    std::string self(buf.data(), static_cast<size_t>(n));
    size_t slash = self.rfind('/');
    return slash == std::string::npos ? "." : self.substr(0, slash);
}

}  // namespace

int pc_exec(const char* program, const char* const* argv)
{
    const char* sibling = nullptr;
    for (const Sibling& s : kSiblings)
        if (program && ::strcasecmp(program, s.dos_name) == 0)
            sibling = s.program;
    if (!sibling)
        return 0;

    std::string path = program_directory() + "/" + sibling;
    std::vector<char*> args;
    args.push_back(path.data());
    for (const char* const* a = argv; a && *a; ++a)
        args.push_back(const_cast<char*>(*a));
    args.push_back(nullptr);

    std::fflush(nullptr);
    pid_t pid;
    if (::posix_spawn(&pid, path.c_str(), nullptr, nullptr, args.data(), environ) != 0)
        return 127;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return 127;
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
