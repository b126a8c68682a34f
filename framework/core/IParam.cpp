/*
 * Implements one parameter's value rules. Init stores the range, shape, unit and display settings,
 * derives the display precision from the step and constrains the default; the typed Init helpers
 * choose type, shape and unit and then attach display texts. Every write goes through Constrain,
 * and normalised conversions go through the Shape's mapping with the result clamped to 0..1.
 * Display takes a display text first, then a display function, then a formatted number, and
 * StringToValue reads texts and numbers back.
 */
#include "framework/core/IParam.h"
#include "math/PortableMath.h"

#include "framework/core/WDL_String.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace
{
double Clamp01(double n)
{
  // A NaN fails the comparison, so it maps to 0 rather than passing through.
  if (!(n >= 0.0)) // also NaN
    return 0.0;
  return n > 1.0 ? 1.0 : n;
}

// Decimals a display needs to show a step: 0.1 needs one, 0.5 one, 1 none. Capped at six.
int PrecisionForStep(double step)
{
  // Multiplies by ten until the step is whole within a tolerance scaled to its size: step 0.25
  // goes to 2.5 and then 25, giving 2; steps 0 and 1 give 0.
  int precision = 0;
  double scaled = std::fabs(step);
  while (precision < 6 && std::fabs(scaled - std::round(scaled)) > 1e-9 * std::max(1.0, scaled))
  {
    scaled *= 10.0;
    ++precision;
  }
  return precision;
}
} // namespace

double IParam::Shape::FromNormalized(double n, double min, double max) const
{
  switch (kind)
  {
  case kPowCurve:
    // With min 0, max 100 and exponent 2, n 0.5 gives 100 x 0.25 = 25.
    return min + (max - min) * PortableMath::Pow(n, exponent);
  case kExp:
    // With min 20 and max 20000, n 0.5 gives exp(ln 20 + 0.5 ln 1000), about 632.5, which is the
    // geometric middle of the range.
    return PortableMath::Exp(PortableMath::Log(min) + n * PortableMath::Log(max / min));
  case kLinear:
  default:
    return min + (max - min) * n;
  }
}

double IParam::Shape::ToNormalized(double value, double min, double max) const
{
  switch (kind)
  {
  case kPowCurve:
    // The inverse of the curve: 25 in 0..100 gives 0.25, and 0.25^(1/2) = 0.5.
    return PortableMath::Pow((value - min) / (max - min), 1.0 / exponent);
  case kExp:
    return (PortableMath::Log(value) - PortableMath::Log(min)) / PortableMath::Log(max / min);
  case kLinear:
  default:
    return (value - min) / (max - min);
  }
}

void IParam::Init(EParamType type, const char* name, double defaultValue, double minValue, double maxValue,
                  double step, const char* label, int flags, const char* group, const Shape& shape, EParamUnit unit)
{
  mType = type;
  mName = name ? name : "";
  mLabel = label ? label : "";
  mGroup = group ? group : "";
  mFlags = flags;
  mMin = minValue;
  // Swapped bounds collapse to an empty range at minValue: min 10 with max 5 gives 10..10.
  mMax = std::max(minValue, maxValue);
  mStep = step;
  mShape = shape;
  mUnit = unit;
  mDisplayPrecision = PrecisionForStep(step);
  mDefault = minValue; // Constrain below needs a finite fallback before the real default is known.
  // A NaN default therefore ends as minValue; any other default is clamped into the range.
  mDefault = Constrain(defaultValue);
  // The current value starts at the constrained default.
  mValue.store(mDefault, std::memory_order_relaxed);
}

void IParam::InitBool(const char* name, bool defaultValue, const char* label, int flags, const char* group,
                      const char* offText, const char* onText)
{
  // A step of 1 gives display precision 0, and the texts are keyed at exactly 0 and 1.
  Init(kTypeBool, name, defaultValue ? 1.0 : 0.0, 0.0, 1.0, 1.0, label, flags, group, ShapeLinear(), kUnitCustom);
  mDisplayTexts.clear();
  SetDisplayText(0.0, offText);
  SetDisplayText(1.0, onText);
}

void IParam::InitEnum(const char* name, int defaultValue, int nEnums, const char* label, int flags, const char* group)
{
  // A count of 0 or less still yields one value, so the range becomes 0..0.
  const int count = nEnums > 1 ? nEnums : 1;
  Init(kTypeEnum, name, defaultValue, 0.0, static_cast<double>(count - 1), 1.0, label, flags, group, ShapeLinear(),
       kUnitCustom);
  // Removes a display function and texts left by an earlier Init on this parameter.
  mDisplayFunc = nullptr;
  mDisplayTexts.clear();
}

