#pragma once

#include "framework/formats/aax/IPlugAAX.h"

#include <functional>

// A stand-in plug-in for checking the AAX entry built into the test program: a one-parameter effect
// on the real AAX wrapper whose construction the test steers through gAAXProbeHooks.
class AAXProbePlugin : public IPlugAAX
{
public:
  explicit AAXProbePlugin(const InstanceInfo& info);
};

struct AAXProbeHooks
{
  // Called when the constructor's own work begins and as it ends; may hold the constructor.
  std::function<void()> onConstructionBegins;
  std::function<void()> onConstructionEnds;
  // True: the constructor throws.
  bool throwOnConstruction = false;
};
extern AAXProbeHooks gAAXProbeHooks;

// The class the entry instantiates in the test program.
using EntryPlugin = AAXProbePlugin;
