// Frames from frame block files (".fbk"): each file holds the exact bytes of
// one OFbkImageVectorData block as it lies in its region.
#ifndef VEDROLUX_SOURCES_FBKFILESOURCE_H
#define VEDROLUX_SOURCES_FBKFILESOURCE_H

#include <string>
#include <vector>

#include "rig/FrameSource.h"

namespace sources {

// Whether the file can be a frame: a regular, readable, non-empty file.
// False with "PATH: reason", the same reasons the sources give, so that a
// run can refuse a bad input before it touches anything.
bool CheckBlockFile(const std::string& path, std::string* error);

// Reads a frame block file: files::ReadFileBytes, and an empty file is refused
// as CheckBlockFile refuses it.
bool ReadBlockFile(const std::string& path, std::vector<uint8_t>* block, std::string* error);

class FbkFileSource : public rig::FrameSource {
  public:
    // The files in the order given, each once.
    explicit FbkFileSource(std::vector<std::string> paths) : paths_(std::move(paths)) {}
    bool Next(int64_t frameIndex, rig::SourceFrame* frame, std::string* error) override;
    bool Recorded() const override { return true; }
    int64_t Length() const override { return static_cast<int64_t>(paths_.size()); }

  private:
    std::vector<std::string> paths_;
};

}  // namespace sources

#endif
