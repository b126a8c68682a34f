/*
 * Blurs an 8-bit alpha image in place with sliding-window box averages along every row, then every
 * column, three times over. BoxPass takes one line as a start pointer and a step, 1 for rows or
 * stride for columns, and first copies it into the shared scratch vector, so outputs never read
 * already-blurred samples.
 */
#include "framework/graphics/AlphaBlur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr int kPasses = 3;

// One box pass over count samples spaced step apart, reading from and writing to line.
void BoxPass(unsigned char* line, int count, int step, int boxRadius, std::vector<int>& scratch)
{
  scratch.assign(static_cast<std::size_t>(count), 0);
  for (int i = 0; i < count; ++i)
    scratch[static_cast<std::size_t>(i)] = line[i * step];
  const int window = 2 * boxRadius + 1;
  int sum = 0;
  // Primes samples 0 to boxRadius - 1; the loop adds sample boxRadius at i = 0.
  for (int i = 0; i < std::min(boxRadius, count); ++i)
    sum += scratch[static_cast<std::size_t>(i)];
  for (int i = 0; i < count; ++i)
  {
    const int entering = i + boxRadius;
    const int leaving = i - boxRadius - 1;
    if (entering < count)
      sum += scratch[static_cast<std::size_t>(entering)];
    if (leaving >= 0)
      sum -= scratch[static_cast<std::size_t>(leaving)];
    // Dividing by the full window even at the edges counts missing samples as zero; with boxRadius
    // 1, a sum of 100 gives (100 + 1) / 3 = 33.
    line[i * step] = static_cast<unsigned char>((sum + window / 2) / window);
  }
}
} // namespace

void BoxBlurAlpha(unsigned char* pixels, int width, int height, int stride, float radius)
{
  if (!pixels || width <= 0 || height <= 0 || stride < width || !(radius > 0.f) || !std::isfinite(radius))
    return;
  // radius 9 gives lround(3) = 3; radius 1 gives 0, raised to 1.
  const int boxRadius = std::max(1, static_cast<int>(std::lround(radius / static_cast<float>(kPasses))));
  std::vector<int> scratch;
  for (int pass = 0; pass < kPasses; ++pass)
  {
    for (int y = 0; y < height; ++y)
      BoxPass(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride), width, 1, boxRadius, scratch);
    for (int x = 0; x < width; ++x)
      BoxPass(pixels + x, height, stride, boxRadius, scratch);
  }
}
