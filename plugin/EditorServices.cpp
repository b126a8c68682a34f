#include "plugin/VardelQ5870.h"

#include "editor/MeterFeed.h"

void VardelQ5870::OnUIOpen()
{
  SendCurrentParamValuesFromDelegate();
}

void VardelQ5870::OnIdle()
{
  IGraphics* pGraphics = GetUI();
  if (!pGraphics)
    return;
  // The values of the last processed block, each read whole while the audio thread may write it.
  MeterReadings readings;
  readings.inputPeak = mEngine.GetInputPeak();
  readings.outputPeak = mEngine.GetOutputPeak();
  readings.compMinGain = mEngine.GetCompMinGain();
  readings.compDetectorLevelDb = mEngine.GetCompDetectorLevel();
  FeedMeters(*pGraphics, readings);
}
