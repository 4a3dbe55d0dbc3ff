// The medium's mount point maps onto a host directory; other paths pass.
#include "host/Medium.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/ObjectOnHost.h"

namespace {

TEST(Medium, AFileUnderTheMountLandsInTheChosenDirectory) {
    testsupport::ScratchDir medium;
    host::SetMediumDirectory(medium.Path());
    std::string error;
    ASSERT_TRUE(host::PrepareMedium(&error)) << error;
    FILE* file = std::fopen("/MS/OPEN-R/MW/DATA/P/X", "w");
    ASSERT_NE(file, nullptr);
    std::fputs("medium", file);
    std::fclose(file);
    EXPECT_EQ(testsupport::ReadFile(medium.Path() + "/OPEN-R/MW/DATA/P/X"), "medium");
    EXPECT_EQ(std::remove("/MS/OPEN-R/MW/DATA/P/X"), 0);
    EXPECT_FALSE(testsupport::FileExists(medium.Path() + "/OPEN-R/MW/DATA/P/X"));
}

TEST(Medium, PathsOutsideTheMountAreUntouched) {
    testsupport::ScratchDir medium, other;
    host::SetMediumDirectory(medium.Path());
    EXPECT_EQ(host::MediumPath("/MSX/a"), "/MSX/a");
    EXPECT_EQ(host::MediumPath("MS/a"), "MS/a");
    std::string path = other.File("plain");
    FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_TRUE(testsupport::FileExists(path));
}

TEST(Medium, PreparingFailsPlainlyWhenTheDirectoryIsAFile) {
    testsupport::ScratchDir scratch;
    std::string blocker = scratch.File("MS");
    std::fclose(std::fopen(blocker.c_str(), "w"));
    host::SetMediumDirectory(blocker);
    std::string error;
    EXPECT_FALSE(host::PrepareMedium(&error));
    EXPECT_NE(error.find(blocker), std::string::npos) << error;
}

}  // namespace
