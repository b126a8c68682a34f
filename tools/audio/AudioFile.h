#pragma once

#include "tools/audio/AudioBuffer.h"

#include <string>

// The tools' audio files: WAV through libsndfile where the build has it (Linux), through our own
// reader and writer elsewhere (Windows).
bool ReadAudioFile(const std::string& path, AudioBuffer& audio, std::string& error);
bool WriteAudioFile(const std::string& path, const AudioBuffer& audio, ESampleFormat format, std::string& error);

// The sample formats by the names the command lines use: "f32", "f64", "s16", "s24".
bool ParseSampleFormat(const std::string& text, ESampleFormat& format);
