#pragma once

#include <vector>

enum class ELineCap
{
  Butt,
  Round,
  Square
};

enum class ELineJoin
{
  Miter,
  Round,
  Bevel
};

// Which parts of a self-overlapping path are inside: non-zero winding or even-odd.
enum class EFillRule
{
  Winding,
  EvenOdd
};

// The dash pattern of a stroke: alternating lengths of drawn and skipped line, in pixels, starting
// offset pixels into the pattern. No lengths means a solid line.
struct IDash
{
  std::vector<float> mLengths;
  float mOffset = 0.f;

  bool operator==(const IDash& other) const { return mLengths == other.mLengths && mOffset == other.mOffset; }
  bool operator!=(const IDash& other) const { return !(*this == other); }
};

// How a path is stroked. The defaults: butt caps, miter joins, miter limit 10, no dash pattern, and
// the path cleared after the stroke.
struct IStrokeOptions
{
  ELineCap mCapOption = ELineCap::Butt;
  ELineJoin mJoinOption = ELineJoin::Miter;
  float mMiterLimit = 10.f;
  IDash mDash;
  // Keep the current path after stroking it, so that it can be filled or stroked again.
  bool mPreserve = false;

  bool operator==(const IStrokeOptions& other) const
  {
    return mCapOption == other.mCapOption && mJoinOption == other.mJoinOption &&
           mMiterLimit == other.mMiterLimit && mDash == other.mDash && mPreserve == other.mPreserve;
  }
  bool operator!=(const IStrokeOptions& other) const { return !(*this == other); }
};

// How a path is filled. The defaults: non-zero winding, the path cleared after the fill.
struct IFillOptions
{
  EFillRule mFillRule = EFillRule::Winding;
  bool mPreserve = false;

  constexpr IFillOptions() = default;
  constexpr IFillOptions(EFillRule rule, bool preserve = false) : mFillRule(rule), mPreserve(preserve) {}

  constexpr bool operator==(const IFillOptions& other) const
  {
    return mFillRule == other.mFillRule && mPreserve == other.mPreserve;
  }
  constexpr bool operator!=(const IFillOptions& other) const { return !(*this == other); }
};
