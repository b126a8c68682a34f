/*
 * Turns the rows of kParameterTable into framework parameters. DeclareParameter picks the IParam
 * initialiser by the row's kind and passes on the row's name, default, range, step, unit and
 * group. FrameworkShape translates the row's curve for the plain double kind. DeclareParameters
 * runs this for each row on the delegate's parameter at the row's index.
 */
#include "plugin/ParameterTable.h"

#include "framework/core/IEditorDelegate.h"
#include "framework/core/IParam.h"

namespace
{
// Only kDouble rows reach this. kLinear, and any value the switch does not name, fall through to
// the linear shape.
IParam::Shape FrameworkShape(const ParameterDefinition& definition)
{
  switch (definition.shape)
  {
  case EParamShape::kPowCurve: return IParam::ShapePowCurve(definition.exponent);
  case EParamShape::kExp: return IParam::ShapeExp();
  case EParamShape::kLinear: break;
  }
  return IParam::ShapeLinear();
}
} // namespace

void DeclareParameter(IParam& param, const ParameterDefinition& d)
{
  constexpr int kNoFlags = IParam::kFlagsNone;
  switch (d.kind)
  {
  case EParamKind::kBool:
    // A bool's default counts as on from 0.5, the same threshold the engine mapping uses for
    // switches.
    param.InitBool(d.name, d.defaultValue >= 0.5, d.unit, kNoFlags, d.group);
    break;
  case EParamKind::kDouble:
    param.InitDouble(d.name, d.defaultValue, d.minValue, d.maxValue, d.step, d.unit, kNoFlags, d.group,
                     FrameworkShape(d));
    break;
  case EParamKind::kFrequency:
    param.InitFrequency(d.name, d.defaultValue, d.minValue, d.maxValue, d.step, kNoFlags, d.group);
    break;
  case EParamKind::kGain:
    param.InitGain(d.name, d.defaultValue, d.minValue, d.maxValue, d.step, kNoFlags, d.group);
    break;
  case EParamKind::kPercentage:
    param.InitPercentage(d.name, d.defaultValue, d.minValue, d.maxValue, kNoFlags, d.group);
    break;
  }
}

void DeclareParameters(IEditorDelegate& delegate)
{
  for (const ParameterDefinition& definition : kParameterTable)
    DeclareParameter(*delegate.GetParam(definition.index), definition);
}
