#include "sources/Scene.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "rig/sensor/ColorTable.h"
#include "sources/DimWarmLight.h"
#include "sources/InputKinds.h"

namespace sources {

const char* const DEFAULT_SCENE = "ball";
const char* const DIM_WARM_SCENE = "ball-dim";
const int64_t BALL_ROLL_FRAMES = 10;

namespace {

// Colours by luminance and colour difference, well inside the ranges the
// object's table accepts: ball Cr 150..230 with Cb 120..190, blue-green
// Cr 20..90 with Cb 85..255, orange Cr 150..230 with Cb 20..90. Their
// luminance ranges keep R, G and B inside 0..255, so nothing is clipped.
const double BALL_CR = 190, BALL_CB = 150, BALL_Y_CENTRE = 125, BALL_Y_EDGE = 100;
const double BLUE_GREEN_CR = 55, BLUE_GREEN_CB = 170, BLUE_GREEN_Y_TOP = 150,
             BLUE_GREEN_Y_BOTTOM = 170;
const double ORANGE_CR = 175, ORANGE_CB = 65, ORANGE_Y_TOP = 130, ORANGE_Y_BOTTOM = 150;
// Grey: Cr and Cb 128, which no channel takes.
const double BACKGROUND_Y_LEFT = 70, BACKGROUND_Y_RIGHT = 190, CHECKER_Y = 10;
const int CHECKER_PIXELS = 16;

uint8_t ToByte(double value) {
    double rounded = std::floor(value + 0.5);
    return static_cast<uint8_t>(rounded < 0 ? 0 : rounded > 255 ? 255 : rounded);
}

// The inverse of the conversion the sensor applies to the picture.
void PutColour(uint8_t* rgb, double y, double cr, double cb) {
    const double r = y + (cr - 128) * 255 / 128;
    const double b = y + (cb - 128) * 255 / 128;
    const double g = 1.7 * y - 0.51 * r - 0.19 * b;
    rgb[0] = ToByte(r);
    rgb[1] = ToByte(g);
    rgb[2] = ToByte(b);
}

bool Inside(const SceneRect& rect, double x, double y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

double Across(const SceneRect& rect, double y) { return (y - rect.top) / (rect.bottom - rect.top); }

void CopyColour(uint8_t* rgb, const uint8_t* colour) {
    rgb[0] = colour[0];
    rgb[1] = colour[1];
    rgb[2] = colour[2];
}

// A picture of that size, black.
void Blank(int32_t width, int32_t height, pictures::RgbPicture* picture) {
    picture->width = width;
    picture->height = height;
    picture->rgb.assign(3 * static_cast<size_t>(width) * height, 0);
}

class DimWarm : public SceneLight {
  public:
    void Light(int64_t frameIndex, const pictures::RgbPicture& from,
               pictures::RgbPicture* to) override {
        light_.Light(frameIndex, from, to);
    }

  private:
    DimWarmLight light_;
};

}  // namespace

void DrawBallScene(int64_t frameIndex, pictures::RgbPicture* picture) {
    const BallSceneLayout layout = BallLayout(frameIndex, picture->width, picture->height);
    // The background's colour depends on the column and the checker square
    // alone: its light and dark colour of each column are made once.
    std::vector<uint8_t> background(6 * static_cast<size_t>(picture->width));
    for (int32_t px = 0; px < picture->width; ++px) {
        const double x = px + 0.5;
        for (int dark = 0; dark < 2; ++dark) {
            const double grey = BACKGROUND_Y_LEFT +
                                (BACKGROUND_Y_RIGHT - BACKGROUND_Y_LEFT) * x / picture->width -
                                (dark ? CHECKER_Y : 0);
            PutColour(&background[3 * (2 * static_cast<size_t>(px) + dark)], grey, 128, 128);
        }
    }
    for (int32_t py = 0; py < picture->height; ++py) {
        const double y = py + 0.5;
        // The patches' colours depend on the row alone.
        uint8_t blueGreen[3], orange[3];
        PutColour(blueGreen,
                  BLUE_GREEN_Y_TOP +
                      (BLUE_GREEN_Y_BOTTOM - BLUE_GREEN_Y_TOP) * Across(layout.blueGreen, y),
                  BLUE_GREEN_CR, BLUE_GREEN_CB);
        PutColour(orange,
                  ORANGE_Y_TOP + (ORANGE_Y_BOTTOM - ORANGE_Y_TOP) * Across(layout.orange, y),
                  ORANGE_CR, ORANGE_CB);
        // A radius or more from the centre across or down, dx or dy is at
        // least 1 in magnitude and so is d2: no ball there, no division.
        const bool ballRow = std::fabs(y - layout.ballY) < layout.ballRadius;
        for (int32_t px = 0; px < picture->width; ++px) {
            const double x = px + 0.5;
            uint8_t* rgb = picture->Pixel(px, py);
            if (ballRow && std::fabs(x - layout.ballX) < layout.ballRadius) {
                double d2;
                if (InsideBall(layout, x, y, &d2)) {
                    PutColour(rgb, BALL_Y_CENTRE - (BALL_Y_CENTRE - BALL_Y_EDGE) * d2, BALL_CR,
                              BALL_CB);
                    continue;
                }
            }
            if (Inside(layout.blueGreen, x, y)) {
                CopyColour(rgb, blueGreen);
            } else if (Inside(layout.orange, x, y)) {
                CopyColour(rgb, orange);
            } else {
                const int dark = ((px / CHECKER_PIXELS) + (py / CHECKER_PIXELS)) % 2 != 0;
                CopyColour(rgb, &background[3 * (2 * static_cast<size_t>(px) + dark)]);
            }
        }
    }
}

std::unique_ptr<SceneLight> DimWarmSceneLight() { return std::unique_ptr<SceneLight>(new DimWarm); }

BallSceneLayout BallLayout(int64_t frameIndex, int32_t width, int32_t height) {
    BallSceneLayout layout;
    const int64_t step = frameIndex % BALL_ROLL_FRAMES;
    layout.ballX = width * (0.2 + 0.1 * static_cast<double>(step));
    layout.ballY = height * 0.5;
    layout.ballRadius = height * 0.2;
    layout.blueGreen = SceneRect{width * 0.55, height * 0.1, width * 0.8, height * 0.4};
    layout.orange = SceneRect{width * 0.05, height * 0.65, width * 0.3, height * 0.95};
    return layout;
}

bool InsideBall(const BallSceneLayout& layout, double x, double y, double* d2) {
    const double dx = (x - layout.ballX) / layout.ballRadius;
    const double dy = (y - layout.ballY) / layout.ballRadius;
    *d2 = dx * dx + dy * dy;
    return *d2 < 1;
}

bool DrawScene(const std::string& name, int64_t frameIndex, int32_t width, int32_t height,
               pictures::RgbPicture* picture) {
    const InputKind* scene = SceneKind(name);
    if (scene == nullptr) return false;
    Blank(width, height, picture);
    scene->drawing.draw(frameIndex, picture);
    LightScene(name, frameIndex, picture);
    return true;
}

void LightScene(const std::string& name, int64_t frameIndex, pictures::RgbPicture* picture) {
    const InputKind* scene = SceneKind(name);
    if (scene != nullptr && scene->drawing.light != nullptr)
        scene->drawing.light()->Light(frameIndex, *picture, picture);
}

std::vector<std::string> ScenePartNames() { return {"ball", "blue-green", "orange"}; }

bool DrawSceneMask(const std::string& name, const std::string& part, int64_t frameIndex,
                   int32_t width, int32_t height, pictures::RgbPicture* mask) {
    const std::vector<std::string> parts = ScenePartNames();
    int wanted = -1;
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i] == part) wanted = static_cast<int>(i);
    if (SceneKind(name) == nullptr || wanted < 0) return false;
    const BallSceneLayout layout = BallLayout(frameIndex, width, height);
    mask->width = width;
    mask->height = height;
    mask->rgb.assign(3 * static_cast<size_t>(width) * height, 0);
    for (int32_t py = 0; py < height; ++py) {
        const double y = py + 0.5;
        for (int32_t px = 0; px < width; ++px) {
            const double x = px + 0.5;
            double d2;
            // The order DrawBall paints in: the ball over the patches.
            const int at = InsideBall(layout, x, y, &d2)    ? 0
                           : Inside(layout.blueGreen, x, y) ? 1
                           : Inside(layout.orange, x, y)    ? 2
                                                            : -1;
            if (at == wanted) {
                uint8_t* rgb = mask->Pixel(px, py);
                rgb[0] = rgb[1] = rgb[2] = 255;
            }
        }
    }
    return true;
}

