// Frames of another source detected afresh with a colour table of the
// host's choosing (vedrolux-host --color-table) in place of the one the
// object installed: a picture is made into a frame with it, and every
// block's LAYER_C and tag row frequencies are made again from its LAYER_M.
// A block that cannot be detected afresh (a hostile one) goes on as it
// came, and the refusal is told.
#ifndef VEDROLUX_SOURCES_COLORTABLESOURCE_H
#define VEDROLUX_SOURCES_COLORTABLESOURCE_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rig/FrameSource.h"
#include "rig/sensor/ColorTable.h"

namespace sources {

class ColorTableSource : public rig::FrameSource {
  public:
    ColorTableSource(std::unique_ptr<rig::FrameSource> source, rig::sensor::ColorTable table)
        : source_(std::move(source)), table_(std::move(table)) {}
    bool Next(int64_t frameIndex, rig::SourceFrame* frame, std::string* error) override;
    bool Recorded() const override { return source_->Recorded(); }
    int64_t Length() const override { return source_->Length(); }
    // Called with the frame's index and the reason for each frame delivered
    // as it came.
    void SetRefusalObserver(std::function<void(int64_t, const std::string&)> observer) {
        refusalObserver_ = std::move(observer);
    }

  private:
    std::unique_ptr<rig::FrameSource> source_;
    rig::sensor::ColorTable table_;
    std::function<void(int64_t, const std::string&)> refusalObserver_;
};

}  // namespace sources

#endif
