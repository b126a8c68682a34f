#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A picture as plain (not premultiplied) ARGB pixels, rows top first.
struct Picture
{
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  bool Empty() const { return pixels.empty(); }
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};

// How far two pictures of the same size lie apart: the mean absolute difference per colour
// channel (0 to 255) over the whole picture, and the largest such mean over any tile of
// kTileSize x kTileSize pixels (a wrong font or a moved control shows there even when the whole
// picture hides it).
struct PictureDifference
{
  static constexpr int kTileSize = 40;
  double wholeMean = 0.0;
  double worstTileMean = 0.0;
  int worstTileX = 0;
  int worstTileY = 0;
};

PictureDifference ComparePictures(const Picture& a, const Picture& b);
// A picture of |a - b| per channel, brightened so that small differences show, opaque.
Picture DifferencePicture(const Picture& a, const Picture& b);
// The picture moved by (dx, dy) pixels, the uncovered edge filled from the nearest pixel.
Picture Shifted(const Picture& picture, int dx, int dy);

// PNG through GDI+ (GDI+ must be running). Empty picture / false on failure.
Picture ReadPng(const std::string& path);
bool WritePng(const Picture& picture, const std::string& path);
