/*
 * Hands the page's keyboard, mouse, touch and focus events to one WebBackend. ListenToBrowser
 * stores the backend in a file-wide pointer and then registers the callbacks, which use it
 * unchecked, so the backend must live as long as they are registered. Mouse presses count only on
 * the canvas, while moves and releases are heard on the whole window, with the dragging flag tying
 * them together. A callback that returns true keeps the browser from acting on the event itself.
 */
#include "backends/web/browser_events.h"

#include <emscripten/html5.h>

#include "backends/web/browser_page.h"

namespace web {

namespace {

WebBackend* listener = nullptr;
bool dragging = false;  // a button went down on the canvas and is still held

bool OnCanvas(double client_x, double client_y) {
  const page::CanvasBox box = page::CanvasPlace();
  // The right and bottom edges are outside: a box at left 100 and 640 wide takes x from 100 up to
  // just below 740.
  return client_x >= box.left && client_y >= box.top && client_x < box.left + box.width &&
         client_y < box.top + box.height;
}

EM_BOOL KeyDown(int, const EmscriptenKeyboardEvent* event, void*) {
  BrowserKey key{event->key,           event->code,         event->ctrlKey != 0, event->altKey != 0,
                 event->shiftKey != 0, event->metaKey != 0, event->repeat != 0};
  // A key the backend does not take keeps its usual effect in the browser.
  return listener->KeyDown(key) ? EM_TRUE : EM_FALSE;
}

EM_BOOL KeyUp(int, const EmscriptenKeyboardEvent* event, void*) {
  listener->KeyUp(event->code);
  return EM_FALSE;
}

EM_BOOL MouseDown(int, const EmscriptenMouseEvent* event, void*) {
  dragging = true;
  // The pointer is moved before the button goes down, so the press lands where the mouse is.
  listener->PointerMoved(event->clientX, event->clientY, true);
  listener->ButtonsChanged(event->buttons);
  return EM_TRUE;
}

EM_BOOL MouseMove(int, const EmscriptenMouseEvent* event, void*) {
  // During a drag moves count outside the canvas too; otherwise only those over it do.
  if (dragging || OnCanvas(event->clientX, event->clientY)) {
    listener->PointerMoved(event->clientX, event->clientY);
  }
  return EM_FALSE;
}

EM_BOOL MouseUp(int, const EmscriptenMouseEvent* event, void*) {
  // The press did not begin on the canvas, so its release is left to the page.
  if (!dragging) return EM_FALSE;
  // The drag lasts until the last button is up: with left and right held (3), letting go of left
  // leaves 2 and it goes on.
  if (event->buttons == 0) dragging = false;
  listener->ButtonsChanged(event->buttons);
  return EM_TRUE;
}

// A tap is the left button, held while the finger is down; the finger moves the pointer.
EM_BOOL Touch(int type, const EmscriptenTouchEvent* event, void*) {
  const EmscriptenTouchPoint* finger = nullptr;
  for (int i = 0; i < event->numTouches && !finger; ++i) {
    // The list also holds fingers this event is not about; the first changed one leads the
    // pointer.
    if (event->touches[i].isChanged) finger = &event->touches[i];
  }
  if (finger) {
    listener->PointerMoved(finger->clientX, finger->clientY, type == EMSCRIPTEN_EVENT_TOUCHSTART);
  }
  if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
    listener->ButtonsChanged(1);
  } else if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
    int still_down = 0;
    // A finger just lifted is still in the list, marked as changed, so only unchanged ones count
    // as down. With two fingers down, lifting one leaves 1 and the button stays pressed.
    for (int i = 0; i < event->numTouches; ++i) still_down += event->touches[i].isChanged ? 0 : 1;
    if (still_down == 0) listener->ButtonsChanged(0);
  }
  return EM_TRUE;  // no mouse events made up from the touch, no scrolling
}

// Keys and buttons held while the page loses the focus are never released: let go of them.
EM_BOOL Blur(int, const EmscriptenFocusEvent*, void*) {
  dragging = false;
  listener->KeysLetGo();
  listener->ButtonsChanged(0);
  return EM_FALSE;
}

}  // namespace

void ListenToBrowser(WebBackend& backend, const char* canvas_selector) {
  // Set before the first callback is registered, since any of them may use it.
  listener = &backend;
  const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_keydown_callback(window, nullptr, EM_TRUE, KeyDown);
  emscripten_set_keyup_callback(window, nullptr, EM_TRUE, KeyUp);
  emscripten_set_mousedown_callback(canvas_selector, nullptr, EM_TRUE, MouseDown);
  emscripten_set_mousemove_callback(window, nullptr, EM_TRUE, MouseMove);
  emscripten_set_mouseup_callback(window, nullptr, EM_TRUE, MouseUp);
  emscripten_set_touchstart_callback(canvas_selector, nullptr, EM_TRUE, Touch);
  emscripten_set_touchmove_callback(canvas_selector, nullptr, EM_TRUE, Touch);
  emscripten_set_touchend_callback(canvas_selector, nullptr, EM_TRUE, Touch);
  emscripten_set_touchcancel_callback(canvas_selector, nullptr, EM_TRUE, Touch);
  emscripten_set_blur_callback(window, nullptr, EM_TRUE, Blur);
}

}  // namespace web
