// Where a script's or a recording's shots and state dumps may be written: below --shots DIR and
// nowhere else, so that a script from someone else cannot write over the files of whoever runs
// it.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace backends {

// Empty when the name a script line gives stays below the shots directory; else what is wrong
// with it (an absolute name, one that climbs out with "..", one that names no file).
std::string ShotNameProblem(std::string_view name);

// Whether the file, once every link on its way (and one in its place) is followed, lies below
// the directory: a name that stays below can still leave through a link there.
bool LiesBelow(const std::filesystem::path& dir, const std::filesystem::path& file);

}  // namespace backends
