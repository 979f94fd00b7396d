// What the magazine adds to the state dump: its screen's name and each subsystem's state.
#pragma once

void RegisterMagazineReporters();
