#include "tests/modules/EditorMouseFixture.h"

#include "tests/modules/MouseCaseRunner.h"

#include <cstdlib>

#if defined(_WIN32)
#include "tests/modules/WindowMessageMouseDriver.h"
#else
#include "tests/modules/XTestMouseDriver.h"
#include "tests/support/VirtualDisplay.h"

#include <X11/Xlib.h>
#endif

#if !defined(_WIN32)
std::unique_ptr<VirtualDisplay> EditorMouseFixture::sDisplay;

namespace
{
// Whether the program's X error handler is Xlib's own, which ends the program at the first error,
// as in a host that installs none: swapping Xlib's in and back out again shows what was installed.
bool XErrorsEndTheProgram()
{
  const XErrorHandler installed = XSetErrorHandler(nullptr);
  const XErrorHandler xlibs = XSetErrorHandler(installed);
  return installed == xlibs;
}
} // namespace
#endif

void EditorMouseFixture::SetUpTestSuite()
{
#if !defined(_WIN32)
  sDisplay = std::make_unique<VirtualDisplay>();
  sDisplay->MakeCurrent();
#endif
}

void EditorMouseFixture::TearDownTestSuite()
{
#if !defined(_WIN32)
  sDisplay.reset();
#endif
}

bool EditorMouseFixture::HasDisplay(std::string& reason)
{
#if defined(_WIN32)
  const char* display = std::getenv("DISPLAY");
  if (display && *display)
    return true;
  reason = "no X display for wine's windows (scripts/test starts one)";
  return false;
#else
  if (sDisplay && !sDisplay->Name().empty())
    return true;
  reason = "no virtual X display (Xvfb) for the editor's window";
  return false;
#endif
}

void EditorMouseFixture::PlayCase(EditorSession& session)
{
#if defined(_WIN32)
  WindowMessageMouseDriver driver(session);
#else
  XTestMouseDriver driver(session);
  std::string reason;
  if (!driver.IsReady(reason))
    GTEST_SKIP() << reason;
  // The host program, its windows and the driver leave X errors to Xlib, so an editor whose request
  // fails on a window it lost would end the program; the editor must not change that for the
  // whole program either.
  ASSERT_TRUE(XErrorsEndTheProgram()) << "the test program has an X error handler of its own";
#endif
  RunMouseCase(GetParam(), session, driver);
#if !defined(_WIN32)
  EXPECT_TRUE(XErrorsEndTheProgram()) << "the editor installed an X error handler for the whole program";
#endif
}

void PrintTo(const MouseCase& mouseCase, std::ostream* out)
{
  *out << mouseCase.name;
}
