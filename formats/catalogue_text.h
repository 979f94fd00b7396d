// The catalogue as a UTF-8 text file (catalog.txt), the form in which people write and read it:
//
//   # a comment; blank lines are skipped
//   page 1                          the pages 1 to 6, in order
//   entry 0 | Title                 the entries 0 to 13 of the page, in order
//   entry 3 list 1 | Title          an entry with sub-list 1 (lists 1 to 25) ...
//     item 1 | Text                 ... and its items 1 to 5, in order ("item 2 |" is empty)
//   pictures 6 11 0 | 6 7 8 9 10    article (page, entry, sub) and its five picture buttons,
//                                   "-" for a button without a picture; "pictures none" for
//                                   an issue without pictures. Without pictures lines the
//                                   magazine's usual table holds.
//
// An entry that names a list given before shares it and has no items of its own. Texts are
// taken as they stand after "| ", converted to code page 437.
#pragma once
#include <string>
#include <string_view>

#include "formats/catalogue.h"

namespace formats {

// On a fault returns false with one line that names file_name and the line in error.
bool ParseCatalogueText(std::string_view text, std::string_view file_name, Catalogue& catalogue,
                        std::string& error);

// The text that ParseCatalogueText reads back as the same catalogue, but for the items of
// lists that no entry names, which the form cannot hold.
std::string FormatCatalogueText(const Catalogue& catalogue);

}  // namespace formats
