#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/graphics/IBlend.h"
#include "framework/graphics/IColor.h"
#include "framework/graphics/IPattern.h"
#include "framework/graphics/IRECT.h"

// Short texts for recorded drawing values, as the recording back end's descriptions show them.
std::string DescribeNumber(float value);                     // "%g"
std::string DescribeColor(const IColor& color);              // "(A,R,G,B)"
std::string DescribeRect(const IRECT& rect);                 // "(L,T,R,B)"
std::string DescribeNumbers(const std::vector<float>& values); // "[a,b,c]"
std::string DescribeBlend(const std::optional<IBlend>& blend); // "none" or "method@weight"
std::string DescribePattern(const IPattern& pattern);       // "solid(A,R,G,B)", "linear(...) stops"