bool SceneSource::Next(int64_t frameIndex, rig::SourceFrame* frame, std::string* error) {
    const InputKind* scene = SceneKind(name_);
    if (scene == nullptr) {
        *error = "unknown scene '" + name_ + "'";
        return false;
    }
    const SceneDrawing& drawing = scene->drawing;
    if (frameIndex < 0 || drawing.cycle <= 0) {
        DrawScene(name_, frameIndex, 2 * size_.width, 2 * size_.height, &picture_);
        frame->picture = &picture_;
        return true;
    }
    // The drawing depends on the step of the cycle alone: drawn once, a
    // still for the camera; under a light it is lit afresh for every frame
    // (the dim scene's noise changes with every frame).
    const size_t step = static_cast<size_t>(frameIndex % drawing.cycle);
    pictures_.resize(static_cast<size_t>(drawing.cycle));
    pictures::RgbPicture& drawn = pictures_[step];
    if (drawn.rgb.empty()) {
        Blank(2 * size_.width, 2 * size_.height, &drawn);
        drawing.draw(frameIndex, &drawn);
    }
    if (drawing.light == nullptr) {
        frame->picture = &drawn;
        frame->still = static_cast<int64_t>(step);
        return true;
    }
    if (!light_) light_ = drawing.light();
    light_->Light(frameIndex, drawn, &picture_);
    frame->picture = &picture_;
    return true;
}

}  // namespace sources
