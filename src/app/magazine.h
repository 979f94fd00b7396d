// The magazine program as this build has it.
#pragma once

namespace app {

// False while the shell (which holds RunMagazine) is not part of the build.
bool MagazineBuilt();
// Every subsystem's state reporter for the headless "state" dump.
void RegisterStateReporters();
// Runs the magazine from start-up to its normal end.
void RunTheMagazine();

}  // namespace app
