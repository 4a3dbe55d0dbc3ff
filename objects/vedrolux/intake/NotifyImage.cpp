// The frame handler: the capture schedule over the frames handled since the
// object was loaded.
#include <stddef.h>
#include <stdint.h>

#include "imagefile/BmpWriter.h"
#include "imagefile/HighResolution.h"
#include "imagefile/RawLayer.h"
#include "intake/LayerCheck.h"
#include "intake/PrintFrameInfo.h"
#include "object/Vedrolux.h"
#include "platform/Console.h"

namespace {

// Frames handled since loading; neither stop nor start resets it.
int32_t captureStep = 0;

const char* const METHOD = "Vedrolux::NotifyImage()";

// The frame of one notification. A block from shared memory goes to a
// writer only when the layer it reads lies inside the item's room; each
// layer is checked, and a refusal logged, once however many files are made
// of it.
class Frame {
  public:
    Frame(const OFbkImageVectorData* block, size_t room) : block_(block), room_(room) {
        for (int layer = 0; layer < LAYER_COUNT; ++layer) checks_[layer] = UNCHECKED;
    }

    const OFbkImageVectorData* Block() const { return block_; }

    bool Readable(int layer) {
        if (checks_[layer] == UNCHECKED) {
            checks_[layer] = LayerFitsRegion(block_, room_, layer) ? FITS : REFUSED;
            if (checks_[layer] == REFUSED) {
                SysLog(1, "%s : %s %d", METHOD, "LayerFitsRegion() FAILED, layer", layer);
            }
        }
        return checks_[layer] == FITS;
    }

  private:
    enum Check { UNCHECKED, FITS, REFUSED };
    const OFbkImageVectorData* block_;
    size_t room_;
    Check checks_[LAYER_COUNT];
};

// What one file step of the schedule writes.
enum FileKind { COLOUR_BMP, RAW_DUMP, GREY_BMP, CHANNEL_BMPS };

// One file step after its SAVE text: the writer when the layer can be read,
// then "DONE\n" whatever the writer reported.
void SaveFile(FileKind kind, const char* path, Frame& frame, int layer) {
    if (frame.Readable(layer)) {
        BmpWriter writer;
        const OFbkImageVectorData* block = frame.Block();
        switch (kind) {
            case COLOUR_BMP:
                writer.SaveLayer(path, block, layer);
                break;
            case RAW_DUMP:
                SaveRawLayer(path, block, layer);
                break;
            case GREY_BMP: {
                uint8_t* image = NULL;
                int32_t width = 0, height = 0;
                ReconstructHighResolution(block, layer, &image, &width, &height);
                writer.SaveGrey(path, image, width, height, 0);
                FreeHighResolution(image);
                break;
            }
            case CHANNEL_BMPS:
                writer.SaveChannels(path, block);
                break;
        }
    }
    SysPrint("DONE\n");
}

// The room of item 0: the bytes from its first byte to its region's end.
size_t ItemZeroRoom(const NotifyEvent& event, const void* item) {
    const RCRegion* region = event.RCData(0);
    return region == NULL ? 0 : ItemRoom(region->Base(), region->Size(), item);
}

}  // namespace

void Vedrolux::NotifyImage(const NotifyEvent& event) {
    if (running == 0) return;

    const OFbkImageVectorData* block = static_cast<const OFbkImageVectorData*>(event.ItemData(0));
    if (block == NULL) {
        // Nothing to read; readiness still goes back so that the held
        // regions are released and the camera goes on.
        SysLog(1, "%s : %s %d", METHOD, "NotifyEvent::ItemData() FAILED, items", event.itemCount);
        observer[event.observerIndex]->SendReady(READY_ON, event.senderId);
        return;
    }
    Frame frame(block, ItemZeroRoom(event, block));

    switch (captureStep) {
        case 0:
            SysPrint("SAVE LAYER_H.BMP ... ");
            SaveFile(COLOUR_BMP, "/MS/OPEN-R/MW/DATA/P/LAYER_H.BMP", frame, LAYER_H);
            SysPrint("SAVE LAYER_H.RAW ... ");
            SaveFile(RAW_DUMP, "/MS/OPEN-R/MW/DATA/P/LAYER_H.RAW", frame, LAYER_H);
            SysPrint("SAVE LAYER_HR.BMP ... ");
            SaveFile(GREY_BMP, "/MS/OPEN-R/MW/DATA/P/LAYER_HR.BMP", frame, LAYER_H);
            break;
        case 1:
            SysPrint("SAVE LAYER_M.BMP ... ");
            SaveFile(COLOUR_BMP, "/MS/OPEN-R/MW/DATA/P/LAYER_M.BMP", frame, LAYER_M);
            break;
        case 2:
            SysPrint("SAVE LAYER_L.BMP ... ");
            SaveFile(COLOUR_BMP, "/MS/OPEN-R/MW/DATA/P/LAYER_L.BMP", frame, LAYER_L);
            break;
        case 3:
            SysPrint("SAVE LAYER_C ... ");
            SaveFile(CHANNEL_BMPS, "/MS/OPEN-R/MW/DATA/P/LAYER_C", frame, LAYER_C);
            SysPrint("SAVE LAYER_M2.BMP ... ");
            SaveFile(COLOUR_BMP, "/MS/OPEN-R/MW/DATA/P/LAYER_M2.BMP", frame, LAYER_M);
            break;
        default:
            if (TagRowFitsRegion(block, ItemZeroRoom(event, block))) {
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
