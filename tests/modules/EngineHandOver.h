#pragma once

#include "tests/modules/PresetTable.h"

class ChannelStrip;

// Hands the engine one set of plain parameter values the way the plug-in does on every parameter
// change, parameter by parameter in index order: gains as linear factors, switches on from 0.5,
// the drive level, both mixes, the compressor threshold and ratio normalised through their shapes,
// everything else as plain Hz, dB or Q.
void HandOverToEngine(ChannelStrip& engine, const double (&values)[kParameterCount]);
