/*
 * Turns recorded drawing values into short fixed-format texts by snprintf into stack buffers;
 * DescribeNumber prints the numbers of the others, so every float in a description comes out the
 * same way.
 */
#include "framework/graphics/recording/DescribeValues.h"

#include <cstdio>

std::string DescribeNumber(float value)
{
  char buffer[32];
  // %g keeps six significant digits and drops trailing zeros: 0.5 prints "0.5", 100 prints "100"
  // and 1234567 prints "1.23457e+06".
  std::snprintf(buffer, sizeof(buffer), "%g", static_cast<double>(value));
  return buffer;
}

std::string DescribeColor(const IColor& color)
{
  char buffer[64];
  // Alpha comes first: opaque red prints "(255,255,0,0)".
  std::snprintf(buffer, sizeof(buffer), "(%d,%d,%d,%d)", color.A, color.R, color.G, color.B);
  return buffer;
}

std::string DescribeRect(const IRECT& rect)
{
  char buffer[128];
  std::snprintf(buffer, sizeof(buffer), "(%g,%g,%g,%g)", static_cast<double>(rect.L), static_cast<double>(rect.T),
                static_cast<double>(rect.R), static_cast<double>(rect.B));
  return buffer;
}

std::string DescribeNumbers(const std::vector<float>& values)
{
  std::string text = "[";
  // Values are separated by commas with no spaces, so an empty vector gives "[]" and {1, 2.5}
  // gives "[1,2.5]".
  for (std::size_t i = 0; i < values.size(); ++i)
  {
    if (i)
      text += ",";
    text += DescribeNumber(values[i]);
  }
  text += "]";
  return text;
}

namespace
{
const char* BlendName(EBlend method)
{
  switch (method)
  {
    case EBlend::Default: return "default";
    case EBlend::Clobber: return "clobber";
    case EBlend::SourceIn: return "source-in";
    case EBlend::SourceOut: return "source-out";
    case EBlend::SourceAtop: return "source-atop";
    case EBlend::DestOver: return "dest-over";
    case EBlend::DestIn: return "dest-in";
    case EBlend::DestOut: return "dest-out";
    case EBlend::DestAtop: return "dest-atop";
    case EBlend::Add: return "add";
    case EBlend::XOR: return "xor";
  }
  // Reached only for a value outside the listed enumerators.
  return "?";
}

} // namespace

std::string DescribeBlend(const std::optional<IBlend>& blend)
{
  if (!blend)
    return "none";
  return std::string(BlendName(blend->mMethod)) + "@" + DescribeNumber(blend->mWeight);
}

std::string DescribePattern(const IPattern& pattern)
{
  char buffer[160];
  switch (pattern.Type())
  {
    case EPatternType::Solid:
      std::snprintf(buffer, sizeof(buffer), "solid");
      break;
    case EPatternType::Linear:
      std::snprintf(buffer, sizeof(buffer), "linear(%g,%g->%g,%g)", static_cast<double>(pattern.X1()),
                    static_cast<double>(pattern.Y1()), static_cast<double>(pattern.X2()),
                    static_cast<double>(pattern.Y2()));
      break;
    case EPatternType::Radial:
      std::snprintf(buffer, sizeof(buffer), "radial(%g,%g r%g)", static_cast<double>(pattern.X1()),
                    static_cast<double>(pattern.Y1()), static_cast<double>(pattern.Radius()));
      break;
  }
  // A solid pattern gets its colour straight after "solid", as in "solid(255,0,0,0)"; gradients
  // list each stop as " offset:colour", as in "linear(0,0->0,100) 0:(255,0,0,0)
  // 1:(255,255,255,255)".
  std::string text = buffer;
  if (pattern.Type() == EPatternType::Solid)
  {
    text += DescribeColor(pattern.ColorAtOffset(0.f));
    return text;
  }
  // Stops are listed in the order Stops() gives them.
  for (const IColorStop& stop : pattern.Stops())
  {
    text += " ";
    text += DescribeNumber(stop.mOffset);
    text += ":";
    text += DescribeColor(stop.mColor);
  }
  return text;
}

