// Frames from a list of inputs, in the order given and over again from the
// start when more frames are asked for: pictures (read and scaled once,
// yielded each time they come up, a still of its own each) and frame block
// files (read each time they come up and delivered as they are).
#ifndef VEDROLUX_SOURCES_PLAYLISTSOURCE_H
#define VEDROLUX_SOURCES_PLAYLISTSOURCE_H

#include <string>
#include <vector>

#include "pictures/Picture.h"
#include "rig/FrameSource.h"
#include "sources/FbkFileSource.h"

namespace sources {

class PlaylistSource : public rig::FrameSource {
  public:
    // A picture of twice the LAYER_H size of the frames it is to make.
    void AddPicture(pictures::RgbPicture picture);
    // A block file, read by `read` each time it comes up.
    void AddBlockFile(std::string path, BlockReader read = ReadBlockFile);

    bool Next(int64_t frameIndex, rig::SourceFrame* frame, std::string* error) override;
    // Block files only: a recording played over again.
    bool Recorded() const override;

  private:
    struct Entry {
        pictures::RgbPicture picture;
        std::string blockFile;  // empty for a picture
        BlockReader read;
    };
    std::vector<Entry> entries_;
};

}  // namespace sources

#endif
