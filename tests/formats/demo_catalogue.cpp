/*
 * Joins the demo's six page files in page order into one catalogue text and parses it for the
 * tests. A page that cannot be opened or a text that does not parse throws, so callers get a
 * complete catalogue or none.
 */
#include "tests/formats/demo_catalogue.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "formats/catalogue_text.h"

namespace formats::test {

std::string DemoCatalogueText() {
  std::string text;
  for (int page = 1; page <= 6; ++page) {
    const std::string path =
        std::string(ZORBANT_DEMO_CATALOGUE_DIR) + "/page" + std::to_string(page) + ".txt";
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::stringstream contents;
    contents << in.rdbuf();
    // Nothing is put between the pages, so each file has to end its last line itself.
    text += contents.str();
  }
  return text;
}

Catalogue DemoCatalogue() {
  Catalogue catalogue;
  std::string error;
  if (!ParseCatalogueText(DemoCatalogueText(), "catalog.txt", catalogue, error)) {
    throw std::runtime_error(error);
  }
  return catalogue;
}

}  // namespace formats::test
