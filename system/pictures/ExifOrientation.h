// The one EXIF tag the camera's pictures need: Orientation, how a JPEG's
// stored rows are to be turned for viewing, as every viewer turns them.
#ifndef VEDROLUX_PICTURES_EXIFORIENTATION_H
#define VEDROLUX_PICTURES_EXIFORIENTATION_H

#include <cstddef>
#include <cstdint>

#include "pictures/Picture.h"

namespace pictures {

// The Orientation (tag 0x0112) of IFD0 in the body of a JPEG APP1 segment
// (`bytes`, from its "Exif\0\0"): 1 to 8. 1, stored as seen, when the
// segment is not EXIF, has no such tag, or is damaged in any way: reads
// no byte outside `bytes`.
int ExifOrientation(const uint8_t* bytes, size_t size);

// Whether an orientation turns the picture a quarter (5 to 8): its width
// and height trade places.
bool OrientationTransposes(int orientation);

// The picture as seen: `stored` turned and mirrored as `orientation` says
// (1 flat, 2 mirrored, 3 turned half round, 4 flipped, 5 transposed, 6
// turned a quarter clockwise, 7 transversed, 8 a quarter anticlockwise).
RgbPicture Oriented(const RgbPicture& stored, int orientation);

}  // namespace pictures

#endif
