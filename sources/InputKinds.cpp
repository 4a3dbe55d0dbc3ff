/*
 * Keeps one table of input kinds and derives everything else from it: the lookup by extension and
 * both texts for the user. A row added to the table therefore shows up in all of them. Lookups
 * return pointers into the static table, which stay valid for the rest of the run.
 */
#include "sources/InputKinds.h"

#include <cctype>

#include "pictures/JpegReader.h"
#include "pictures/PngReader.h"
#include "pictures/PpmReader.h"

namespace sources {

const std::vector<InputKind>& InputKinds() {
    static const std::vector<InputKind> kinds = {
        {"frame block files", {"fbk"}, nullptr},
        {"pictures", {"png"}, pictures::ReadPng},
        {"pictures", {"jpg", "jpeg"}, pictures::ReadJpeg},
        {"pictures", {"ppm"}, pictures::ReadPpm},
    };
    return kinds;
}

const InputKind* InputKindOf(const std::string& path) {
    // Searching for the slash as well keeps a dot in a directory name from counting: "a.b/frame"
    // stops at the slash and has no kind.
    const size_t dot = path.find_last_of("./");
    if (dot == std::string::npos || path[dot] != '.') return nullptr;
    std::string extension;
    // The cast to unsigned char matters because tolower is undefined for negative values, which
    // bytes above 127 can be as plain char.
    for (size_t i = dot + 1; i < path.size(); ++i)
        extension += static_cast<char>(std::tolower(static_cast<unsigned char>(path[i])));
    for (const InputKind& kind : InputKinds())
        for (const std::string& known : kind.extensions)
            if (known == extension) return &kind;
    return nullptr;
}

std::string InputExtensions() {
    std::vector<std::string> all;
    for (const InputKind& kind : InputKinds())
        for (const std::string& extension : kind.extensions) all.push_back("." + extension);
    std::string text;
    for (size_t i = 0; i < all.size(); ++i)
        text += (i == 0 ? "" : i + 1 == all.size() ? " or " : ", ") + all[i];
    return text;
}

std::string InputKindsHelp() {
    // Rows of one kind of thing are named together, in the table's order.
    std::string text;
    // The inner loop does the advancing; its first test compares a row with itself, so each round
    // consumes at least one row.
    for (size_t i = 0; i < InputKinds().size();) {
        const std::string what = InputKinds()[i].what;
        const bool blocks = InputKinds()[i].readPicture == nullptr;
        std::string extensions;
        for (; i < InputKinds().size() && what == InputKinds()[i].what; ++i)
            for (const std::string& extension : InputKinds()[i].extensions)
                extensions += (extensions.empty() ? "." : ", .") + extension;
        text += (text.empty() ? "" : ", ") + what + " (" + extensions + ") " +
                (blocks ? "as they are" : "made into frames");
    }
    return text;
}

}  // namespace sources
