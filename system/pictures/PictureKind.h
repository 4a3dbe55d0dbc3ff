// What a file is by its first bytes: the picture signatures the tools know,
// so that a file named as one kind and holding another is refused as what
// it is ("a PNG picture, not a frame block").
#ifndef VEDROLUX_PICTURES_PICTUREKIND_H
#define VEDROLUX_PICTURES_PICTUREKIND_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace pictures {

// The first bytes of a file that tell its kind: enough for every signature.
const size_t PICTURE_SIGNATURE_BYTES = 16;

// "a PNG picture", "a JPEG picture", "a GIF picture", "a BMP picture", "a
// PPM picture", "a PGM picture" or "a PBM picture" by the signature at the
// start of `bytes`, the first `size` bytes of a file of `fileSize` bytes;
// empty when it has none of these. A BMP's header states the file's own
// size: "BM" alone could begin anything.
std::string PictureKindOf(const uint8_t* bytes, size_t size, uint64_t fileSize);

// The kind of the file at `path` by its first bytes, as PictureKindOf; empty
// when it has none, or cannot be read (its reader then says why).
std::string PictureKindOfFile(const std::string& path);

// False with "PATH: KIND, not EXPECTED" ("a JPEG picture, not a PNG
// picture"; "..., not EXPECTED or ALSO" with `alsoExpected`) when the file's first bytes are those of another kind than
// `expected`, or one of `alsoExpected` (null when none); true otherwise, the
// file's reader then reading it or saying why not.
bool RefuseOtherKind(const std::string& path, const char* expected, std::string* error,
                     const char* alsoExpected = nullptr);

}  // namespace pictures

#endif
