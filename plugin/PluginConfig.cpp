/*
 * Builds the one configuration record each format wrapper receives: 24 parameters, 8 preset slots,
 * the I/O string "1-1 2-2", chunk-based state and an 800 x 600 editor with size limits of 400 x
 * 300 and 1600 x 1200.
 */
#include "plugin/PluginConfig.h"

#include "framework/core/FourCC.h"
#include "model/PluginTags.h"

Config MakePluginConfig(const char* bundleID)
{
  // A null bundleID becomes the empty identifier.
  return Config{
    .nParams = kNumParams,
    .nPresets = kNumPresets,
    .channelIOStr = "1-1 2-2",
    .pluginName = "VardelQ5870",
    .productName = "VardelQ5870",
    .mfrName = "Vardel",
    .vendorVersion = 0x00010001,
    .uniqueID = FourCC("pKVs"),
    .mfrID = FourCC("VrDl"),
    .latency = 0,
    .plugDoesMidiIn = false,
    .plugDoesMidiOut = false,
    .plugDoesMPE = false,
    .plugDoesChunks = true,
    .plugType = 0,
    .plugHasUI = true,
    .plugWidth = 800,
    .plugHeight = 600,
    .plugMinWidth = 400,
    .plugMaxWidth = 1600,
    .plugMinHeight = 300,
    .plugMaxHeight = 1200,
    .plugHostResize = false,
    .bundleID = bundleID ? bundleID : "",
  };
}
