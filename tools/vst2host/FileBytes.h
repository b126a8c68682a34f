#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Whole files as bytes. Reading refuses files larger than maxBytes.
bool ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t maxBytes, std::string& error);
bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);
