// libFuzzer program over the save reader. Build with clang (see tests/CMakeLists.txt, ZINDLE_FUZZ)
// and run, e.g.: build-fuzz/tests/fuzz_save_files -max_total_time=60
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "tests/frontend/save_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    save_targets::saveFile(data, size);
    return 0;
}

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

// Half the mutations change a field alike in every copy, which a blind mutation almost never
// does, so that the runs get past the copy checks to the decode.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed)
{
    fixtures::Mutator m(seed);
    if (m.pick(2) == 0)
        return LLVMFuzzerMutate(data, size, maxSize);
    fixtures::Bytes file(data, data + size);
    save_targets::mutateAgreeing(file, m);
    std::copy(file.begin(), file.end(), data);
    return size;
}
