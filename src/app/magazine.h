// The magazine program, as main() runs it.
#pragma once

namespace app {

// Every subsystem's state reporter for the headless "state" dump.
void RegisterStateReporters();
// Runs the magazine from start-up to its normal end.
void RunTheMagazine();

}  // namespace app
