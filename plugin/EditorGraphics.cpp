#include "plugin/VardelQ5870.h"

#include "framework/graphics/IGraphicsEditor.h"

#if defined(__linux__)
#include "framework/graphics/linux/IGraphicsLinux.h"

namespace
{
constexpr int kEditorFramesPerSecond = 60;
constexpr float kEditorDrawScale = 1.f;
} // namespace

IGraphics* VardelQ5870::CreateEditorGraphics()
{
  return new IGraphicsLinux(*this, GetEditorWidth(), GetEditorHeight(), kEditorFramesPerSecond, kEditorDrawScale);
}
#endif

void VardelQ5870::InstallEditorFunctions()
{
#if defined(__linux__)
  mMakeGraphicsFunc = [this] { return CreateEditorGraphics(); };
#endif
  mLayoutFunc = [this](IGraphics* pGraphics) { BuildLayout(pGraphics); };
  InstallEditorHooks(*this);
}
