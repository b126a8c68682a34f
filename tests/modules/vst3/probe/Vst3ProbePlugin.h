#pragma once

#include "framework/formats/vst3/IPlugVST3.h"

// A stand-in plug-in for checking the VST3 entry: a one-parameter effect on the real VST3 wrapper
// whose construction a test can make throw, and which records how many constructions overlap.
class Vst3ProbePlugin : public IPlugVST3
{
public:
  explicit Vst3ProbePlugin(const InstanceInfo& info);
};

// The class the entry instantiates in the probe module.
using EntryPlugin = Vst3ProbePlugin;
