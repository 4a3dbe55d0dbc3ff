// The one table of what a run films: a file is recognised by its extension
// in any case, the scenes are rows of their own, and the texts of
// refusals, --help and the scene names are made from the table's rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
        {"e.bmp", "pictures", false},
        {"f.PGM", "pictures", false},
        {"g.pnm", "pictures", false},
        {"h.gif", nullptr, false},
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
        EXPECT_EQ(kind->readBlock != nullptr, row.block);
        EXPECT_EQ(kind->scene, nullptr);
    }
}

TEST(InputKinds, RefusalsAndHelpNameEveryKind) {
    EXPECT_EQ(sources::InputExtensions(), ".fbk, .png, .jpg, .jpeg, .ppm, .pgm, .pnm or .bmp");
    // A directory's BMPs are the object's own files on a medium.
    EXPECT_EQ(sources::InputExtensions(true), ".fbk, .png, .jpg, .jpeg, .ppm, .pgm or .pnm");
    EXPECT_EQ(sources::PictureExtensions(), ".png, .jpg, .jpeg, .ppm, .pgm, .pnm or .bmp");
    EXPECT_EQ(sources::InputKindsHelp(),
              "frame block files (.fbk) as they are, pictures (.png, .jpg, .jpeg, .ppm, .pgm, "
              ".pnm, .bmp) made into frames");
}

TEST(InputKinds, TheScenesAreRowsWithANameAndADrawingAndNoFile) {
    EXPECT_EQ(sources::SceneNames(), (std::vector<std::string>{"ball", "ball-dim"}));
    EXPECT_EQ(sources::SceneNamesText(), "ball, ball-dim");
    EXPECT_EQ(sources::SceneNames().front(), sources::DEFAULT_SCENE);
    for (const std::string& name : sources::SceneNames()) {
        SCOPED_TRACE(name);
        const sources::InputKind* scene = sources::SceneKind(name);
        ASSERT_NE(scene, nullptr);
        EXPECT_TRUE(sources::IsScene(name));
        EXPECT_TRUE(scene->extensions.empty());
        EXPECT_EQ(scene->readBlock, nullptr);
        EXPECT_EQ(scene->readPicture, nullptr);
        EXPECT_NE(scene->drawing.draw, nullptr);
        EXPECT_EQ(sources::SceneDescription(name), scene->drawing.shows);
        // A scene is no kind of file, whatever its name.
        EXPECT_EQ(sources::InputKindOf("x." + name), nullptr);
    }
    EXPECT_EQ(sources::SceneDescription("ball-dim"),
              "the same under dimmer, warmer light, with sensor noise");
    for (const char* name : {"pictures", "frame block files", "scenes", "Ball", ""}) {
        EXPECT_EQ(sources::SceneKind(name), nullptr) << name;
        EXPECT_FALSE(sources::IsScene(name)) << name;
        EXPECT_EQ(sources::SceneDescription(name), "") << name;
    }
}

}  // namespace
