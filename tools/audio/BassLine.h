#pragma once

#include <vector>

// A short plucked-string bass line (Karplus-Strong), mono, in [-1, 1].
std::vector<double> SynthesiseBassLine(int sampleRate, double seconds);
