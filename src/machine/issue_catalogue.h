// The issue's table of contents, which the program reads at its start like the issue's files.
#pragma once
#include <filesystem>
#include <optional>

#include "formats/catalogue.h"

namespace machine {

// A catalogue file given on the command line, in place of the issue's own (nothing: the issue's).
// It stays over power-on, like where the issue is.
void SetCatalogueFile(const std::optional<std::filesystem::path>& file);
const std::optional<std::filesystem::path>& CatalogueFile();

// The catalogue of the issue the files come from (see formats::FindCatalogue). Where
// there is none, one line on standard error and the program ends with exit code 2.
formats::Catalogue ReadIssueCatalogue();

}  // namespace machine
