// Writes VZSETUP.DAT, the setup program's resource file: palette, background, light object,
// glyph set and test sample, all drawn and synthesised by the fixture kit.
#include <cstdio>

#include "tests/fixtures/art/vzsetup_data.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT...\n", argv[0]);
        return 2;
    }
    fixtures::Bytes data = fixtures::make_vzsetup_dat();
    for (int i = 1; i < argc; ++i) {
        if (!fixtures::write_bytes(argv[i], data)) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[i]);
            return 1;
        }
    }
    return 0;
}
