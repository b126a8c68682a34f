#pragma once

#include <string>
#include <vector>

// Writes 32-bit float stereo WAV; returns false when the file cannot be written.
bool WriteStereoWav(const std::string& path, const std::vector<double>& left, const std::vector<double>& right,
                    int sampleRate);
