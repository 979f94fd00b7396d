// The subsystems' members of the state dump, registered once for the whole test process.
#pragma once

void RegisterStateReportersOnce();
