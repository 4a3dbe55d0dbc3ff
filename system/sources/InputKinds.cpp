/*
 * Looks up input files and built-in scenes in one constant table and builds the help and refusal
 * texts by walking it. InputKindOf and SceneKind return pointers into that table, so callers do
 * not own or free them. A row with extensions describes files and has a null scene; a row with a
 * scene name has no extensions, and the loops tell the two apart by that. The texts follow row
 * order, so moving a row changes their wording.
 */
#include "sources/InputKinds.h"

#include <cctype>

#include "pictures/BmpReader.h"
#include "pictures/JpegReader.h"
#include "pictures/PngReader.h"
#include "pictures/PpmReader.h"

namespace sources {

const std::vector<InputKind>& InputKinds() {
    // Built on the first call, so a caller that runs during static initialisation finds it filled.
    // Rows that leave out the last field get inDirectories = true.
    static const std::vector<InputKind> kinds = {
        {"frame block files", {"fbk"}, ReadBlockFile, nullptr, nullptr, {}},
        {"pictures", {"png"}, nullptr, pictures::ReadPng, nullptr, {}},
        {"pictures", {"jpg", "jpeg"}, nullptr, pictures::ReadJpeg, nullptr, {}},
        {"pictures", {"ppm", "pgm", "pnm"}, nullptr, pictures::ReadPpm, nullptr, {}},
        {"pictures", {"bmp"}, nullptr, pictures::ReadBmp, nullptr, {}, false},
        {"scenes", {}, nullptr, nullptr, DEFAULT_SCENE,
         {"a pink ball rolling past a blue-green and an orange patch", DrawBallScene,
          BALL_ROLL_FRAMES, nullptr}},
        {"scenes", {}, nullptr, nullptr, DIM_WARM_SCENE,
         {"the same under dimmer, warmer light, with sensor noise", DrawBallScene,
          BALL_ROLL_FRAMES, DimWarmSceneLight}},
    };
    return kinds;
}

const InputKind* InputKindOf(const std::string& path) {
    // Whichever of dot and slash comes last decides, so a dot in a directory name is not taken for
    // an extension: "runs.png/take" stops at the slash and gives null.
    const size_t dot = path.find_last_of("./");
    if (dot == std::string::npos || path[dot] != '.') return nullptr;
    std::string extension;
    // tolower is undefined for negative values other than EOF, and a plain char above 127 may be
    // negative, hence the cast first.
    for (size_t i = dot + 1; i < path.size(); ++i)
        extension += static_cast<char>(std::tolower(static_cast<unsigned char>(path[i])));
    for (const InputKind& kind : InputKinds())
        for (const std::string& known : kind.extensions)
            if (known == extension) return &kind;
    return nullptr;
}

namespace {

std::string ExtensionList(bool inDirectories, bool picturesOnly) {
    std::vector<std::string> all;
    for (const InputKind& kind : InputKinds()) {
        if ((inDirectories && !kind.inDirectories) || (picturesOnly && kind.readPicture == nullptr))
            continue;
        for (const std::string& extension : kind.extensions) all.push_back("." + extension);
    }
    std::string text;
    // The test for the first entry comes before the test for the last, so a list of one gets no
    // "or".
    for (size_t i = 0; i < all.size(); ++i)
        text += (i == 0 ? "" : i + 1 == all.size() ? " or " : ", ") + all[i];
    return text;
}

}  // namespace

std::string InputExtensions(bool inDirectories) { return ExtensionList(inDirectories, false); }

std::string PictureExtensions() { return ExtensionList(false, true); }

std::string InputKindsHelp() {
    // Rows of one kind of file are named together, in the table's order.
    const std::vector<InputKind>& kinds = InputKinds();
    std::string text;
    // No increment here: the inner loop moves i past a whole group of rows, and the scene branch
    // steps over its row itself.
    for (size_t i = 0; i < kinds.size();) {
        if (kinds[i].extensions.empty()) {
            ++i;
            continue;
        }
        const std::string what = kinds[i].what;
        // Taken from the first row of the group, so neighbouring rows with the same `what` must
        // all be blocks or all be pictures.
        const bool blocks = kinds[i].readBlock != nullptr;
        std::string extensions;
        for (; i < kinds.size() && what == kinds[i].what; ++i)
            for (const std::string& extension : kinds[i].extensions)
                extensions += (extensions.empty() ? "." : ", .") + extension;
        text += (text.empty() ? "" : ", ") + what + " (" + extensions + ") " +
                (blocks ? "as they are" : "made into frames");
    }
    return text;
}

// The null test has to come first, since comparing a std::string with a null pointer is undefined
// and file rows hold a null scene.
const InputKind* SceneKind(const std::string& name) {
    for (const InputKind& kind : InputKinds())
        if (kind.scene != nullptr && name == kind.scene) return &kind;
    return nullptr;
}

std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    for (const InputKind& kind : InputKinds())
        if (kind.scene != nullptr) names.push_back(kind.scene);
    return names;
}

bool IsScene(const std::string& name) { return SceneKind(name) != nullptr; }

std::string SceneNamesText() {
    std::string names;
    for (const std::string& name : SceneNames()) names += (names.empty() ? "" : ", ") + name;
    return names;
}

std::string SceneDescription(const std::string& name) {
    const InputKind* scene = SceneKind(name);
    return scene != nullptr ? scene->drawing.shows : "";
}

}  // namespace sources
