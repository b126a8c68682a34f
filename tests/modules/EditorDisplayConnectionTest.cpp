// The Linux module's editor shows its picture however the host's display is reached: through the
// local socket, where cairo sends pictures through shared memory, and over TCP, as a remote display
// (ssh -X, VNC, a container) is reached, where the server refuses to share memory and cairo must
// find that out before it sends anything. Each on a virtual X server of the test's own, the editor
// opened in a host's window as a host opens it and its window's pixels read back.
#if !defined(_WIN32)
#include <chrono>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/modules/EditorWindowPicture.h"
#include "tests/modules/ModuleFixture.h"
#include "tests/support/VirtualDisplay.h"
// Xlib's macros (None, Bool, ...) come after every header that does not expect them.
#include "tools/vst2host/X11EditorFrame.h"

#include <X11/Xlib.h>

namespace
{
struct DisplayConnectionCase
{
  VirtualDisplay::EConnection connection;
  const char* name;
};

constexpr DisplayConnectionCase kDisplayConnections[] = {
  {VirtualDisplay::EConnection::Local, "LocalSocket"},
  {VirtualDisplay::EConnection::Tcp, "Tcp"},
};

void PrintTo(const DisplayConnectionCase& connectionCase, std::ostream* out)
{
  *out << connectionCase.name;
}

// Whether a client can connect to the display by its name (a server may start without the TCP
// listener it was asked for, where the system allows none).
bool CanConnect(const std::string& name)
{
  Display* display = XOpenDisplay(name.c_str());
  if (!display)
    return false;
  XCloseDisplay(display);
  return true;
}

class EditorDisplayConnectionTest : public PluginModuleTest,
                                    public ::testing::WithParamInterface<DisplayConnectionCase>
{
};
} // namespace

TEST_P(EditorDisplayConnectionTest, TheEditorInAHostWindowShowsItsPicture)
{
  VirtualDisplay display(GetParam().connection);
  if (display.Name().empty() || !CanConnect(display.Name()))
    GTEST_SKIP() << "no virtual X display (Xvfb) reached this way: " << GetParam().name;
  display.MakeCurrent();

  std::unique_ptr<EffectInstance> effect = NewInstance();
  ASSERT_TRUE(effect);
  X11EditorFrame frame(*effect);
  std::string error;
  ASSERT_TRUE(frame.Open(error)) << error;
  // The picture once the editor has drawn it in full; the last one read when ten seconds pass
  // without it (a loaded machine can take a while to draw a frame).
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  do
  {
    frame.Pump(150);
    pixels = frame.Capture(width, height);
  } while (!IsDrawnInFull(pixels) && std::chrono::steady_clock::now() < end);
  ExpectDefaultEditorPicture(pixels, width, height);
}

INSTANTIATE_TEST_SUITE_P(Connections, EditorDisplayConnectionTest, ::testing::ValuesIn(kDisplayConnections),
                         [](const ::testing::TestParamInfo<DisplayConnectionCase>& info) { return info.param.name; });
#endif
