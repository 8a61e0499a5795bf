// libFuzzer program over the graphics loaders. The first byte picks the loader, the rest is the
// entry. Build with clang (see tests/CMakeLists.txt, ZINDLE_FUZZ) and run, e.g.:
//   build-fuzz/tests/fuzz_graphics_loaders -max_total_time=60
#include <cstddef>
#include <cstdint>

#include "tests/engine/files/loader_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t* entry = data + 1;
    size_t length = size - 1;
    switch (data[0] % 7) {
    case 0:
        loader_targets::spriteSet(entry, length);
        break;
    case 1:
        loader_targets::frameSet(entry, length, 7);
        break;
    case 2:
        loader_targets::frameSet(entry, length, 5);
        break;
    case 3:
        loader_targets::picture(entry, length);
        break;
    case 4:
        loader_targets::tileMap(entry, length);
        break;
    case 5:
        loader_targets::tileSet(entry, length);
        break;
    default:
        loader_targets::zMap(entry, length);
        break;
    }
    return 0;
}
