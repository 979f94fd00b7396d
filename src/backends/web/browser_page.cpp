/*
 * Joins the C++ side to the page's script. Apart from the clock, the functions in web::page
 * convert their arguments and hand them to the JavaScript bodies above them. The two sleeps
 * suspend the program on a promise until their done function resolves it; the other calls run
 * straight through. Module.zorbantWake is the shared state: it holds done only while a sleep that
 * input may end is under way, and Wake calls it.
 */
#include "backends/web/browser_page.h"

#include <emscripten.h>

// The page's script (web/page.js) sets Module.zorbantPage before the program starts.

// clang-format off
EM_ASYNC_JS(void, zorbant_page_sleep, (double milliseconds, int wake_on_input), {
  await new Promise((resolve) => {
    const done = () => {
      clearTimeout(timer);
      Module.zorbantWake = null;
      resolve();
    };
    const timer = setTimeout(done, milliseconds);
    Module.zorbantWake = wake_on_input ? done : null;
  });
});

EM_ASYNC_JS(void, zorbant_page_sleep_until_frame, (double until_ms, double latest_ms,
                                                  int wake_on_input), {
  // A page out of sight draws no frames: a timer ends the sleep there, and the page going out
  // of sight ends one that waits for a frame.
  if (!Module.zorbantHiding) {
    // Set once, so that repeated sleeps don't pile up listeners. The listener looks up
    // zorbantFrameWait when the event fires and so serves whichever sleep is waiting then.
    Module.zorbantHiding = true;
    document.addEventListener('visibilitychange', () => {
      if (document.hidden && Module.zorbantFrameWait) Module.zorbantFrameWait();
    });
  }
  await new Promise((resolve) => {
    let frame = 0;
    let timer = 0;
    const done = () => {
      cancelAnimationFrame(frame);
      clearTimeout(timer);
      Module.zorbantWake = null;
      Module.zorbantFrameWait = null;
      resolve();
    };
    const tick = () => {
      if (performance.now() >= until_ms) done();
      else frame = requestAnimationFrame(tick);
    };
    if (document.hidden) {
      // latest_ms may have passed already; the delay is then 0 instead of negative.
      timer = setTimeout(done, Math.max(0, latest_ms - performance.now()));
    } else {
      frame = requestAnimationFrame(tick);
      // Set for a frame wait only, so hiding the page doesn't cut a timer wait short. A sleep
      // ended this way can return before until_ms.
      Module.zorbantFrameWait = done;
    }
    Module.zorbantWake = wake_on_input ? done : null;
  });
});

// Does nothing when no sleep is under way or the current one ignores input, as zorbantWake is null
// then.
EM_JS(void, zorbant_page_wake, (), {
  if (Module.zorbantWake) Module.zorbantWake();
});

// The subarray is a view of the program's memory, not a copy: four bytes a pixel, so a 320x200
// area spans 256000 bytes from rgba.
EM_JS(void, zorbant_page_present, (const uint8_t* rgba, int x, int y, int width, int height,
                                   int screen_width, int screen_height), {
  Module.zorbantPage.present(HEAPU8.subarray(rgba, rgba + width * height * 4), x, y, width, height,
                             screen_width, screen_height);
});

EM_JS(void, zorbant_page_show_pointer, (int shown), {
  Module.zorbantPage.showPointer(!!shown);
});

EM_JS(void, zorbant_page_toggle_fullscreen, (), {
  Module.zorbantPage.toggleFullscreen();
});

// box is a byte address, while HEAPF64 counts in doubles of 8 bytes, hence the shift by 3: address
// 4096 is element 512. The order of the four values must match the one CanvasPlace reads.
EM_JS(void, zorbant_page_canvas_place, (double* box), {
  const rect = Module.zorbantPage.canvas.getBoundingClientRect();
  HEAPF64.set([rect.left, rect.top, rect.width, rect.height], box >> 3);
});

EM_JS(void, zorbant_page_started, (const char* issue_dir), {
  Module.zorbantPage.started(UTF8ToString(issue_dir));
});

EM_JS(void, zorbant_page_ended, (int exit_code, const char* console_text), {
  Module.zorbantPage.ended(exit_code, UTF8ToString(console_text));
});
EM_JS(void, zorbant_page_recorded, (const char* recording), {
  Module.zorbantPage.recorded(UTF8ToString(recording));
});
// clang-format on

namespace web::page {

uint64_t NowNs() {
  return static_cast<uint64_t>(emscripten_get_now() * 1e6);
}

void Sleep(double milliseconds, bool wake_on_input) {
  zorbant_page_sleep(milliseconds, wake_on_input ? 1 : 0);
}

void SleepUntilFrame(uint64_t until_ns, bool wake_on_input) {
  // The script's clock counts milliseconds: 2,000,000,000 ns becomes 2000, with 2050 as the latest
  // time for a hidden page.
  const double until_ms = static_cast<double>(until_ns) / 1e6;
  zorbant_page_sleep_until_frame(until_ms, until_ms + kFrameLateMs, wake_on_input ? 1 : 0);
}

void Wake() {
  zorbant_page_wake();
}

void Present(const uint8_t* rgba, Rectangle area, int screen_width, int screen_height) {
  zorbant_page_present(rgba, area.x, area.y, area.width, area.height, screen_width, screen_height);
}

void ShowBrowserPointer(bool shown) {
  zorbant_page_show_pointer(shown ? 1 : 0);
}

void ToggleFullscreen() {
  zorbant_page_toggle_fullscreen();
}

CanvasBox CanvasPlace() {
  double box[4] = {};
  zorbant_page_canvas_place(box);
  return {box[0], box[1], box[2], box[3]};
}

void ProgramStarted(const std::string& issue_dir) {
  zorbant_page_started(issue_dir.c_str());
}

void ProgramEnded(int exit_code, const std::string& console_utf8) {
  zorbant_page_ended(exit_code, console_utf8.c_str());
}

void Recorded(const std::string& recording) {
  zorbant_page_recorded(recording.c_str());
}

}  // namespace web::page
