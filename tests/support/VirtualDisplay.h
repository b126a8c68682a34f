#pragma once

#if !defined(_WIN32)
#include <string>

#include <sys/types.h>

// A virtual X server of the test's own (Xvfb, a 1280 x 1024 screen) on a display number it picks
// itself, stopped on destruction. Without Xvfb the name stays empty.
class VirtualDisplay
{
public:
  // How its clients reach it: through the local socket, or over TCP on the loopback address, as a
  // remote display (ssh -X, VNC, a container) is reached, where the server shares no memory with
  // its clients.
  enum class EConnection
  {
    Local,
    Tcp
  };

  explicit VirtualDisplay(EConnection connection = EConnection::Local);
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // ":N" (over TCP "127.0.0.1:N"), or empty when no server started.
  const std::string& Name() const { return mName; }
  // Points this process's DISPLAY at the server, so that X clients opened afterwards (a plug-in's
  // editor among them) use it, until the display goes and the previous value comes back.
  void MakeCurrent();

private:
  pid_t mPid = -1;
  std::string mName;
  bool mMadeCurrent = false;
  bool mHadPrevious = false;
  std::string mPrevious;
};
#endif
