/*
 * Reads a page of menu entries from a text file, line by line. Text after the first '|' is trimmed
 * and converted to code page 437; the words before it say where it goes. Order matters, since an
 * item joins the entry read last.
 */
#include "catalogue_titles.h"

#include <fstream>
#include <sstream>

#include "bitmap_font.h"

namespace art {

namespace {

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

}  // namespace

bool LoadCataloguePage(const std::string& dir, int page, CataloguePage& out, std::string& error) {
  const std::string path = dir + "/page" + std::to_string(page) + ".txt";
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  out = {};
  std::string line;
  int current = -1;
  while (std::getline(in, line)) {
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    const size_t bar = trimmed.find('|');
    if (bar == std::string::npos) continue;  // the `page P` line
    std::istringstream head(trimmed.substr(0, bar));
    std::string keyword;
    int number = -1;
    head >> keyword >> number;
    const std::string text = ToCp437(Trim(trimmed.substr(bar + 1)));
    // "entry 3 | Spiel" sets out[3].title to "Spiel". The bound matches the 14 slots of a page,
    // and items before the first entry are dropped.
    if (keyword == "entry" && number >= 0 && number < 14) {
      current = number;
      out[current].title = text;
    } else if (keyword == "item" && current >= 0) {
      out[current].items.push_back(text);
    }
  }
  return true;
}

}  // namespace art
