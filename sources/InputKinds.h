// The kinds of file a run films, one table: what each is, how it is
// recognised (its extensions) and how it becomes frames (a block file read
// as its frames come up, or a picture read, checked and scaled at once).
// The runner chooses its source by it, and its --help and refusals name
// the kinds from it.
#ifndef VEDROLUX_SOURCES_INPUTKINDS_H
#define VEDROLUX_SOURCES_INPUTKINDS_H

#include <string>
#include <vector>

#include "pictures/Picture.h"

namespace sources {

struct InputKind {
    // What its files are, in the plural: "frame block files", "pictures".
    const char* what;
    // Its extensions, lower case and without the dot, matched in any case.
    std::vector<std::string> extensions;
    // How its files are read: null for a frame block file, delivered as it
    // is; else the picture reader, false with "PATH: reason".
    bool (*readPicture)(const std::string& path, pictures::PictureSink* sink, std::string* error);
};

// Every kind, block files first.
const std::vector<InputKind>& InputKinds();

// The kind of the file by its extension; null for none of them.
const InputKind* InputKindOf(const std::string& path);

// Every extension with its dot, in the table's order, the last after "or":
// ".fbk, .png, .jpg, .jpeg or .ppm".
std::string InputExtensions();

// What --input films, for --help: "frame block files (.fbk) as they are,
// pictures (.png, .jpg, .jpeg, .ppm) made into frames".
std::string InputKindsHelp();

}  // namespace sources

#endif
