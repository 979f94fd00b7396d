// The article reader's entry, called by the main menu and the sub-menus.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "formats/catalogue.h"

// Shows article (page, entry, sub_item) with the entry's title until Esc or the close button.
// Returns in mode 12h with the mouse pointer hidden and the reader's heap blocks given back.
void RunReader(uint16_t page, uint16_t entry, uint16_t sub_item, std::string_view title);

// The articles with picture buttons, as the catalogue gives them.
void SetPictureArticles(const std::vector<formats::PictureArticle>& articles);
