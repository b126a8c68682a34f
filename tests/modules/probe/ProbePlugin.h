#pragma once

#include "framework/formats/vst2/IPlugVST2.h"

// A stand-in plug-in for checking the VST2 entry: a one-parameter effect on the real VST2 wrapper
// whose construction the host steers through the questions of ProbeProtocol.h.
class ProbePlugin : public IPlugVST2
{
public:
  explicit ProbePlugin(const InstanceInfo& info);
};

// The class the entry instantiates in the probe module.
using EntryPlugin = ProbePlugin;
