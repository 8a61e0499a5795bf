// The start of every test program of the game: the hooks filled in as the game's start-up fills
// them, before any test runs.
#include <gtest/gtest.h>

#include "frontend/flow/stage_services.h"

int main(int argc, char** argv)
{
    installFrontEndServices();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
