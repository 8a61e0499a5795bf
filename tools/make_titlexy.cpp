// Writes "titlexy.dat", the order in which the title picture's pixels appear.
//
// Usage: make_titlexy <file>
#include <cstdio>

#include "tests/fixtures/archive_writer.h"
#include "tests/fixtures/title_order.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_titlexy <file>\n");
        return 2;
    }
    if (!fixtures::archive_save(argv[1], fixtures::title_order_file(fixtures::title_order()))) {
        std::fprintf(stderr, "make_titlexy: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