void IParam::InitEnum(const char* name, int defaultValue, std::initializer_list<const char*> listItems, int flags,
                      const char* group)
{
  InitEnum(name, defaultValue, static_cast<int>(listItems.size()), "", flags, group);
  int value = 0;
  // Each item becomes the display text of its index, in list order: 0, 1, 2 and so on.
  for (const char* item : listItems)
    SetDisplayText(value++, item);
}

void IParam::InitDouble(const char* name, double defaultValue, double minValue, double maxValue, double step,
                        const char* label, int flags, const char* group, const Shape& shape, EParamUnit unit,
                        DisplayFunc displayFunc)
{
  Init(kTypeDouble, name, defaultValue, minValue, maxValue, step, label, flags, group, shape, unit);
  mDisplayFunc = std::move(displayFunc);
}

void IParam::InitFrequency(const char* name, double defaultValue, double minValue, double maxValue, double step,
                           int flags, const char* group)
{
  // Uses the exponential shape, so the range needs a minimum above 0, as the default of 0.1 gives.
  InitDouble(name, defaultValue, minValue, maxValue, step, "Hz", flags, group, ShapeExp(), kUnitFrequency);
}

void IParam::InitGain(const char* name, double defaultValue, double minValue, double maxValue, double step,
                      int flags, const char* group)
{
  InitDouble(name, defaultValue, minValue, maxValue, step, "dB", flags, group, ShapeLinear(), kUnitDB);
}

void IParam::InitPercentage(const char* name, double defaultValue, double minValue, double maxValue, int flags,
                            const char* group)
{
  InitDouble(name, defaultValue, minValue, maxValue, 1.0, "%", flags, group, ShapeLinear(), kUnitPercentage);
}

double IParam::Constrain(double value) const
{
  if (std::isnan(value))
    return mDefault;
  if (mType == kTypeBool)
    return value >= 0.5 ? 1.0 : 0.0;
  if (mType == kTypeEnum)
    return std::round(std::clamp(value, mMin, mMax));
  return std::clamp(value, mMin, mMax);
}

double IParam::ToNormalized(double value) const
{
  if (mType == kTypeBool)
    return value >= 0.5 ? 1.0 : 0.0;
  // An empty range has no position within it, and returning 0 avoids dividing by zero in the
  // shape.
  if (!(mMax > mMin))
    return 0.0;
  // Out-of-range input is clamped first, so it maps to 0 or 1 instead of beyond.
  return Clamp01(mShape.ToNormalized(std::clamp(value, mMin, mMax), mMin, mMax));
}

double IParam::FromNormalized(double normalized) const
{
  const double n = Clamp01(normalized);
  if (mType == kTypeBool)
    return n >= 0.5 ? 1.0 : 0.0;
  // Constrain after the mapping rounds list values to a whole index and keeps floating-point drift
  // inside the range.
  return Constrain(mShape.FromNormalized(n, mMin, mMax));
}

void IParam::GetDisplay(double value, WDL_String& display, bool withDisplayText) const
{
  if (withDisplayText)
  {
    if (const char* text = GetDisplayText(value))
    {
      display.Set(text);
      return;
    }
  }
  if (mDisplayFunc)
  {
    mDisplayFunc(value, display);
    return;
  }
  // Values that round to zero at the shown precision print without a minus sign.
  const double halfUnit = 0.5 * std::pow(10.0, -mDisplayPrecision);
  const double shown = std::fabs(value) < halfUnit ? 0.0 : value;
  display.SetFormatted(64, "%.*f", mDisplayPrecision, shown);
}

bool IParam::StringToValue(const char* text, double& value) const
{
  if (!text)
    return false;
  // Display texts are matched exactly before number parsing, so "on" reads as 1 even though it is
  // not a number.
  for (const auto& [textValue, displayText] : mDisplayTexts)
  {
    if (displayText == text)
    {
      value = textValue;
      return true;
    }
  }
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(text, &end);
  // Rejects text without a leading number, an overflow and NaN; text after the number is ignored,
  // so "3 dB" reads as 3.
  if (end == text || errno == ERANGE || std::isnan(parsed))
    return false;
  value = parsed;
  return true;
}

void IParam::SetDisplayText(double value, const char* text)
{
  // Overwrites any text already keyed at that value; a null text is stored as empty.
  mDisplayTexts[value] = text ? text : "";
}

const char* IParam::GetDisplayText(double value) const
{
  // A switch looks up the rounded key, so 0.7 finds the text at 1; other types need an exact key.
  const auto found = mDisplayTexts.find(mType == kTypeBool ? (value >= 0.5 ? 1.0 : 0.0) : value);
  return found == mDisplayTexts.end() ? nullptr : found->second.c_str();
}
