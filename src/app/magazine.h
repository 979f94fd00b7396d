// The magazine program, as main() runs it.
#pragma once

namespace app {

// Runs the magazine from start-up to its normal end.
void RunTheMagazine();

}  // namespace app
