// The one connection the benchmarks' system makes: the object's observer
// on the camera's image service, as the runner's table makes it.
#ifndef VEDROLUX_BENCH_CAMERACONNECTION_H
#define VEDROLUX_BENCH_CAMERACONNECTION_H

#include "host/ServiceManager.h"
#include "host/System.h"
#include "rig/EmulatedCamera.h"

namespace bench {

inline void ConnectToCamera() {
    host::Current().Services().SetConnections({host::Connection{
        rig::CAMERA_IMAGE_SERVICE, "Vedrolux.Image.OFbkImageVectorData.O", "the bench"}});
}

}  // namespace bench

#endif
