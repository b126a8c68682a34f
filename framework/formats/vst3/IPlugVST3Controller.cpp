#include "framework/formats/vst3/IPlugVST3.h"

#include "framework/core/WDL_String.h"
#include "framework/formats/vst3/Vst3EditorView.h"
#include "framework/formats/vst3/Vst3Text.h"

#include <cmath>
#include <cstring>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// A host text field is a String128: at most 128 units, terminated or not.
constexpr std::size_t kString128Units = 128;
} // namespace

IParam* IPlugVST3::ParamFromId(ParamID id)
{
  return id < static_cast<ParamID>(NParams()) ? GetParam(static_cast<int>(id)) : nullptr;
}

int32 PLUGIN_API IPlugVST3::getParameterCount()
{
  return NParams();
}

tresult PLUGIN_API IPlugVST3::getParameterInfo(int32 paramIndex, ParameterInfo& info)
{
  const IParam* param = GetParam(paramIndex);
  if (!param)
    return kInvalidArgument;
  std::memset(&info, 0, sizeof(info));
  info.id = static_cast<ParamID>(paramIndex);
  Utf8ToField(param->GetName(), info.title, kString128Units);
  Utf8ToField(param->GetName(), info.shortTitle, kString128Units);
  Utf8ToField(param->GetLabel(), info.units, kString128Units);
  info.stepCount = param->Type() == IParam::kTypeBool ? 1 : 0;
  info.defaultNormalizedValue = param->ToNormalized(param->GetDefault());
  info.unitId = 0;
  info.flags = param->GetCanAutomate() ? ParameterInfo::kCanAutomate : ParameterInfo::kNoFlags;
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string)
{
  const IParam* param = ParamFromId(id);
  if (!param || !string || !std::isfinite(valueNormalized))
    return kInvalidArgument;
  WDL_String display;
  param->GetDisplay(param->FromNormalized(valueNormalized), display);
  Utf8ToField(display.Get(), string, kString128Units);
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::getParamValueByString(ParamID id, TChar* string, ParamValue& valueNormalized)
{
  const IParam* param = ParamFromId(id);
  if (!param || !string)
    return kInvalidArgument;
  double value = 0.0;
  if (!param->StringToValue(Utf16ToUtf8(string, kString128Units).c_str(), value))
    return kResultFalse;
  valueNormalized = param->ToNormalized(param->Constrain(value));
  return kResultOk;
}

ParamValue PLUGIN_API IPlugVST3::normalizedParamToPlain(ParamID id, ParamValue valueNormalized)
{
  const IParam* param = ParamFromId(id);
  if (!param || !std::isfinite(valueNormalized))
    return 0.0;
  return param->FromNormalized(valueNormalized);
}

ParamValue PLUGIN_API IPlugVST3::plainParamToNormalized(ParamID id, ParamValue plainValue)
{
  const IParam* param = ParamFromId(id);
  if (!param || std::isnan(plainValue))
    return 0.0;
  return param->ToNormalized(param->Constrain(plainValue));
}

ParamValue PLUGIN_API IPlugVST3::getParamNormalized(ParamID id)
{
  const IParam* param = ParamFromId(id);
  return param ? param->GetNormalized() : 0.0;
}

tresult PLUGIN_API IPlugVST3::setParamNormalized(ParamID id, ParamValue value)
{
  IParam* param = ParamFromId(id);
  if (!param || !std::isfinite(value))
    return kInvalidArgument;
  // The controller's parameters are the processor's: the value reaches the plug-in and the editor.
  param->SetNormalized(value);
  OnParamChange(static_cast<int>(id), kHost, -1);
  SendParameterValueFromDelegate(static_cast<int>(id), param->GetNormalized(), true);
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::setComponentHandler(IComponentHandler* handler)
{
  if (handler == mComponentHandler)
    return kResultOk;
  // A drag in the editor is one gesture for one handler: it ends now, telling its end to the
  // handler that heard it begin, before that handler goes.
  EndEditorDrag();
  if (handler)
    handler->addRef();
  if (mComponentHandler)
    mComponentHandler->release();
  mComponentHandler = handler;
  return kResultOk;
}

IPlugView* PLUGIN_API IPlugVST3::createView(FIDString name)
{
  // Some hosts ask without a name.
  if ((name && std::strcmp(name, "editor") != 0) || !HasUI() || !mMakeGraphicsFunc)
    return nullptr;
  return new Vst3EditorView(*this);
}

bool IPlugVST3::EditorResizeFromUI(int windowWidth, int windowHeight)
{
  return mOpenEditorView && mOpenEditorView->ResizeFromEditor(windowWidth, windowHeight);
}

void IPlugVST3::BeginInformHostOfParamChange(int paramIdx)
{
  if (mComponentHandler && GetParam(paramIdx))
    mComponentHandler->beginEdit(static_cast<ParamID>(paramIdx));
}

void IPlugVST3::InformHostOfParamChange(int paramIdx, double normalizedValue)
{
  if (mComponentHandler && GetParam(paramIdx))
    mComponentHandler->performEdit(static_cast<ParamID>(paramIdx), normalizedValue);
}

void IPlugVST3::EndInformHostOfParamChange(int paramIdx)
{
  if (mComponentHandler && GetParam(paramIdx))
    mComponentHandler->endEdit(static_cast<ParamID>(paramIdx));
}

void IPlugVST3::RestartComponent(int32 flags)
{
  if (mComponentHandler)
    mComponentHandler->restartComponent(flags);
}

void IPlugVST3::InformHostOfPresetChange()
{
  RestartComponent(kParamValuesChanged);
}

void IPlugVST3::OnParamChange(int paramIdx, EParamSource source, int sampleOffset)
{
  IPlugAPIBase::OnParamChange(paramIdx, source, sampleOffset);
  // A preset recall or state load runs the change for every parameter in index order; after the
  // last one the host re-reads all values. Recalls run on the UI thread, never on the audio thread.
  if (source == kPresetRecall && paramIdx == NParams() - 1)
    RestartComponent(kParamValuesChanged);
}
