// Where the scratch copy of the demo issue lies.
#pragma once
#include <filesystem>

namespace fuzz {

const std::filesystem::path& ScratchIssueDir();

}  // namespace fuzz
