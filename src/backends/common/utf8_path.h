// Names of host files as UTF-8 text, whatever the host's own encoding: on Windows a narrow
// string would go through the ANSI code page and lose every letter outside it.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace backends {

std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string Utf8Of(const std::filesystem::path& path);

}  // namespace backends
