// The camera-capture object: its subject and observer, its lifecycle, the
// camera set-up, the frame handler and the files it writes.
#ifndef VEDROLUX_OBJECT_VEDROLUX_H
#define VEDROLUX_OBJECT_VEDROLUX_H

#include <cstdint>

#include "intake/OFbkImageVectorData.h"
#include "platform/NotifyEvent.h"
#include "platform/OObject.h"
#include "platform/OObserver.h"
#include "platform/OSubject.h"
#include "platform/Types.h"

class Vedrolux : public OObject {
  public:
    Vedrolux();
    virtual ~Vedrolux();

    OStatus OnInit(const SystemEvent& event) override;
    OStatus OnStart(const SystemEvent& event) override;
    OStatus OnStop(const SystemEvent& event) override;
    OStatus OnDestroy(const SystemEvent& event) override;

    // Handles one image notification; see intake/NotifyImage.cpp.
    void NotifyImage(const NotifyEvent& event);
    // Prints the frame's tag line from LAYER_H's record and tag row.
    void PrintFrameInfo(const OFbkImageVectorData* block);

    // Opens the image sensor into fbkID; logs a failure.
    void OpenPrimitive();
    // Builds, installs and frees the three-channel colour detection table.
    void SetCdtVectorDataOfPinkBall();

    // Writes the bytes of one layer unchanged to `path`; logs a failure.
    void SaveRawLayer(const char* path, const OFbkImageVectorData* block, int layer);
    // Rebuilds the double-resolution luminance of a detail layer into a new
    // buffer the caller frees with FreeHighResolution. On failure: false,
    // null image, 0 x 0.
    bool ReconstructHighResolution(const OFbkImageVectorData* block, int layer, uint8_t** image,
                                   int32_t* width, int32_t* height);
    // Frees a buffer of ReconstructHighResolution; null does nothing.
    void FreeHighResolution(uint8_t* image);

    OSubject* subject[1];
    OObserver* observer[1];
    int32_t running;
    PrimitiveId fbkID;
};

#endif
