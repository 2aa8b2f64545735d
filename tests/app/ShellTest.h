#pragma once

// The fixture of the shell's tests: a fresh home and clean kit (KitTest), a resource folder of
// the test's own with the shipped pictures and the configuration the build enciphered, and the
// shell's hooks back to their defaults.
#include "platform/kit/testing/KitTest.h"

#include <filesystem>

class LumoLocalConfig;

class ShellTest : public kit::testing::KitTest {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& resources() const { return resources_; }
    std::filesystem::path configs() const { return resources_ / "ConfigsPlus"; }
    // Replaces the configuration with a fresh copy of the build's.
    void restoreConfigs();
    // Makes the shell's local configuration one read from the test's resource folder.
    std::shared_ptr<LumoLocalConfig> installLocalConfig();
    void setScreenHeight(double height);

private:
    std::filesystem::path resources_;
};
