// The save reader as a fuzz target: any bytes end as a refused file or as a record the screens
// and the restore can use as it stands. Shared by the mutation test and the libFuzzer program.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <tuple>

#include "frontend/saves/save_files.h"
#include "tests/fixtures/files/mutation.h"
#include "tests/fixtures/files/save_writer.h"

namespace save_targets {

inline bool saveFile(const uint8_t* data, size_t size)
{
    SAVEDATA record;
    if (!parseSaveData(data, size, record))
        return false;
    auto levelOk = [](int32_t level) { return level == 0 || (level >= 1 && level <= 5) || level == 97; };
    auto stageOk = [](int32_t level, int32_t stage) { return level == 0 || (stage >= 1 && stage <= 7 && stage != 5); };
    if (!levelOk(record.CPULevel) || !levelOk(record.FANLevel) || !stageOk(record.CPULevel, record.CPUStage) ||
        !stageOk(record.FANLevel, record.FANStage) || record.Name[3] != 0)
        std::abort();
    for (auto [count, codes, amounts] : {std::tuple{record.CPUKeyCount, &record.CPUKeyCodes, &record.CPUKeyAmounts},
                                         {record.FANKeyCount, &record.FANKeyCodes, &record.FANKeyAmounts}}) {
        if (count < 0 || count > MaxSavedKeyCount || codes->size() != static_cast<size_t>(count) ||
            amounts->size() != static_cast<size_t>(count))
            std::abort();
        for (int32_t code : *codes)
            if (code < 50 || code > 69)
                std::abort();
    }
    return true;
}

// A field of the record set to one value in the plain copy, the mirror and the check block
// alike, so that the file still agrees with itself and the reader goes on to decode the value.
// The values are those at the ends of the ranges and near the file's offsets.
inline void mutateAgreeing(fixtures::Bytes& file, fixtures::Mutator& m)
{
    static constexpr uint32_t kValues[] = {0u, 1u, 5u, 97u, 0x7Fu, 0x80u, 0xFFu, 0x7FFFFFFFu, 0x80000000u, 0x80000001u,
                                           0xFFFFFFFFu};
    static constexpr int32_t kOffsets[] = {SaveLevelOffset, SaveGemsOffset, SaveLivesOffset, SaveStageOffset};
    uint32_t value = kValues[m.pick(static_cast<int>(std::size(kValues)))];
    // Half the time measured from an offset, so decoded values land near the ends of the range.
    if (m.pick(2) == 0)
        value += static_cast<uint32_t>(kOffsets[m.pick(4)]);
    fixtures::save_set_field(file, m.pick(fixtures::kSaveCopiedFields), value);
}

}  // namespace save_targets
