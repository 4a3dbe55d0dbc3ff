// The frame handler: the capture schedule over the frames handled since the
// object was loaded.
#include <cstdint>

#include "imagefile/BmpWriter.h"
#include "intake/LayerCheck.h"
#include "object/Vedrolux.h"
#include "platform/Console.h"

namespace {

// Frames handled since loading; neither stop nor start resets it.
int32_t captureStep = 0;

const char* const METHOD = "Vedrolux::NotifyImage()";

// A block from shared memory is only handed to a writer when the layer it
// reads lies inside the item's region.
bool Readable(const OFbkImageVectorData* block, size_t regionSize, int layer) {
    if (LayerFitsRegion(block, regionSize, layer)) return true;
    SysLog(1, "%s : %s %d", METHOD, "LayerFitsRegion() FAILED, layer", layer);
    return false;
}

}  // namespace

void Vedrolux::NotifyImage(const NotifyEvent& event) {
    if (running == 0) return;

    const OFbkImageVectorData* block = static_cast<const OFbkImageVectorData*>(event.ItemData(0));
    if (block == nullptr) {
        // Nothing to read; readiness still goes back so that the held
        // regions are released and the camera goes on.
        SysLog(1, "%s : %s %d", METHOD, "NotifyEvent::ItemData() FAILED, items", event.itemCount);
        observer[event.observerIndex]->SendReady(READY_ON, event.senderId);
        return;
    }
    const size_t regionSize = event.RCData(0)->Size();

    BmpWriter writer;
    switch (captureStep) {
        case 0: {
            SysPrint("SAVE LAYER_H.BMP ... ");
            bool readable = Readable(block, regionSize, LAYER_H);
            if (readable) writer.SaveLayer("/MS/OPEN-R/MW/DATA/P/LAYER_H.BMP", block, LAYER_H);
            SysPrint("DONE\n");
            SysPrint("SAVE LAYER_H.RAW ... ");
            if (readable) SaveRawLayer("/MS/OPEN-R/MW/DATA/P/LAYER_H.RAW", block, LAYER_H);
            SysPrint("DONE\n");
            SysPrint("SAVE LAYER_HR.BMP ... ");
            if (readable) {
                uint8_t* image = nullptr;
                int32_t width = 0, height = 0;
                ReconstructHighResolution(block, LAYER_H, &image, &width, &height);
                writer.SaveGrey("/MS/OPEN-R/MW/DATA/P/LAYER_HR.BMP", image, width, height, 0);
                FreeHighResolution(image);
            }
            SysPrint("DONE\n");
            break;
        }
        case 1: {
            SysPrint("SAVE LAYER_M.BMP ... ");
            bool readable = Readable(block, regionSize, LAYER_M);
            if (readable) writer.SaveLayer("/MS/OPEN-R/MW/DATA/P/LAYER_M.BMP", block, LAYER_M);
            SysPrint("DONE\n");
            break;
        }
        case 2: {
            SysPrint("SAVE LAYER_L.BMP ... ");
            bool readable = Readable(block, regionSize, LAYER_L);
            if (readable) writer.SaveLayer("/MS/OPEN-R/MW/DATA/P/LAYER_L.BMP", block, LAYER_L);
            SysPrint("DONE\n");
            break;
        }
        case 3: {
            SysPrint("SAVE LAYER_C ... ");
            bool readable = Readable(block, regionSize, LAYER_C);
            if (readable) writer.SaveChannels("/MS/OPEN-R/MW/DATA/P/LAYER_C", block);
            SysPrint("DONE\n");
            SysPrint("SAVE LAYER_M2.BMP ... ");
            readable = Readable(block, regionSize, LAYER_M);
            if (readable) writer.SaveLayer("/MS/OPEN-R/MW/DATA/P/LAYER_M2.BMP", block, LAYER_M);
            SysPrint("DONE\n");
            break;
        }
        default:
            if (TagRowFitsRegion(block, regionSize)) {
                PrintFrameInfo(block);
            } else {
                SysLog(1, "%s : %s %d", METHOD, "TagRowFitsRegion() FAILED, layer", LAYER_H);
            }
            break;
    }
    // Counted in unsigned arithmetic: it wraps rather than overflows.
    captureStep = static_cast<int32_t>(static_cast<uint32_t>(captureStep) + 1u);
    observer[event.observerIndex]->SendReady(READY_ON, event.senderId);
}
