// The browser's keyboard, mouse and touch events, handed to the web backend.
#pragma once

#include "backends/web/web_backend.h"

namespace web {

// Listens for keys on the whole page and for the pointer on the canvas (CSS selector) and,
// while a button that went down on it is held, everywhere.
void ListenToBrowser(WebBackend& backend, const char* canvas_selector);

}  // namespace web
