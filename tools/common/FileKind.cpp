/*
 * Names a file's kind from its bytes, answering for an empty buffer before looking for signatures.
 */
#include "tools/common/FileKind.h"

#include "pictures/PictureKind.h"

namespace common {

std::string KnownFileKind(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return "an empty file";
    return pictures::PictureKindOf(bytes.data(), bytes.size(), bytes.size());
}

}  // namespace common
