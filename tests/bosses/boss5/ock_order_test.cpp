#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/fixtures/art/title_order.h"

namespace {

// The build's pixel-order tool writes the dissolve order beside the data set: every pixel of the
// 320 x 200 picture once, scattered, and the same bytes on every build.
TEST(OckOrderFile, TheBuildWritesEveryPixelOnceInAFixedScatteredOrder)
{
    std::ifstream in(std::filesystem::path(ZINDLE_BUILD_DIR) / "data" / "ockxy.dat", std::ios::binary);
    ASSERT_TRUE(in);
    const fixtures::Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const fixtures::TitleOrder order = fixtures::ock_order();
    ASSERT_EQ(file, fixtures::title_order_file(order));
    ASSERT_EQ(file.size(), 256000u);
    std::vector<int> seen(fixtures::kOckPixels, 0);
    int inRowOrder = 0;
    for (int i = 0; i < fixtures::kOckPixels; ++i) {
        const int x = order.x[static_cast<size_t>(i)], y = order.y[static_cast<size_t>(i)];
        ASSERT_TRUE(x >= 0 && x < fixtures::kOckWidth && y >= 0 && y < fixtures::kOckHeight) << i;
        const int at = y * fixtures::kOckWidth + x;
        ++seen[static_cast<size_t>(at)];
        inRowOrder += at == i;
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), fixtures::kOckPixels);
    EXPECT_LT(inRowOrder, 100) << "the order is scattered";
}

}  // namespace
