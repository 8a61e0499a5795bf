// Writes the pixel orders of the two dissolves: "titlexy.dat", the order in which the title
// picture's pixels appear, and, when a second file is named, "ockxy.dat", the order in which the
// final boss stage's still picture turns into the arena.
//
// Usage: make_titlexy <titlexy file> [<ockxy file>]
#include <cstdio>

#include "tests/fixtures/files/archive_writer.h"
#include "tests/fixtures/art/title_order.h"

namespace {

bool save(const char* path, const fixtures::TitleOrder& order)
{
    if (fixtures::archive_save(path, fixtures::title_order_file(order)))
        return true;
    std::fprintf(stderr, "make_titlexy: cannot write %s\n", path);
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: make_titlexy <titlexy file> [<ockxy file>]\n");
        return 2;
    }
    if (!save(argv[1], fixtures::title_order()))
        return 1;
    if (argc == 3 && !save(argv[2], fixtures::ock_order()))
        return 1;
    return 0;
}
