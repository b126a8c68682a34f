/*
 * Holds a plug-in's parameters and passes values between them and an editor view, when one is
 * attached. Calls toward the editor are dropped while mEditorView is null. Calls from the UI
 * update a parameter and then route through OnParamChange. Window opening and closing go through
 * stored function objects.
 */
#include "framework/core/IEditorDelegate.h"

#include <algorithm>

// Negative counts become 0. mParams is sized from mNParams, so mNParams must be declared before
// mParams in the class.
IEditorDelegate::IEditorDelegate(int nParams)
  : mNParams(std::max(nParams, 0))
  , mParams(std::make_unique<IParam[]>(static_cast<std::size_t>(mNParams)))
{
}

IEditorDelegate::~IEditorDelegate() = default;

void IEditorDelegate::SendParameterValueFromDelegate(int paramIdx, double value, bool normalized)
{
  // Without an editor view the value is dropped, and the parameter itself is not touched here.
  if (mEditorView)
    mEditorView->SetParameterValueFromDelegate(paramIdx, value, normalized);
}

void IEditorDelegate::SendControlValueFromDelegate(int ctrlTag, double normalizedValue)
{
  if (mEditorView)
    mEditorView->SetControlValueFromDelegate(ctrlTag, normalizedValue);
}

// Out of line on purpose: where callers see the null branch inlined, the compiler warns about
// dereferences that an index check before them already rules out.
IParam* IEditorDelegate::GetParam(int paramIdx)
{
  // Any index outside 0 to mNParams - 1 gives null.
  return paramIdx >= 0 && paramIdx < mNParams ? &mParams[paramIdx] : nullptr;
}

const IParam* IEditorDelegate::GetParam(int paramIdx) const
{
  return paramIdx >= 0 && paramIdx < mNParams ? &mParams[paramIdx] : nullptr;
}

void IEditorDelegate::OnParamChange(int paramIdx, EParamSource source, int sampleOffset)
{
  // Drops the source and sample offset and forwards to the one-argument overload.
  OnParamChange(paramIdx);
}

void IEditorDelegate::OnParamReset(EParamSource source)
{
  // Each parameter is reported with an offset of -1 before the editor is refreshed with every
  // normalized value.
  for (int i = 0; i < mNParams; ++i)
    OnParamChange(i, source, -1);
  SendCurrentParamValuesFromDelegate();
}

void IEditorDelegate::SendArbitraryMsgFromUI(int msgTag, int ctrlTag, int dataSize, const void* data)
{
  OnMessage(msgTag, ctrlTag, dataSize, data);
}

void IEditorDelegate::SendCurrentParamValuesFromDelegate()
{
  for (int i = 0; i < mNParams; ++i)
    SendParameterValueFromDelegate(i, mParams[i].GetNormalized(), true);
}

void IEditorDelegate::SendParameterValueFromUI(int paramIdx, double normalizedValue)
{
  // An index out of range is ignored, with no change and no notification.
  IParam* param = GetParam(paramIdx);
  if (!param)
    return;
  param->SetNormalized(normalizedValue);
  // The new value is not sent back to the editor view, only through OnParamChange with source kUI.
  OnParamChange(paramIdx, kUI, -1);
}

bool IEditorDelegate::OpenEditorWindow(void* pParent)
{
  // Gives false when no open function has been set.
  return mOpenEditorFunc && mOpenEditorFunc(pParent);
}

void IEditorDelegate::CloseEditorWindow()
{
  if (mCloseEditorFunc)
    mCloseEditorFunc();
}

void IEditorDelegate::EditorIdle()
{
  if (mEditorView)
    mEditorView->OnHostIdle();
}

void IEditorDelegate::EditorResizeFromHost(int windowWidth, int windowHeight)
{
  if (mEditorView)
    mEditorView->ResizeFromHost(windowWidth, windowHeight);
}

void IEditorDelegate::EndEditorDrag()
{
  if (mEditorView)
    mEditorView->ReleaseMouseCapture();
}

int IEditorDelegate::GetEditorWindowWidth() const
{
  // Without an editor view, the stored editor size is reported.
  return mEditorView ? mEditorView->WindowWidth() : mEditorWidth;
}

int IEditorDelegate::GetEditorWindowHeight() const
{
  return mEditorView ? mEditorView->WindowHeight() : mEditorHeight;
}
