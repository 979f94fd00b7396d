// The page around the canvas, as the web backend sees it: the few calls into the page's script
// (web/page.js), and the page's clock.
#pragma once
#include <cstdint>
#include <string>

namespace web::page {

// The page's high-resolution clock (performance.now), in nanoseconds.
uint64_t NowNs();

// Gives the page back to the browser for this long; with wake_on_input an input event ends the
// sleep early. The program is suspended meanwhile (asyncify) and resumes where it was.
void Sleep(double milliseconds, bool wake_on_input);
// Sleeps until the first frame the browser draws once its clock (NowNs) reads until_ns, or
// until input with wake_on_input. A wait that only leads to the next picture loses nothing by
// ending with the browser's frame, which shows the picture anyway, and the page then wakes once a
// frame however many retrace edges pass. A page out of sight draws no frames: there the sleep
// ends kFrameLateMs after until_ns (a timer, which the browser may hold back further).
constexpr double kFrameLateMs = 50;
void SleepUntilFrame(uint64_t until_ns, bool wake_on_input);
// Ends a sleep that input may end (called after input has reached the machine).
void Wake();

// Puts a rectangle of the screen (screen_width x screen_height pixels) on the canvas: its pixels
// as red, green, blue and alpha bytes, row by row. A screen of a new size comes whole.
struct Rectangle {
  int x = 0, y = 0, width = 0, height = 0;
};
void Present(const uint8_t* rgba, Rectangle area, int screen_width, int screen_height);
// The browser's own pointer over the canvas: shown while the driver shows its pointer.
void ShowBrowserPointer(bool shown);
void ToggleFullscreen();

// The canvas's place in the page, in CSS pixels from the top-left of the browser's viewport.
struct CanvasBox {
  double left = 0, top = 0, width = 0, height = 0;
};
CanvasBox CanvasPlace();

// The program starts on an issue directory, or has ended with an exit code and the text that
// the console shows.
void ProgramStarted(const std::string& issue_dir);
void ProgramEnded(int exit_code, const std::string& console_utf8);
// A recording of a run has ended: the page offers its text as a file.
void Recorded(const std::string& recording);

}  // namespace web::page
