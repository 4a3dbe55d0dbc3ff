// What a run can film, one table: each kind of input file (what its files
// are, how they are recognised by their extensions, how one is read: a
// block delivered as it is, or a picture made into frames) and each
// built-in scene (its name, what it shows, its drawing). The runner's
// source is chosen by it (ChooseSource.h); the runner's --help, its
// refusals and the tools' scene lists and --scene name the kinds and the
// scenes from it.
#ifndef VEDROLUX_SOURCES_INPUTKINDS_H
#define VEDROLUX_SOURCES_INPUTKINDS_H

#include <cstdint>
#include <string>
#include <vector>

#include "pictures/Picture.h"
#include "sources/FbkFileSource.h"
#include "sources/Scene.h"

namespace sources {

// Reads a file as a picture into `sink`, false with "PATH: reason".
using PictureReader = bool (*)(const std::string& path, pictures::PictureSink* sink,
                               std::string* error);

struct InputKind {
    // What its inputs are, in the plural: "frame block files", "pictures",
    // "scenes".
    const char* what;
    // A kind of file: its extensions, lower case and without the dot,
    // matched in any case; none for a scene.
    std::vector<std::string> extensions;
    // How a file of it is read: a block, read as its frame comes up and
    // delivered as it is, or a picture, read, checked and scaled at once;
    // the other null, and both for a scene.
    BlockReader readBlock;
    PictureReader readPicture;
    // A built-in scene: its name, as --scene gives it, and its drawing;
    // null and none for a kind of file.
    const char* scene;
    SceneDrawing drawing;
    // Whether a directory given as an input stands for its files of this
    // kind. BMPs are taken only by name: a medium's directory holds the
    // object's own BMPs beside the recording made there.
    bool inDirectories = true;
};

// Every kind and scene: block files first, then pictures, then the scenes,
// the default first.
const std::vector<InputKind>& InputKinds();

// The kind of the file by its extension; null for none of them.
const InputKind* InputKindOf(const std::string& path);

// Every extension with its dot, in the table's order, the last after "or":
// ".fbk, .png, .jpg, .jpeg, .ppm, .pgm, .pnm or .bmp"; with
// `inDirectories`, only those a directory stands for.
std::string InputExtensions(bool inDirectories = false);

// The extensions of the pictures alone, the same way: ".png, .jpg, .jpeg,
// .ppm, .pgm, .pnm or .bmp".
std::string PictureExtensions();

// What --input films, for --help: "frame block files (.fbk) as they are,
// pictures (.png, .jpg, .jpeg, .ppm) made into frames".
std::string InputKindsHelp();

// The scene of that name; null for none.
const InputKind* SceneKind(const std::string& name);
// The names of the built-in scenes, in the table's order.
std::vector<std::string> SceneNames();
bool IsScene(const std::string& name);
// Their names as a list: "ball, ball-dim".
std::string SceneNamesText();
// One line of what the named scene shows; empty for an unknown name.
std::string SceneDescription(const std::string& name);

}  // namespace sources

#endif
