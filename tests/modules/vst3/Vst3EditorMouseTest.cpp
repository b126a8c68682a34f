// The mouse cases played on the VST3 module's editor view, attached by a host to its frame window
// ("X11EmbedWindowID" natively on a virtual X server with real XTest input, "HWND" under wine with
// window messages).
#include "tests/modules/EditorMouseFixture.h"
#include "tests/modules/vst3/Vst3EditorSession.h"
#include "tests/modules/vst3/Vst3Fixture.h"

namespace
{
class Vst3EditorMouseTest : public EditorMouseFixture
{
};
} // namespace

TEST_P(Vst3EditorMouseTest, TheHostHearsWhatTheMouseDid)
{
  std::string reason;
  if (!HasDisplay(reason))
    GTEST_SKIP() << reason;
  ModuleLibrary* module = LoadedVst3Module(Vst3ModulePath());
  ASSERT_TRUE(module);
  Steinberg::IPluginFactory* factory = Vst3Module::CallGetPluginFactory(*module);
  ASSERT_TRUE(factory);
  std::string error;
  std::unique_ptr<PluginInstance> plugin = PluginInstance::Create(*factory, error);
  if (plugin)
  {
    Vst3EditorSession session(*plugin);
    PlayCase(session);
  }
  plugin.reset();
  factory->release();
  ASSERT_TRUE(error.empty()) << error;
}

INSTANTIATE_TEST_SUITE_P(Vst3, Vst3EditorMouseTest, ::testing::ValuesIn(MouseCases()), MouseCaseTestName());
