// The screen services back to their start (see shell/reset_magazine.h).
#pragma once

void ResetScreenState();
