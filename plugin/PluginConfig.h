#pragma once

#include "framework/core/Config.h"

// Preset slots: the default slot and seven factory presets.
constexpr int kNumPresets = 8;

// The configuration record every deliverable hands its format wrapper. Only the bundle identifier
// differs between deliverables: empty on Windows, the bundle's own identifier on macOS, where the
// editor finds its fonts through it.
Config MakePluginConfig(const char* bundleID = "");
