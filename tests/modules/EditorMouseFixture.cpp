#include "tests/modules/EditorMouseFixture.h"

#include "tests/modules/MouseCaseRunner.h"

#include <cstdlib>

#if defined(_WIN32)
#include "tests/modules/WindowMessageMouseDriver.h"
#else
#include "tests/modules/XTestMouseDriver.h"
#include "tests/support/VirtualDisplay.h"
#endif

#if !defined(_WIN32)
std::unique_ptr<VirtualDisplay> EditorMouseFixture::sDisplay;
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
#endif
  RunMouseCase(GetParam(), session, driver);
}

void PrintTo(const MouseCase& mouseCase, std::ostream* out)
{
  *out << mouseCase.name;
}
