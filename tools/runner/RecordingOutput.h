// --record as an output of the run: every delivered block written whole
// into the recording's directory as it is delivered. A frame that cannot
// be recorded is said at once and ends the run after the frame in hand.
#ifndef VEDROLUX_TOOLS_RUNNER_RECORDINGOUTPUT_H
#define VEDROLUX_TOOLS_RUNNER_RECORDINGOUTPUT_H

#include <functional>
#include <string>

#include "follow/RunRecording.h"
#include "tools/runner/RunOutput.h"

namespace runner {

class RecordingOutput : public RunOutput {
  public:
    // `say` puts a line of the runner's on standard error.
    explicit RecordingOutput(std::function<void(const std::string& line)> say)
        : say_(std::move(say)) {}
    // Makes the directory or takes an empty one; false with the recorder's
    // "PATH: reason".
    bool Open(const std::string& directory, std::string* error);
    void Frame(const DeliveredFrame& frame) override;
    bool EndsRun() const override { return failed_; }
    // False when a frame could not be recorded (said when it happened).
    bool Finished(const RunEnd& end, std::string* error) override;

  private:
    std::function<void(const std::string&)> say_;
    bool failed_ = false;
    std::string directory_;
    follow::RunRecording recorder_;
};

}  // namespace runner

#endif
