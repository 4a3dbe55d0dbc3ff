// The host's recording of a run (--record), not the recorder object: every
// delivered frame saved as DIR/frame-NNNNNN.fbk, the exact bytes of its
// region, NNNNNN its delivery count from 1. Played back with --input DIR,
// a recording gives the object the same frames again.
#ifndef VEDROLUX_FOLLOW_RUNRECORDING_H
#define VEDROLUX_FOLLOW_RUNRECORDING_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace follow {

// Six digits keep the names in delivery order.
const int64_t RECORDING_MAX_FRAMES = 999999;

class RunRecording {
  public:
    // Makes `directory` if it is missing. False with "DIR: reason" when it
    // cannot be made, is not a directory or already holds a recording (old
    // frames would be played back with the new ones).
    bool Open(const std::string& directory, std::string* error);
    // Writes the frame; the first failure is kept and later frames are not
    // written.
    void Record(int64_t delivery, const uint8_t* block, size_t size);
    // "PATH: reason" of the first failure; empty when all went well.
    const std::string& Error() const { return error_; }
    int64_t Written() const { return written_; }

    // frame-000001.fbk for the first frame delivered.
    static std::string FileName(int64_t delivery);

  private:
    std::string directory_;
    std::string error_;
    int64_t written_ = 0;
};

}  // namespace follow

#endif
