#include "platform/foundation/loop/RunLoop.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // The thread that first asks for the main run loop is the main thread.
    foundation::RunLoop::main();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
