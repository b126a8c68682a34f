#pragma once

#include "framework/formats/vst3/Vst3Types.h"

#include <cstddef>
#include <string>

// Text between the framework (UTF-8) and the interface (UTF-16 in fixed fields).

// Writes text into a field of capacity char16 units: the text, cut at a whole character so that
// the terminator fits, then zeros to the end of the field.
void Utf8ToField(const char* text, Steinberg::char16* field, std::size_t capacity);

// Reads at most maxUnits units of a host's UTF-16 text, stopping at its terminator. Unpaired
// surrogates become U+FFFD.
std::string Utf16ToUtf8(const Steinberg::char16* text, std::size_t maxUnits);
