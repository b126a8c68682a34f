#pragma once

#include <cstdint>

struct AEffect;

// The callback through which a VST 2.4 host answers its plug-in: effect, opcode, index, value,
// pointer, float option; returns a pointer-sized integer.
using VSTHostCallback = std::intptr_t (*)(AEffect*, std::int32_t, std::int32_t, std::intptr_t, void*, float);

// What a deliverable's entry knows about the host when it creates an instance. Formats that need
// nothing from the entry leave it empty.
struct InstanceInfo
{
  VSTHostCallback mVSTHostCallback = nullptr;
};
