#pragma once

class IPluginBase;

// Fills the eight preset slots: slot 0 "Empty" with the state document of the current (default)
// values, slots 1 to 7 with the factory presets as plain parameter lists.
//
// Every factory list must start with an "Input Gain" whose low four bytes, read as a length, are
// 0, negative or past the 192-byte list, so that reading never mistakes the list for a state
// document. The values below all have that property.
void MakeFactoryPresets(IPluginBase& plugin);
