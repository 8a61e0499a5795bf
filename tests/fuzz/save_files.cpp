// libFuzzer program over the save reader. Build with clang (see tests/CMakeLists.txt, ZINDLE_FUZZ)
// and run, e.g.: build-fuzz/tests/fuzz_save_files -max_total_time=60
#include <cstddef>
#include <cstdint>

#include "tests/frontend/save_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    save_targets::saveFile(data, size);
    return 0;
}
