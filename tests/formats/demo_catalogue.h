// The demo issue's catalogue from its sources in demo/catalogue, for tests of the catalogue.
#pragma once
#include <string>

#include "formats/catalogue.h"

namespace formats::test {

// demo/catalogue/page1.txt .. page6.txt joined: the demo's catalog.txt.
std::string DemoCatalogueText();
Catalogue DemoCatalogue();

}  // namespace formats::test
