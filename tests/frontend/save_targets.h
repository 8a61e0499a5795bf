// The save reader as a fuzz target: any bytes end as a refused file or as a record the screens
// and the restore can use as it stands. Shared by the mutation test and the libFuzzer program.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <tuple>

#include "frontend/saves/save_files.h"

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
            if (code < 50 || code > 65)
                std::abort();
    }
    return true;
}

}  // namespace save_targets
