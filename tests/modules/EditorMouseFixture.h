#pragma once

#include "tests/modules/EditorSession.h"
#include "tests/modules/MouseSequences.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class VirtualDisplay;

// The mouse cases (MouseSequences.h) as one parameterised test per format: each plays its case on
// a session's editor through the platform's driver. On Linux the suite runs a virtual X server of
// its own (Xvfb) and drives it through XTest; under wine the editor's window gets window messages
// on the display scripts/test provides. Without either the tests are skipped.
class EditorMouseFixture : public ::testing::TestWithParam<MouseCase>
{
public:
  static void SetUpTestSuite();
  static void TearDownTestSuite();

protected:
  // False, with the reason, when there is no display for the editor's window.
  static bool HasDisplay(std::string& reason);
  // Plays the test's case on the session's editor, skipped when the platform's driver cannot run.
  void PlayCase(EditorSession& session);

private:
#if !defined(_WIN32)
  static std::unique_ptr<VirtualDisplay> sDisplay;
#endif
};

// For the test's parameter in gtest's messages.
void PrintTo(const MouseCase& mouseCase, std::ostream* out);

// The test's name: the case's.
struct MouseCaseTestName
{
  std::string operator()(const ::testing::TestParamInfo<MouseCase>& info) const { return MouseCaseName(info.param); }
};
