// The menus' pointer step: the software pointer follows the driver's position, once a pass.
#pragma once

// When the driver's position differs from (PointerX, PointerY), puts the old background back and
// draws the pointer at the driver's position, read afresh.
void FollowMouse();
