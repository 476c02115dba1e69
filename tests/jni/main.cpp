// One Java VM for the whole binary: HotSpot cannot be started twice in a process.
#include <gtest/gtest.h>

#include "Jvm.h"

namespace {

class JvmEnvironment final : public ::testing::Environment {
public:
    void SetUp() override { jvm::start(); }
    void TearDown() override { jvm::stop(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new JvmEnvironment);
    return RUN_ALL_TESTS();
}
