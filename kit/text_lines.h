// Splitting a text form into its lines: "\n" or "\r\n" ends a line, and a last line without
// an end still counts.
#pragma once
#include <string_view>
#include <vector>

namespace kit {

std::vector<std::string_view> SplitLines(std::string_view text);

}  // namespace kit
