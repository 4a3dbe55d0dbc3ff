// Where an output's path leads: links followed, "." and ".." taken away,
// the parts that do not exist yet kept, a loop of links ended.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "tests/support/ScratchDir.h"
#include "tools/runner/OutputsApart.h"

namespace {

TEST(PathLeadsTo, FollowsLinksAndKeepsWhatIsNotThereYet) {
    testsupport::ScratchDir dir;
    char real[PATH_MAX];
    ASSERT_NE(realpath(dir.Path().c_str(), real), nullptr);
    const std::string base = real;
    ASSERT_EQ(mkdir((base + "/a").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((base + "/a/b").c_str(), 0755), 0);
    ASSERT_EQ(symlink("a/b", (base + "/rel").c_str()), 0);
    ASSERT_EQ(symlink((base + "/a").c_str(), (base + "/abs").c_str()), 0);
    ASSERT_EQ(symlink("../b/x", (base + "/a/b/up").c_str()), 0);
    ASSERT_EQ(symlink("loop2", (base + "/loop1").c_str()), 0);
    ASSERT_EQ(symlink("loop1", (base + "/loop2").c_str()), 0);
    // A target of one character, not there yet: only following the link
    // shows that two outputs named "one" and "x" are one file.
    ASSERT_EQ(symlink("x", (base + "/one").c_str()), 0);
    const struct {
        std::string path;
        std::string leads;
    } rows[] = {
        {base + "/a/b", base + "/a/b"},
        {base + "//a/./b/", base + "/a/b"},
        {base + "/a/b/../../a", base + "/a"},
        {base + "/rel/new.html", base + "/a/b/new.html"},
        {base + "/abs/b/none/deeper", base + "/a/b/none/deeper"},
        // ".." after a link climbs from where the link leads.
        {base + "/rel/..", base + "/a"},
        {base + "/a/b/up", base + "/a/b/x"},
        {base + "/none/../a", base + "/a"},
        {base + "/one", base + "/x"},
        {"/..", "/"},
    };
    for (const auto& row : rows) EXPECT_EQ(runner::PathLeadsTo(row.path), row.leads) << row.path;
    // A loop of links ends somewhere, whatever it is.
    EXPECT_FALSE(runner::PathLeadsTo(base + "/loop1").empty());
    // A relative path starts in the working directory.
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(base.c_str()), 0);
    EXPECT_EQ(runner::PathLeadsTo("rel/f"), base + "/a/b/f");
    EXPECT_EQ(runner::PathLeadsTo("."), base);
    ASSERT_EQ(chdir(cwd), 0);
}

}  // namespace
