// Article files: one per article in .\texte, records of scrambled lines read into ArticleLines.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// ".\texte\" + page letter (A for page 1) + two-digit entry + "-" + sub-item digit + ".dat".
std::string ArticleFileName(uint16_t page, uint16_t entry, uint16_t sub_item);

// Fills ArticleLines from the file and sets LastLine. A file that does not open reads as empty.
void ReadArticle(std::string_view file_name);

// Turns the 60 text bytes of a slot (bytes 1 to 60) between stored and plain form.
void DecodeLine(uint8_t* slot);
