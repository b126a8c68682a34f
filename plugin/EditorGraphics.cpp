#include "plugin/VardelQ5870.h"

#include "framework/graphics/IGraphicsEditor.h"

namespace
{
constexpr int kEditorFramesPerSecond = 60;
constexpr float kEditorDrawScale = 1.f;
} // namespace

#if defined(_WIN32)
#include "entry/ModuleHandle.h"
#include "framework/graphics/win/IGraphicsWin.h"

IGraphics* VardelQ5870::CreateEditorGraphics()
{
  auto* pGraphics = new IGraphicsWin(*this, GetEditorWidth(), GetEditorHeight(), kEditorFramesPerSecond, kEditorDrawScale);
  // The fonts are resources of the module the host loaded.
  pGraphics->SetWinModuleHandle(gModuleHandle);
  return pGraphics;
}
#elif defined(__linux__)
#include "framework/graphics/linux/IGraphicsLinux.h"

IGraphics* VardelQ5870::CreateEditorGraphics()
{
  return new IGraphicsLinux(*this, GetEditorWidth(), GetEditorHeight(), kEditorFramesPerSecond, kEditorDrawScale);
}
#endif

void VardelQ5870::InstallEditorFunctions()
{
#if defined(_WIN32) || defined(__linux__)
  mMakeGraphicsFunc = [this] { return CreateEditorGraphics(); };
#endif
  mLayoutFunc = [this](IGraphics* pGraphics) { BuildLayout(pGraphics); };
  InstallEditorHooks(*this);
}
