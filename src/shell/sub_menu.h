// The sub-menu: an entry's list of up to five items laid over the page's thumbnail window.
#pragma once
#include <cstdint>

// Runs the sub-menu of entry (page, entry) until a key other than Up, Down and Enter, or a click
// outside the items; restores the thumbnail window before it returns.
void RunSubMenu(uint16_t page, uint16_t entry);
// The item bands of the page and the texts of items 1..count of list.
void DrawSubMenuItems(uint16_t page, uint8_t list, uint8_t count);
