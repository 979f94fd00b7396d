// The shell's part of the headless state dump.
#pragma once

// Adds CurrentPage, MenuSelection, FramePhase, PointerX and PointerY to every state report.
void RegisterShellStateReporter();
