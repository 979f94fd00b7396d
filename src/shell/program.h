// The magazine from start to end.
#pragma once

// StartUp, the main menu until the reader quits, ShutDown.
void RunMagazine();
