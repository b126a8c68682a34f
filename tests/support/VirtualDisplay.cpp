#include "tests/support/VirtualDisplay.h"

#if !defined(_WIN32)
#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

VirtualDisplay::VirtualDisplay(EConnection connection)
{
  const bool tcp = connection == EConnection::Tcp;
  int numberPipe[2];
  if (pipe(numberPipe) != 0)
    return;
  mPid = fork();
  if (mPid == 0)
  {
    close(numberPipe[0]);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0)
    {
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    // Without -noreset the server resets whenever its last client goes, and refuses connections
    // for that moment: a test that closes every window before opening the next would meet it.
    const std::string fd = std::to_string(numberPipe[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", tcp ? "-listen" : "-nolisten",
           "tcp", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(numberPipe[1]);
  // The server writes its display number once it accepts connections; a server that cannot start
  // closes the pipe. The wait guards against a server that hangs.
  std::string number;
  pollfd readable{numberPipe[0], POLLIN, 0};
  char c = 0;
  while (mPid > 0 && poll(&readable, 1, 20000) > 0 && read(numberPipe[0], &c, 1) == 1 && c != '\n')
    number += c;
  close(numberPipe[0]);
  if (!number.empty())
    mName = (tcp ? "127.0.0.1:" : ":") + number;
}

VirtualDisplay::~VirtualDisplay()
{
  if (mMadeCurrent)
  {
    if (mHadPrevious)
      setenv("DISPLAY", mPrevious.c_str(), 1);
    else
      unsetenv("DISPLAY");
  }
  if (mPid > 0)
  {
    kill(mPid, SIGTERM);
    waitpid(mPid, nullptr, 0);
  }
}

void VirtualDisplay::MakeCurrent()
{
  if (mName.empty() || mMadeCurrent)
    return;
  const char* previous = std::getenv("DISPLAY");
  mHadPrevious = previous != nullptr;
  mPrevious = previous ? previous : "";
  setenv("DISPLAY", mName.c_str(), 1);
  mMadeCurrent = true;
}
#endif
