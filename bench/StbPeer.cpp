#include "bench/StbPeer.h"

#if __has_include(<stb/stb_image_write.h>)
// Its implementation is compiled here, once; its own code is not held to
// this project's warnings.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace bench {

bool HaveStb() { return true; }

bool StbSaveBmp(const char* path, int width, int height, const uint8_t* rgb) {
    return stbi_write_bmp(path, width, height, 3, rgb) != 0;
}

}  // namespace bench

#else

namespace bench {

bool HaveStb() { return false; }

bool StbSaveBmp(const char*, int, int, const uint8_t*) { return false; }

}  // namespace bench

#endif
