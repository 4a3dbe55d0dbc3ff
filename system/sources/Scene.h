// The built-in scenes: pictures drawn in code, the same for the same frame
// every time, made into frames like any picture. Each scene is a row of the
// table of inputs (sources/InputKinds.cpp), which names it, says what it
// shows and holds its drawing; the drawings are here.
//
// "ball": a pink ball rolling from left to right across a grey background
// with a blue-green patch above and an orange patch below its path; it
// enters again from the left every 10 frames. The three colours are those
// the object's colour detection table looks for (channel bits 1, 2 and 4).
//
// "ball-dim": the same ball and patches under dimmer, warmer light (red at
// 0.60, green at 0.45, blue at 0.22 of the ball scene's) with up to 6
// levels of sensor noise on every pixel: the object's table misses most of
// the ball. DrawSceneMask says where each part is, for learning a table.
#ifndef VEDROLUX_SOURCES_SCENE_H
#define VEDROLUX_SOURCES_SCENE_H

#include <memory>
#include <string>
#include <vector>

#include "pictures/Picture.h"
#include "rig/FrameSource.h"
#include "rig/sensor/ColorTable.h"
#include "rig/sensor/FrameSynthesis.h"

namespace sources {

// The scene the runner films when given no input.
extern const char* const DEFAULT_SCENE;

// The ball scene under dimmer, warmer light: "ball-dim".
extern const char* const DIM_WARM_SCENE;

// A scene's light on its drawing, afresh every frame; it may keep what it
// works out for a width from one frame to the next.
class SceneLight {
  public:
    virtual ~SceneLight() = default;
    // Lights `from` into `to`, which takes its size (it may be `from`
    // itself), for frame `frameIndex`.
    virtual void Light(int64_t frameIndex, const pictures::RgbPicture& from,
                       pictures::RgbPicture* to) = 0;
};

// How a scene is drawn, as its row of the table of inputs holds it.
struct SceneDrawing {
    // One line of what it shows, for --list-scenes.
    const char* shows;
    // Paints frame `frameIndex` into `picture`, already of its size and black.
    void (*draw)(int64_t frameIndex, pictures::RgbPicture* picture);
    // The drawing comes again every `cycle` frames: a source draws it once a
    // step, each step a still of its own where no light changes it; 0:
    // drawn afresh every frame.
    int64_t cycle;
    // Makes the light on the drawing; null: none.
    std::unique_ptr<SceneLight> (*light)();
};

// The ball scene's drawing, which comes again every BALL_ROLL_FRAMES, and
// the dim scene's light (DimWarmLight.h).
extern const int64_t BALL_ROLL_FRAMES;
void DrawBallScene(int64_t frameIndex, pictures::RgbPicture* picture);
std::unique_ptr<SceneLight> DimWarmSceneLight();

// Where the ball scene's parts lie in a picture of that size, in pixels.
struct SceneRect {
    double left, top, right, bottom;
};
struct BallSceneLayout {
    double ballX, ballY, ballRadius;
    SceneRect blueGreen;
    SceneRect orange;
};
BallSceneLayout BallLayout(int64_t frameIndex, int32_t width, int32_t height);
// Whether the pixel centre (x, y) lies on the ball; `d2` is its squared
// distance from the centre in radii.
bool InsideBall(const BallSceneLayout& layout, double x, double y, double* d2);

// Draws frame `frameIndex` of the named scene at width x height pixels.
// False for an unknown name.
bool DrawScene(const std::string& name, int64_t frameIndex, int32_t width, int32_t height,
               pictures::RgbPicture* picture);

// The parts of the ball scenes a mask can show, in this order: "ball",
// "blue-green", "orange".
std::vector<std::string> ScenePartNames();
// Draws the mask of a part of frame `frameIndex` of the named scene at
// width x height pixels: white where a pixel of that part is drawn (the ball
// in front of the patches), black everywhere else. False for an unknown
// scene or part.
bool DrawSceneMask(const std::string& name, const std::string& part, int64_t frameIndex,
                   int32_t width, int32_t height, pictures::RgbPicture* mask);

// The light of scene `name` on its drawing of `frameIndex`: none for the
// ball scene, the dim scene's gains and noise. DrawScene draws the scene and
// then lights it so.
void LightScene(const std::string& name, int64_t frameIndex, pictures::RgbPicture* picture);

// Frames of a built-in scene, without end: the pictures, which the camera
// makes into frames with the table installed in the sensor at the time.
class SceneSource : public rig::FrameSource {
  public:
    // `name` must be one of SceneNames().
    SceneSource(std::string name, rig::sensor::FrameSize size)
        : name_(std::move(name)), size_(size) {}
    // The picture of the frame; each step of an unlit scene's cycle a still.
    bool Next(int64_t frameIndex, rig::SourceFrame* frame, std::string* error) override;

  private:
    std::string name_;
    rig::sensor::FrameSize size_;
    // The picture of a frame that is not a still.
    pictures::RgbPicture picture_;
    // The drawing of each step of the cycle, drawn once.
    std::vector<pictures::RgbPicture> pictures_;
    // The scene's light, made at the first frame it lights, lighting the
    // drawing of the step into `picture_`.
    std::unique_ptr<SceneLight> light_;
};

}  // namespace sources

#endif
