/*
 * Passes one set of engine readings to the editor's tagged meters and threshold knob, converting
 * the linear peaks and gain to dB first.
 */
#include "editor/MeterFeed.h"

#include <cmath>

#include "editor/QThresholdKnobControl.h"
#include "editor/QVMeter.h"
#include "framework/graphics/IGraphics.h"
#include "math/LevelMath.h"
#include "model/PluginTags.h"

namespace
{
void FeedMeter(IGraphics& g, int ctrlTag, double levelDb)
{
  // The cast yields null for a missing control or one of another type, and the reading is then
  // dropped.
  if (auto* meter = dynamic_cast<QVMeter*>(g.GetControlWithTag(ctrlTag)))
    meter->SetLevel(levelDb);
}
} // namespace

void FeedMeters(IGraphics& g, const MeterReadings& readings)
{
  FeedMeter(g, kCtrlTagInputMeter, LinearToDb(readings.inputPeak));
  FeedMeter(g, kCtrlTagOutputMeter, LinearToDb(readings.outputPeak));
  FeedMeter(g, kCtrlTagGainReductionMeter, LinearToDb(readings.compMinGain));
  // The detector level is already in dB, so the knob gets it unconverted.
  if (auto* knob = dynamic_cast<QThresholdKnobControl*>(g.GetControlWithTag(kCtrlTagThresholdKnob)))
    knob->SetLevel(readings.compDetectorLevelDb);
}
