// DOS names on the host: case-insensitive lookup, the CD drive's letter, and running the
// system's own programs by argument vector.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/machine.h"
#include "platform/pc.h"

namespace fs = std::filesystem;

namespace {

// Exercises pc_fopen, pc_rename and pc_exec against real files on the host. Each of the two
// fixtures builds its own temporary directory, names it in an environment variable the platform
// layer reads, and takes both away after the test. File tests go through read(), which turns a
// failed open into an ordinary string. Program tests run a small shell script that leaves its
// arguments in a file beside itself, to be compared with what was passed.
class DosNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running side by side out of each other's files.
        root = fs::temp_directory_path() / ("zindle-dos-" + std::to_string(::getpid()));
        fs::create_directories(root / "data" / "Sub");
        fs::create_directories(root / "disc");
        write(root / "data" / "ZINDLE.DA1", "archive");
        write(root / "data" / "zindle.cfg", "cfg");
        write(root / "data" / "Sub" / "Inner.Dat", "inner");
        write(root / "disc" / "SCENE.ZIN", "scene");
        ::setenv("ZINDLE_DATA", (root / "data").c_str(), 1);
        // The disc directory lies beside data, not under it, so SCENE.ZIN should open only through
        // E:.
        pc::set_cd_drive('E', (root / "disc").c_str());
    }
    void TearDown() override
    {
        ::unsetenv("ZINDLE_DATA");
        pc::set_cd_drive(0, nullptr);
        fs::remove_all(root);
    }
    static void write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
    static std::string read(const char* dos_name)
    {
        FILE* f = pc_fopen(dos_name, "rb");
        if (!f)
            return "<none>";
        char buf[64] = {};
        // At most 63 bytes are read, far more than the fixture's texts need.
        size_t n = std::fread(buf, 1, sizeof buf - 1, f);
        std::fclose(f);
        return std::string(buf, n);
    }
    fs::path root;
};

TEST_F(DosNames, OpensNamesWhateverTheirCase)
{
    // The last rows must fail: MOXA.ZIN was not created, D: is not the drive set up, and
    // ..\disc\SCENE.ZIN names a real file, but one above the data directory.
    struct Case {
        const char* dos_name;
        const char* content;
    } cases[] = {
        {"ZINDLE.DA1", "archive"},  {"zindle.da1", "archive"},    {"ZINDLE.CFG", "cfg"},
        {"sub\\inner.dat", "inner"}, {"SUB/INNER.DAT", "inner"},  {"e:\\scene.zin", "scene"},
        {"E:\\SCENE.ZIN", "scene"},  {"MOXA.ZIN", "<none>"},      {"D:\\SCENE.ZIN", "<none>"},
        {"..\\disc\\SCENE.ZIN", "<none>"}, {"", "<none>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read(c.dos_name), c.content) << c.dos_name;
}

TEST_F(DosNames, WritingReplacesTheExistingFileAndRenameWorksAcrossCase)
{
    FILE* f = pc_fopen("ZINDLE.TMP", "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("new", f);
    std::fclose(f);
    EXPECT_TRUE(fs::exists(root / "data" / "ZINDLE.TMP"));

    // Both names differ in case from the files on disk: the source was created in upper case, the
    // target in lower case.
    ASSERT_EQ(pc_rename("zindle.tmp", "ZINDLE.CFG"), 0);
    EXPECT_EQ(read("zindle.cfg"), "new");
    EXPECT_FALSE(fs::exists(root / "data" / "ZINDLE.CFG")) << "the existing lower-case file is the one replaced";
    EXPECT_FALSE(fs::exists(root / "data" / "ZINDLE.TMP"));
}

class ProgramExecution : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("zindle-exec-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        ::setenv("ZINDLE_PROGRAM_DIR", dir.c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("ZINDLE_PROGRAM_DIR");
        fs::remove_all(dir);
    }
    // A stand-in setup program: exits with the status given as its first argument and records
    // its arguments, so that a shell-special argument can be seen arriving untouched.
    void install_setup()
    {
        // printf repeats its format for each argument, so "0" and "; touch pwned" are recorded as
        // "0|; touch pwned|".
        std::ofstream(dir / "vzsetup") << "#!/bin/sh\nprintf '%s|' \"$@\" > \"$(dirname \"$0\")/args\"\nexit \"$1\"\n";
        fs::permissions(dir / "vzsetup", fs::perms::owner_all);
    }
    std::string recorded_args() const
    {
        std::ifstream in(dir / "args");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path dir;
};

TEST_F(ProgramExecution, RunsTheSetupProgramByArgumentVectorAndReturnsItsStatus)
{
    install_setup();
    // The list ends with a null and leaves out the program's name: the script sees "0" as $1.
    const char* ok[] = {"0", "; touch pwned", nullptr};
    EXPECT_EQ(pc_exec("VZSETUP.EXE", ok), 0);
    EXPECT_EQ(recorded_args(), "0|; touch pwned|");
    EXPECT_FALSE(fs::exists(dir / "pwned"));

    const char* fail[] = {"3", nullptr};
    EXPECT_EQ(pc_exec("vzsetup.exe", fail), 3);
}

TEST_F(ProgramExecution, AMissingProgramIsAFailureAndOutsideCommandsAreNotRun)
{
    // install_setup() is not called here, so the directory is empty.
    EXPECT_NE(pc_exec("VZSETUP.EXE", nullptr), 0);
    const char* args[] = {"/E", nullptr};
    EXPECT_EQ(pc_exec("HCODE", args), 0);
    EXPECT_EQ(pc_exec("cls", nullptr), 0);
    EXPECT_TRUE(fs::is_empty(dir));
}

}  // namespace
