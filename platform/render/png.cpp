// The rasteriser's picture as a PNG file, through libpng's simplified API.
#include "render.h"

#include <png.h>

bool WritePng(const Image &image, const std::string &path) {
  png_image png = {};
  png.version = PNG_IMAGE_VERSION;
  png.width = png_uint_32(image.width);
  png.height = png_uint_32(image.height);
  png.format = PNG_FORMAT_RGB;
  bool written = png_image_write_to_file(&png, path.c_str(), 0,
                                         image.rgb.data(), 0, nullptr) != 0;
  png_image_free(&png);
  return written;
}
