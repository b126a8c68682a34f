/*
 * Converts 0xAARRGGBB pixels to byte-order RGBA and writes them as an 8-bit, four-channel PNG with
 * stb_image_write, after checking that width x height matches the pixel count.
 */
#include "tools/vst2host/PngPicture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

bool WritePngPicture(const std::string& path, const std::vector<std::uint32_t>& pixels, int width, int height)
{
  if (width <= 0 || height <= 0 || pixels.empty() ||
      static_cast<std::size_t>(width) * static_cast<std::size_t>(height) != pixels.size())
    return false;
  std::vector<unsigned char> rgba;
  rgba.reserve(pixels.size() * 4);
  // Each pixel is split into red, green, blue, alpha bytes, e.g. 0x80FF0000 gives FF 00 00 80.
  for (std::uint32_t pixel : pixels)
  {
    rgba.push_back(static_cast<unsigned char>(pixel >> 16));
    rgba.push_back(static_cast<unsigned char>(pixel >> 8));
    rgba.push_back(static_cast<unsigned char>(pixel));
    rgba.push_back(static_cast<unsigned char>(pixel >> 24));
  }
  // The stride is width x 4 bytes, one tightly packed row.
  return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}
