// The opening animation that reveals the empty playfield over whatever stood there.
#pragma once

// Row 88 fills from x 160 outwards, then the playfield opens upwards and downwards from it to
// rows 40 and 136, one step every 5 ms.
void OpenField();
