// The one table of the kinds a run films: a file is recognised by its
// extension in any case, and the texts of refusals and --help are made from
// the table's rows.
#include <gtest/gtest.h>

#include <string>

#include "sources/InputKinds.h"

namespace {

TEST(InputKinds, AFileIsRecognisedByItsExtensionInAnyCase) {
    struct Row {
        const char* path;
        const char* what;  // null: none of the kinds
        bool block;
    };
    const Row rows[] = {
        {"rec/frame-000001.fbk", "frame block files", true},
        {"F0000001.FBK", "frame block files", true},
        {"a.png", "pictures", false},
        {"b.JPG", "pictures", false},
        {"c.jpeg", "pictures", false},
        {"d.ppm", "pictures", false},
        {"e.bmp", nullptr, false},
        {"noextension", nullptr, false},
        {"dir.png/file", nullptr, false},
        {".png", "pictures", false},
        {"trailing.", nullptr, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        const sources::InputKind* kind = sources::InputKindOf(row.path);
        if (row.what == nullptr) {
            EXPECT_EQ(kind, nullptr);
            continue;
        }
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(std::string(kind->what), row.what);
        EXPECT_EQ(kind->readPicture == nullptr, row.block);
    }
}

TEST(InputKinds, RefusalsAndHelpNameEveryKind) {
    EXPECT_EQ(sources::InputExtensions(), ".fbk, .png, .jpg, .jpeg or .ppm");
    EXPECT_EQ(sources::InputKindsHelp(),
              "frame block files (.fbk) as they are, pictures (.png, .jpg, .jpeg, .ppm) made into "
              "frames");
}

}  // namespace
