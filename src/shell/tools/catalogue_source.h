// Reads the catalogue sources (one text file a menu page) into the tables that are
// compiled into the program, and writes those tables as C++.
//
// Source format: lines starting with '#' and blank lines are skipped; "page P" names the page;
// "entry E | Title" is an entry without a sub-list, "entry E list L | Title" one with list L,
// followed by its "item I | Text" lines. Texts are UTF-8 and limited to the title font.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace catalogue_source {

struct SourceFile {
  std::string name;  // as shown in messages
  std::string text;
};

struct Tables {
  std::array<std::string, 84> titles;  // code page 437
  std::array<uint8_t, 84> list_ids{};
  std::array<std::string, 125> items;  // code page 437, empty for an empty item
};

// pages[0] is page 1 .. pages[5] page 6. On a fault returns false with one line naming the
// file and line in error.
bool Compile(const std::vector<SourceFile>& pages, Tables& tables, std::string& error);

// The tables as a C++ source defining CatalogueTitles, SubListIds and SubLists.
std::string FormatTables(const Tables& tables);

}  // namespace catalogue_source
