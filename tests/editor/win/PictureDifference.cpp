/*
 * Measures how far two same-size pictures lie apart and builds helper pictures for checking that
 * measure. ComparePictures sums per-channel differences over the whole picture and over 40-pixel
 * tiles, DifferencePicture makes the gaps visible, and Shifted makes a moved copy. ReadPng and
 * WritePng move pictures to and from files through GDI+.
 */
#include "tests/editor/win/PictureDifference.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "framework/graphics/win/GdiPlus.h"
#include "framework/graphics/win/WideText.h"
#include "tools/vst2host/PngPicture.h"

using namespace Gdiplus;

namespace
{
int ChannelDifference(std::uint32_t a, std::uint32_t b, int shift)
{
  // Extracts the byte at the given shift from each pixel and returns the absolute gap, from 0 to
  // 255.
  return std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
}

int PixelDifference(std::uint32_t a, std::uint32_t b)
{
  // Only blue, green and red (shifts 0, 8, 16) are summed; alpha is ignored, giving a total from 0
  // to 765.
  return ChannelDifference(a, b, 0) + ChannelDifference(a, b, 8) + ChannelDifference(a, b, 16);
}
} // namespace

PictureDifference ComparePictures(const Picture& a, const Picture& b)
{
  PictureDifference result;
  if (a.width != b.width || a.height != b.height || a.Empty() || b.Empty())
  {
    // Mismatched sizes or an empty picture report the largest possible difference, so any limit
    // check fails.
    result.wholeMean = result.worstTileMean = 255.0;
    return result;
  }
  double total = 0.0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i)
    total += PixelDifference(a.pixels[i], b.pixels[i]);
  // Dividing by three times the pixel count gives a per-channel mean; for example, one pixel 30
  // off in red alone, in a one-pixel picture, gives 10.
  result.wholeMean = total / (3.0 * static_cast<double>(a.pixels.size()));
  for (int ty = 0; ty < a.height; ty += PictureDifference::kTileSize)
  {
    for (int tx = 0; tx < a.width; tx += PictureDifference::kTileSize)
    {
      // Edge tiles are clipped to the picture, so at a width of 810 the last column of tiles is 10
      // pixels wide and is averaged over its own area.
      const int right = std::min(a.width, tx + PictureDifference::kTileSize);
      const int bottom = std::min(a.height, ty + PictureDifference::kTileSize);
      double tile = 0.0;
      for (int y = ty; y < bottom; ++y)
        for (int x = tx; x < right; ++x)
          tile += PixelDifference(a.At(x, y), b.At(x, y));
      tile /= 3.0 * static_cast<double>((right - tx) * (bottom - ty));
      // The strict comparison keeps the first of equal tiles, and a zero difference leaves the
      // worst tile reported at (0, 0).
      if (tile > result.worstTileMean)
      {
        result.worstTileMean = tile;
        result.worstTileX = tx;
        result.worstTileY = ty;
      }
    }
  }
  return result;
}

Picture DifferencePicture(const Picture& a, const Picture& b)
{
  Picture result;
  if (a.width != b.width || a.height != b.height)
    return result;
  result.width = a.width;
  result.height = a.height;
  result.pixels.resize(a.pixels.size());
  for (std::size_t i = 0; i < a.pixels.size(); ++i)
  {
    std::uint32_t pixel = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8)
      pixel |= static_cast<std::uint32_t>(std::min(255, ChannelDifference(a.pixels[i], b.pixels[i], shift) * 4)) << shift;
    result.pixels[i] = pixel;
  }
  return result;
}

Picture Shifted(const Picture& picture, int dx, int dy)
{
  Picture result = picture;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      result.pixels[static_cast<std::size_t>(y) * picture.width + x] =
        picture.At(std::clamp(x - dx, 0, picture.width - 1), std::clamp(y - dy, 0, picture.height - 1));
  return result;
}

Picture ReadPng(const std::string& path)
{
  Picture picture;
  const std::wstring widePath = ToWide(path);
  GpBitmap* bitmap = nullptr;
  // On failure to open or decode, the empty picture is returned and nothing needs disposing.
  if (GdiPlusFlat::GdipCreateBitmapFromFile(widePath.c_str(), &bitmap) != Ok || !bitmap)
    return picture;
  UINT width = 0;
  UINT height = 0;
  GdiPlusFlat::GdipGetImageWidth(bitmap, &width);
  GdiPlusFlat::GdipGetImageHeight(bitmap, &height);
  const GpRect rect(0, 0, static_cast<INT>(width), static_cast<INT>(height));
  BitmapData data{};
  if (width > 0 && height > 0 &&
      GdiPlusFlat::GdipBitmapLockBits(bitmap, &rect, ImageLockModeRead, PixelFormat32bppARGB, &data) == Ok)
  {
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.pixels.resize(static_cast<std::size_t>(width) * height);
    for (UINT y = 0; y < height; ++y)
      std::memcpy(&picture.pixels[static_cast<std::size_t>(y) * width], static_cast<unsigned char*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride, width * 4u);
    GdiPlusFlat::GdipBitmapUnlockBits(bitmap, &data);
  }
  // The bitmap is disposed whether or not locking succeeded.
  GdiPlusFlat::GdipDisposeImage(bitmap);
  return picture;
}

bool WritePng(const Picture& picture, const std::string& path)
{
  return WritePngPicture(path, picture.pixels, picture.width, picture.height);
}
