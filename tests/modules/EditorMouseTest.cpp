// The mouse cases played on the VST2 module's editor, opened by a host through the module's entry
// and effEditOpen: natively the Linux module on a virtual X server with real XTest input, under
// wine the Windows DLL with window messages.
#include "tests/modules/EditorMouseFixture.h"
#include "tests/modules/ModuleFixture.h"
#include "tests/modules/Vst2EditorSession.h"

namespace
{
class Vst2EditorMouseTest : public EditorMouseFixture
{
};
} // namespace

TEST_P(Vst2EditorMouseTest, TheHostHearsWhatTheMouseDid)
{
  std::string reason;
  if (!HasDisplay(reason))
    GTEST_SKIP() << reason;
  ModuleLibrary* module = LoadedModule(PluginModulePath());
  ASSERT_TRUE(module);
  std::string error;
  const std::unique_ptr<Vst2EditorSession> session = Vst2EditorSession::Create(module->FindEntry("VSTPluginMain"), error);
  ASSERT_TRUE(session) << error;
  PlayCase(*session);
}

INSTANTIATE_TEST_SUITE_P(Vst2, Vst2EditorMouseTest, ::testing::ValuesIn(MouseCases()), MouseCaseTestName());
