// The tag line of a frame: its number, field counter and colour frequencies.
#include "intake/PrintFrameInfo.h"

#include "intake/FbkBandView.h"
#include "platform/Console.h"

void PrintFrameInfo(const OFbkImageVectorData* block) {
    FbkLayerInfo info = ReadLayerInfo(LayerRecord(block, LAYER_H));
    FbkBandView y(info, LayerPixels(block, LAYER_H), BAND_Y);
    SysPrint("FrameNumber %x FieldCounter %x ColorFreq ", info.frameNumber, y.FieldCounter());
    for (int bit = 1; bit <= 128; bit <<= 1) SysPrint("%d ", y.ColorFreq(bit));
    SysPrint("\n");
}
