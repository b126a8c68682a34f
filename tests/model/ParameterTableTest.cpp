/*
 * Checks kParameterTable against three sets of rules: what each row's kind implies, valid ranges
 * with unique names, and exact values for selected rows. The first test derives a row's unit, step
 * and shape from its kind. The second test checks that each default lies in its range and counts
 * the distinct names against kNumParams. The third test indexes the table by enum value and
 * compares each chosen row with the values written out in the test.
 */
#include "model/ParameterTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// What each framework operation implies, which the rows must repeat for readers that do not call
// the framework (a format's parameter infos).
TEST(ParameterTable, EachRowAgreesWithItsKind)
{
  for (const ParameterDefinition& row : kParameterTable)
  {
    SCOPED_TRACE(row.name);
    // Every row must have an empty group. kDouble rows get no kind-specific checks below.
    EXPECT_STREQ(row.group, "");
    switch (row.kind)
    {
    case EParamKind::kBool:
      // A bool row's range is [0,1] with step 1, so its default must be exactly 0 or 1.
      EXPECT_TRUE(row.defaultValue == 0.0 || row.defaultValue == 1.0);
      EXPECT_EQ(row.minValue, 0.0);
      EXPECT_EQ(row.maxValue, 1.0);
      EXPECT_EQ(row.step, 1.0);
      EXPECT_STREQ(row.unit, "");
      EXPECT_EQ(row.shape, EParamShape::kLinear);
      break;
    case EParamKind::kFrequency:
      EXPECT_STREQ(row.unit, "Hz");
      EXPECT_EQ(row.shape, EParamShape::kExp);
      EXPECT_GT(row.minValue, 0.0) << "an exponential shape needs a positive range";
      break;
    case EParamKind::kGain:
      EXPECT_STREQ(row.unit, "dB");
      EXPECT_EQ(row.shape, EParamShape::kLinear);
      break;
    case EParamKind::kPercentage:
      EXPECT_STREQ(row.unit, "%");
      EXPECT_EQ(row.step, 1.0);
      EXPECT_EQ(row.shape, EParamShape::kLinear);
      break;
    case EParamKind::kDouble:
      break;
    }
    // Only kPowCurve rows may use an exponent other than 1.0, and a power curve's exponent must be
    // positive.
    if (row.shape != EParamShape::kPowCurve)
      EXPECT_EQ(row.exponent, 1.0);
    else
      EXPECT_GT(row.exponent, 0.0);
  }
}

TEST(ParameterTable, DefaultsLieInTheirRangesAndNamesAreUnique)
{
  std::set<std::string> names;
  for (const ParameterDefinition& row : kParameterTable)
  {
    SCOPED_TRACE(row.name);
    EXPECT_LT(row.minValue, row.maxValue);
    EXPECT_GE(row.defaultValue, row.minValue);
    EXPECT_LE(row.defaultValue, row.maxValue);
    EXPECT_GT(row.step, 0.0);
    // insert returns false for a repeated name, so the row that duplicates a name fails here.
    EXPECT_TRUE(names.insert(row.name).second) << "the state document keys parameters by name";
  }
  // With every name unique, this count shows the table has exactly kNumParams rows.
  EXPECT_EQ(names.size(), static_cast<std::size_t>(kNumParams));
}

// The rows the engine mapping and the state document depend on most, to the value.
TEST(ParameterTable, WorkedRows)
{
  struct Case
  {
    EParams index;
    const char* name;
    EParamKind kind;
    double defaultValue;
    double minValue;
    double maxValue;
    EParamShape shape;
    double exponent;
  };
  const Case cases[] = {
    {kInputGain, "Input Gain", EParamKind::kDouble, 0.0, -5.0, 65.0, EParamShape::kPowCurve, 2.0},
    {kEQLowFreq, "EQ Low Freq.", EParamKind::kFrequency, 100.0, 30.0, 450.0, EParamShape::kExp, 1.0},
    {kCompThreshold, "Comp. Thresh.", EParamKind::kGain, 0.0, -60.0, 0.0, EParamShape::kLinear, 1.0},
    {kCompRatio, "Comp. Ratio", EParamKind::kDouble, 4.0, 1.0, 20.0, EParamShape::kLinear, 1.0},
    {kCompDryWet, "Comp. Dry/Wet", EParamKind::kPercentage, 100.0, 0.0, 100.0, EParamShape::kLinear, 1.0},
    {kCompEnable, "Comp. Enable", EParamKind::kBool, 0.0, 0.0, 1.0, EParamShape::kLinear, 1.0},
    {kOutputGain, "Output Gain", EParamKind::kDouble, 0.0, -60.0, 0.0, EParamShape::kPowCurve, 0.5},
  };
  for (const Case& c : cases)
  {
    // The enum value is used as an array position, so the next line checks that the row found
    // there carries that same index.
    const ParameterDefinition& row = kParameterTable[static_cast<std::size_t>(c.index)];
    EXPECT_EQ(row.index, c.index);
    EXPECT_STREQ(row.name, c.name);
    EXPECT_EQ(row.kind, c.kind) << c.name;
    EXPECT_EQ(row.defaultValue, c.defaultValue) << c.name;
    EXPECT_EQ(row.minValue, c.minValue) << c.name;
    EXPECT_EQ(row.maxValue, c.maxValue) << c.name;
    EXPECT_EQ(row.shape, c.shape) << c.name;
    EXPECT_EQ(row.exponent, c.exponent) << c.name;
  }
}

} // namespace
