// The frame log: one JSON object per line for every frame the camera
// delivered, as the ledger closed it.
//
// {"delivery":1,"handled":true,"step":0,"tag":true,"frameNumber":1,
//  "fieldCounter":2,"colorFreq":[25,15,19,0,0,0,0,0],"width":160,"height":120,
//  "fieldStep":null,"dropped":0,"counterWentBack":false,
//  "files":[{"name":"LAYER_H.BMP","bytes":57654,"ok":true},...]}
//
// "step" is null for a frame the object did not handle; the tag fields are
// null when the block holds no readable tag row ("tag":false); "fieldStep"
// is null for the first frame and next to a frame without a tag.
#ifndef VEDROLUX_FOLLOW_FRAMELOG_H
#define VEDROLUX_FOLLOW_FRAMELOG_H

#include <string>

#include "follow/FrameLedger.h"

namespace follow {

// The frame's line, without the line end.
std::string FrameLogLine(const FrameRecord& frame);

// `text` as a JSON string, quotes included. Bytes that are not UTF-8 become
// U+FFFD, so the line stays valid JSON whatever a file name holds.
std::string JsonString(const std::string& text);

}  // namespace follow

#endif
