#pragma once

class IGraphics;

// The engine's meter values as the plug-in reads them on the UI thread.
struct MeterReadings
{
  double inputPeak = 0.0;            // linear
  double outputPeak = 0.0;           // linear
  double compMinGain = 1.0;          // linear gain of the compressor, at most 1
  double compDetectorLevelDb = 0.0;  // already in dB
};

// Hands the readings to the editor's tagged controls, in tag order: the input, output and
// gain-reduction meters (converted to dB) and the threshold knob (unchanged). A tag without its
// control is skipped.
void FeedMeters(IGraphics& g, const MeterReadings& readings);
