#include "plugin/VardelQ5870.h"

#include "framework/graphics/IGraphicsEditor.h"
#include "plugin/PluginConfig.h"

#if defined(VQ_GRAPHICS_MAC)
#include "framework/graphics/mac/IGraphicsMac.h"
#elif defined(_WIN32)
#include "entry/ModuleHandle.h"
#include "framework/graphics/win/IGraphicsWin.h"
#elif defined(__linux__)
#include "framework/graphics/linux/IGraphicsLinux.h"
#endif

#if defined(VQ_GRAPHICS_MAC) || defined(_WIN32) || defined(__linux__)
namespace
{
constexpr int kEditorFramesPerSecond = 60;
constexpr float kEditorDrawScale = 1.f;
} // namespace
#endif

#if defined(VQ_GRAPHICS_MAC)
// The macOS view finds the editor's fonts in the resource folder of the bundle installed under
// the bundle identifier, then in the "VardelQ5870" folder of the user's Music folder.
IGraphics* VardelQ5870::CreateEditorGraphics()
{
  IGraphicsMac* pGraphics = new IGraphicsMac(*this, GetEditorWidth(), GetEditorHeight(), kEditorFramesPerSecond,
                                             kEditorDrawScale);
  pGraphics->SetBundleID(kMacBundleID);
  pGraphics->SetSharedResourcesSubPath(kSharedResourcesSubPath);
  return pGraphics;
}
#elif defined(_WIN32)
IGraphics* VardelQ5870::CreateEditorGraphics()
{
  auto* pGraphics = new IGraphicsWin(*this, GetEditorWidth(), GetEditorHeight(), kEditorFramesPerSecond, kEditorDrawScale);
  // The fonts are resources of the module the host loaded.
  pGraphics->SetWinModuleHandle(gModuleHandle);
  return pGraphics;
}
#elif defined(__linux__)
IGraphics* VardelQ5870::CreateEditorGraphics()
{
  return new IGraphicsLinux(*this, GetEditorWidth(), GetEditorHeight(), kEditorFramesPerSecond, kEditorDrawScale);
}
#endif

void VardelQ5870::InstallEditorFunctions()
{
#if defined(VQ_GRAPHICS_MAC) || defined(_WIN32) || defined(__linux__)
  mMakeGraphicsFunc = [this] { return CreateEditorGraphics(); };
#endif
  mLayoutFunc = [this](IGraphics* pGraphics) { BuildLayout(pGraphics); };
  InstallEditorHooks(*this);
}
