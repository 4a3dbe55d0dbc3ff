// The camera-capture object: its subject and observer, its lifecycle, the
// camera set-up, the frame handler and the files it writes.
#ifndef VEDROLUX_OBJECT_VEDROLUX_H
#define VEDROLUX_OBJECT_VEDROLUX_H

#include <stdint.h>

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

    virtual OStatus OnInit(const SystemEvent& event);
    virtual OStatus OnStart(const SystemEvent& event);
    virtual OStatus OnStop(const SystemEvent& event);
    virtual OStatus OnDestroy(const SystemEvent& event);

    // Handles one image notification; see intake/NotifyImage.cpp.
    void NotifyImage(const NotifyEvent& event);

    // Opens the image sensor into fbkID; logs a failure.
    void OpenPrimitive();
    // Builds, installs and frees the three-channel colour detection table.
    void SetCdtVectorDataOfPinkBall();

    // The frame handler's steps that use nothing of the instance: each
    // forwards to the free function of the same name (intake/PrintFrameInfo.h,
    // imagefile/RawLayer.h, imagefile/HighResolution.h).
    void PrintFrameInfo(const OFbkImageVectorData* block);
    void SaveRawLayer(const char* path, const OFbkImageVectorData* block, int layer);
    bool ReconstructHighResolution(const OFbkImageVectorData* block, int layer, uint8_t** image,
                                   int32_t* width, int32_t* height);
    void FreeHighResolution(uint8_t* image);

    OSubject* subject[1];
    OObserver* observer[1];
    int32_t running;
    PrimitiveId fbkID;
};

#endif
