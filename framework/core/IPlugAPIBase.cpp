/*
 * Applies an editor control's normalised value to its parameter, then tells the host and the
 * plug-in.
 */
#include "framework/core/IPlugAPIBase.h"

void IPlugAPIBase::SendParameterValueFromUI(int paramIdx, double normalizedValue)
{
  IParam* param = GetParam(paramIdx);
  if (!param)
    return;
  param->SetNormalized(normalizedValue);
  InformHostOfParamChange(paramIdx, param->GetNormalized());
  OnParamChange(paramIdx, kUI, -1);
}
