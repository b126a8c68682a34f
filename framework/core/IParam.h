#pragma once

#include <atomic>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>

class WDL_String;

// One plug-in parameter: its range, shape, unit, display texts and current plain value.
//
// Threads: the value is a relaxed atomic, written whole by whichever thread delivers a change and
// read whole by the audio thread; everything else is fixed by the Init call at construction.
class IParam
{
public:
  enum EParamType
  {
    kTypeNone,
    kTypeBool,
    kTypeDouble,
    kTypeEnum, // a list of named whole values 0 .. n-1
  };

  enum EParamUnit
  {
    kUnitCustom,
    kUnitPercentage,
    kUnitDB,
    kUnitFrequency,
  };

  enum EFlags
  {
    kFlagsNone = 0,
    kFlagCannotAutomate = 1,
  };

  using DisplayFunc = std::function<void(double value, WDL_String& display)>;

  // How a normalised value n in 0..1 maps onto min..max. A plain value type: the shapes below are
  // its only variants and add no members, so passing one by the base is lossless.
  struct Shape
  {
    enum EKind
    {
      kLinear,
      kPowCurve,
      kExp,
    };

    EKind kind = kLinear;
    double exponent = 1.0;

    double FromNormalized(double n, double min, double max) const;
    double ToNormalized(double value, double min, double max) const;
  };

  // min + (max - min) x n
  struct ShapeLinear : Shape
  {
    ShapeLinear() : Shape{kLinear, 1.0} {}
  };

  // min + (max - min) x n^exponent; normalising takes the 1/exponent-th power.
  struct ShapePowCurve : Shape
  {
    explicit ShapePowCurve(double shapeExponent) : Shape{kPowCurve, shapeExponent} {}
  };

  // exp(ln min + n x ln(max / min)); needs min > 0.
  struct ShapeExp : Shape
  {
    ShapeExp() : Shape{kExp, 1.0} {}
  };

  IParam() = default;
  IParam(const IParam&) = delete;
  IParam& operator=(const IParam&) = delete;

  void InitBool(const char* name, bool defaultValue, const char* label = "", int flags = kFlagsNone,
                const char* group = "", const char* offText = "off", const char* onText = "on");
  // A list of nEnums named values 0 .. nEnums-1 (at least one); the names are their display texts.
  void InitEnum(const char* name, int defaultValue, int nEnums, const char* label = "", int flags = kFlagsNone,
                const char* group = "");
  void InitEnum(const char* name, int defaultValue, std::initializer_list<const char*> listItems,
                int flags = kFlagsNone, const char* group = "");
  void InitDouble(const char* name, double defaultValue, double minValue, double maxValue, double step,
                  const char* label = "", int flags = kFlagsNone, const char* group = "",
                  const Shape& shape = ShapeLinear(), EParamUnit unit = kUnitCustom,
                  DisplayFunc displayFunc = nullptr);
  void InitFrequency(const char* name, double defaultValue = 1000.0, double minValue = 0.1,
                     double maxValue = 10000.0, double step = 0.1, int flags = kFlagsNone,
                     const char* group = "");
  void InitGain(const char* name, double defaultValue = 0.0, double minValue = -70.0, double maxValue = 24.0,
                double step = 0.5, int flags = kFlagsNone, const char* group = "");
  void InitPercentage(const char* name, double defaultValue = 0.0, double minValue = 0.0,
                      double maxValue = 100.0, int flags = kFlagsNone, const char* group = "");

  // Clamped to the range; a switch goes to the nearer of 0 and 1 (0.5 to 1), a list value to the
  // nearest whole value; NaN, which no range holds, becomes the default.
  double Constrain(double value) const;

  void Set(double value) { mValue.store(Constrain(value), std::memory_order_relaxed); }
  void SetNormalized(double normalized) { Set(FromNormalized(normalized)); }
  void SetToDefault() { Set(mDefault); }

  double Value() const { return mValue.load(std::memory_order_relaxed); }
  bool Bool() const { return Value() >= 0.5; }
  // The value mapped by the shape to 0..1, clamped to 0..1.
  double GetNormalized() const { return ToNormalized(Value()); }

  double ToNormalized(double value) const;
  double FromNormalized(double normalized) const;

  // The value as a text: its display text if it has one, else the number with the decimals the
  // step shows.
  void GetDisplay(WDL_String& display, bool withDisplayText = true) const { GetDisplay(Value(), display, withDisplayText); }
  void GetDisplay(double value, WDL_String& display, bool withDisplayText = true) const;
  // Reads a display text or a number back into a plain value (not yet constrained). Returns false
  // for text that is neither.
  bool StringToValue(const char* text, double& value) const;

  void SetDisplayText(double value, const char* text);
  // The display text of value, or nullptr.
  const char* GetDisplayText(double value) const;
  int NDisplayTexts() const { return static_cast<int>(mDisplayTexts.size()); }

  const char* GetName() const { return mName.c_str(); }
  const char* GetLabel() const { return mLabel.c_str(); }
  const char* GetGroup() const { return mGroup.c_str(); }
  EParamType Type() const { return mType; }
  EParamUnit Unit() const { return mUnit; }
  const Shape& GetShape() const { return mShape; }
  int GetFlags() const { return mFlags; }
  bool GetCanAutomate() const { return (mFlags & kFlagCannotAutomate) == 0; }
  double GetDefault() const { return mDefault; }
  double GetMin() const { return mMin; }
  double GetMax() const { return mMax; }
  double GetRange() const { return mMax - mMin; }
  double GetStep() const { return mStep; }
  int GetDisplayPrecision() const { return mDisplayPrecision; }

private:
  void Init(EParamType type, const char* name, double defaultValue, double minValue, double maxValue, double step,
            const char* label, int flags, const char* group, const Shape& shape, EParamUnit unit);

  EParamType mType = kTypeNone;
  std::string mName;
  std::string mLabel;
  std::string mGroup;
  EParamUnit mUnit = kUnitCustom;
  Shape mShape;
  int mFlags = kFlagsNone;
  double mDefault = 0.0;
  double mMin = 0.0;
  double mMax = 1.0;
  double mStep = 1.0;
  int mDisplayPrecision = 0;
  DisplayFunc mDisplayFunc;
  std::map<double, std::string> mDisplayTexts;
  std::atomic<double> mValue{0.0};
};
