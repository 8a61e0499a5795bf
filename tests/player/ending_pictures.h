// The ending's pictures as a player sees them go by: each still picture once, in the order shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace autoplayer {

// The pictures the ending shows, one after the other, after the final boss.
constexpr size_t kEndingPictures = 12;

class EndingPictures {
public:
    // A look at the screen, at each wait of the states after a leg's play: counts the picture
    // shown while the ending runs.
    void look();
    const std::vector<uint64_t>& pictures() const { return pictures_; }

private:
    std::vector<uint64_t> pictures_;
    uint64_t before_ = 0;
    int held_ = 0;
};

}  // namespace autoplayer
