// The decode|encode pair shared by the formats that have a text form (articles, levels).
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "kit/formats.h"

namespace kit::cli {

struct TextForm {
  const char* command;  // "article", "levels"
  const char* help;
  // The binary file to its text form, and back; false with a message on bad input.
  bool (*to_text)(std::span<const uint8_t> bytes, std::string& text, std::string& error);
  bool (*from_text)(std::string_view text, Bytes& bytes, std::string& error);
};

int RunTextFormCommand(const TextForm& form, std::span<const std::string> args);

}  // namespace kit::cli
