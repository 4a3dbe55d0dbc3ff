// Frames from frame block files (".fbk"): each file holds the exact bytes of
// one OFbkImageVectorData block as it lies in its region.
#ifndef VEDROLUX_SOURCES_FBKFILESOURCE_H
#define VEDROLUX_SOURCES_FBKFILESOURCE_H

#include <string>
#include <vector>

#include "files/FileBytes.h"
#include "rig/FrameSource.h"

namespace sources {

// Reads a file as a frame's block, into the frame's `block` or where its
// `room` gives memory, false with "PATH: reason".
using BlockReader = bool (*)(const std::string& path, rig::SourceFrame* frame,
                             std::string* error);

// No block file is larger than the largest block the camera makes
// (rig::sensor::FrameBlockBytes at 2048 x 2048): a larger one is refused
// by its size before any of it is read.
const files::FileBound& BlockFileBound();

// Whether the file can be a frame: a regular, readable, non-empty file no
// larger than BlockFileBound, not a picture by its first bytes. False with
// "PATH: reason", the same reasons the sources give, so that a run can
// refuse a bad input before it touches anything.
bool CheckBlockFile(const std::string& path, std::string* error);

// Reads a frame block file: files::ReadFileBytes within BlockFileBound, and
// an empty file is refused as CheckBlockFile refuses it.
bool ReadBlockFile(const std::string& path, std::vector<uint8_t>* block, std::string* error);
// The same into the frame: straight into the camera's memory for it where
// the frame offers some (files::ReadFileInto), otherwise into its block.
bool ReadBlockFile(const std::string& path, rig::SourceFrame* frame, std::string* error);

// A block file and how it is read.
struct BlockFile {
    std::string path;
    BlockReader read;
};

class FbkFileSource : public rig::FrameSource {
  public:
    // The files in the order given, each once, each read as its frame comes
    // up: by ReadBlockFile, or by the reader given with it.
    explicit FbkFileSource(const std::vector<std::string>& paths);
    explicit FbkFileSource(std::vector<BlockFile> files) : files_(std::move(files)) {}
    bool Next(int64_t frameIndex, rig::SourceFrame* frame, std::string* error) override;
    bool Recorded() const override { return true; }
    int64_t Length() const override { return static_cast<int64_t>(files_.size()); }

  private:
    std::vector<BlockFile> files_;
};

}  // namespace sources

#endif
