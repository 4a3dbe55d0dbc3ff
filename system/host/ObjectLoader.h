// Finding and opening an object's image: a module built for the host from
// the object's sources (see cmake/VedroluxObject.cmake), loaded at run time
// the way a robot's system loads an object's image, with static state of its
// own. The platform's symbols come from the program that loads it.
#ifndef VEDROLUX_HOST_OBJECTLOADER_H
#define VEDROLUX_HOST_OBJECTLOADER_H

#include <string>

#include "platform/EntryTable.h"
#include "platform/ObjectImage.h"

namespace host {

// The execution model the system runs.
extern const char* const EXECUTION_MODEL_COOP;

// The file of the object image `name` in `directory`: "<directory>/<name>.so".
std::string ObjectImagePath(const std::string& directory, const std::string& name);
// The directory of the running program, where the build puts the images.
std::string ProgramDirectory();

// Why the file at `path` is no module this program can load, in the
// object's terms and read from its ELF header: a file that is no module,
// one built for another CPU or byte order ("built for 32-bit MIPS
// big-endian; this runner is x86-64"), or one with no object image in it.
// Empty when it may be loaded.
std::string ModuleRefusal(const std::string& path);

// Why the system does not run an object of this image as the object `name`;
// empty when it does. `pairs` is what the object's table holds ahead of its
// terminator, -1 when it has not been counted yet. E.g. `object image:
// execution model "mMULTI", but the system runs "mCOOP" objects only`.
std::string ImageRefusal(const std::string& name, const ObjectImage& image, int pairs);

// Maps the image at `path` into the process, which runs its static
// initialisation, and finds its ObjectImage and EntryTable. False with one
// line in `error` ("object image PATH: why") when the file is no module
// for this program (ModuleRefusal), cannot be loaded or lacks either.
bool OpenObjectImage(const std::string& path, void** handle, const ObjectImage** image,
                     const EntryPair** table, std::string* error);
// Unmaps an image that was refused.
void CloseObjectImage(void* handle);

}  // namespace host

#endif
