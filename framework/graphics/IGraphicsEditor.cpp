/*
 * Opens and closes a delegate's editor and installs both as its hooks. OpenEditor gives the new
 * context to the delegate before opening the window, so a failed open is undone by the same
 * CloseEditor path that finds the context through GetUI.
 */
#include "framework/graphics/IGraphicsEditor.h"

#include <memory>

#include "framework/core/IEditorDelegate.h"
#include "framework/graphics/IGraphics.h"

IGraphics* OpenEditor(IEditorDelegate& delegate, void* pParent)
{
  // Closing first means a second open never leaves two contexts tied to one delegate.
  CloseEditor(delegate);
  if (!delegate.mMakeGraphicsFunc)
    return nullptr;
  std::unique_ptr<IGraphics> graphics(delegate.mMakeGraphicsFunc());
  if (!graphics)
    return nullptr;
  // The raw pointer stays usable after the move below because the delegate then owns the context.
  IGraphics* pGraphics = graphics.get();
  pGraphics->SetDelegate(&delegate);
  pGraphics->SetSizeConstraints(delegate.GetMinWidth(), delegate.GetMaxWidth(), delegate.GetMinHeight(),
                                delegate.GetMaxHeight());
  if (delegate.mLayoutFunc)
    delegate.mLayoutFunc(pGraphics);
  delegate.SetEditorView(std::move(graphics));
  delegate.OnUIOpen();
  if (pParent && !pGraphics->OpenWindow(pParent))
  {
    // OnUIOpen has already run, so CloseEditor pairs it with OnUIClose and destroys the context.
    CloseEditor(delegate);
    return nullptr;
  }
  return pGraphics;
}

void CloseEditor(IEditorDelegate& delegate)
{
  IGraphics* pGraphics = delegate.GetUI();
  if (!pGraphics)
    return;
  // A drag the user had not finished ends as a release would: the host hears its gesture end.
  pGraphics->ReleaseMouseCapture();
  // OnUIClose runs while the context and its window still exist; SetEditorView(nullptr) then
  // destroys it.
  delegate.OnUIClose();
  pGraphics->CloseWindow();
  delegate.SetEditorView(nullptr);
}

void InstallEditorHooks(IEditorDelegate& delegate)
{
  // Both hooks hold the delegate by reference, so it must outlive them.
  delegate.mOpenEditorFunc = [&delegate](void* pParent) { return OpenEditor(delegate, pParent) != nullptr; };
  delegate.mCloseEditorFunc = [&delegate] { CloseEditor(delegate); };
}
