#pragma once

#include "framework/core/Config.h"

// Preset slots: the default slot and seven factory presets.
constexpr int kNumPresets = 8;

// The configuration record every deliverable hands its format wrapper. Only the bundle identifier
// differs between deliverables: the plug-in passes kPluginBundleID (below), empty except in the
// macOS build, where the editor finds its fonts through it.
Config MakePluginConfig(const char* bundleID = "");

// The macOS build: its make-graphics function is the macOS view's (on macOS, and in a build that
// tests that code path elsewhere), and its configuration record carries the bundle identifier.
#if defined(__APPLE__) && !defined(VQ_GRAPHICS_MAC)
#define VQ_GRAPHICS_MAC 1
#endif

// The identifier of the macOS bundle, under which it must be installed for the editor to find its
// fonts in the bundle's resource folder.
inline constexpr char kMacBundleID[] = "com.vardel.vst.VardelQ5870";
// The folder under the user's Music folder in which the macOS editor also looks for its fonts.
inline constexpr char kSharedResourcesSubPath[] = "VardelQ5870";

// The bundle identifier of this build's configuration record: empty except on macOS.
#if defined(VQ_GRAPHICS_MAC)
inline constexpr const char* kPluginBundleID = kMacBundleID;
#else
inline constexpr const char* kPluginBundleID = "";
#endif
