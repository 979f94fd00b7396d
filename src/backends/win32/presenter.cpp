/*
 * Brings the machine's screen into a window in three stages: changed areas are converted into
 * source_ at the screen's own size, scaled into output_, and copied to the window. WM_PAINT
 * repeats only the last stage, so uncovering the window needs nothing from the machine. shown_ is
 * the picture's place in the client area as of the last Present that drew; painting and pointer
 * mapping both rely on it. Open must succeed before the other methods are used.
 */
#include "backends/win32/presenter.h"

#include <algorithm>

#include "backends/common/screen_pixels.h"
#include "machine/vga_state.h"

namespace win32 {

namespace {

constexpr wchar_t kClassName[] = L"ZorbantWindow";
constexpr Size kBaseSize{320, 240};  // the 4:3 picture of the 320x200 screens at scale 1
constexpr int kDefaultScale = 3;
constexpr DWORD kWindowedStyle = WS_OVERLAPPEDWINDOW;

bool RegisterOnce(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  // A change of size invalidates the whole client area, so the black bars are painted anew too.
  window_class.style = CS_HREDRAW | CS_VREDRAW;
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = instance;
  window_class.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  window_class.hCursor = nullptr;  // WM_SETCURSOR decides
  window_class.hbrBackground = nullptr;
  window_class.lpszClassName = kClassName;
  // The class outlives a window, so a later Open finds it registered already, which counts as
  // success.
  return RegisterClassExW(&window_class) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// The outer size of a window whose client area is `client`.
Size OuterSize(Size client) {
  RECT rect{0, 0, client.width, client.height};
  AdjustWindowRectEx(&rect, kWindowedStyle, FALSE, 0);
  // The adjusted rectangle starts at negative coordinates, so the size has to come from
  // differences.
  return {rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace

Presenter::~Presenter() {
  // DestroyWindow sends messages while window_ is still set, so the sink must still be alive here.
  if (window_) DestroyWindow(window_);
}

std::string Presenter::Open(const WindowOptions& options, const std::wstring& title,
                            MessageSink* sink) {
  sink_ = sink;
  keep_aspect_ = options.keep_aspect;
  integer_ = options.integer;
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!RegisterOnce(instance, WindowProcedure)) return "the window class cannot be registered";
  // These values stand in when the desktop's work area cannot be read.
  RECT work{0, 0, 1024, 768};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const Size room{work.right - work.left, work.bottom - work.top};
  int scale = options.scale;
  if (scale <= 0) {
    // The default size, smaller on a small desktop.
    scale = kDefaultScale;
    // Tries client areas of 960x720 and 640x480; scale 1 is taken without a test. A scale given in
    // the options skips this and may exceed the desktop.
    while (scale > 1) {
      const Size outer = OuterSize({kBaseSize.width * scale, kBaseSize.height * scale});
      if (outer.width <= room.width && outer.height <= room.height) break;
      --scale;
    }
  }
  const Size outer = OuterSize({kBaseSize.width * scale, kBaseSize.height * scale});
  // A window larger than the work area starts at its corner instead of beyond it, which keeps the
  // title bar in reach.
  const int x = work.left + std::max(0, (room.width - outer.width) / 2);
  const int y = work.top + std::max(0, (room.height - outer.height) / 2);
  // Passing this lets WindowProcedure find the object, since messages arrive before the call
  // returns.
  window_ = CreateWindowExW(0, kClassName, title.c_str(), kWindowedStyle, x, y, outer.width,
                            outer.height, nullptr, nullptr, instance, this);
  if (!window_) return "CreateWindowEx failed with error " + std::to_string(GetLastError());
  ShowWindow(window_, SW_SHOWNORMAL);
  // Comes after the window is shown at its normal size, because that placement is what leaving
  // fullscreen restores.
  if (options.fullscreen) ToggleFullscreen();
  UpdateWindow(window_);
  SetForegroundWindow(window_);
  return {};
}

LRESULT CALLBACK Presenter::WindowProcedure(HWND window, UINT message, WPARAM wparam,
                                            LPARAM lparam) {
  // Ties the window to its Presenter. Messages that come earlier find no object and get the
  // default handling.
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<Presenter*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self) {
    switch (message) {
      case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        // BeginPaint and EndPaint run even when nothing is drawn: without them the area stays
        // invalid and Windows keeps sending WM_PAINT.
        if (self->window_) self->DrawAll(dc);
        EndPaint(window, &paint);
        return 0;
      }
      case WM_ERASEBKGND:
        return 1;  // every pixel is painted: no flicker through a white erase
      case WM_SETCURSOR:
        // Only the client area is decided here; the frame keeps its resize arrows.
        if (LOWORD(lparam) == HTCLIENT) {
          SetCursor(self->host_pointer_ ? LoadCursorW(nullptr, IDC_ARROW) : nullptr);
          return TRUE;
        }
        break;
      default:
        break;
    }
    LRESULT result = 0;
    // While CreateWindowExW is still running window_ is null, so the sink sees nothing of the
    // creation.
    if (self->sink_ && self->window_ == window &&
        self->sink_->OnMessage(message, wparam, lparam, result)) {
      return result;
    }
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

Size Presenter::ClientSize() const {
  RECT rect{};
  GetClientRect(window_, &rect);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

Rect Presenter::ShownRect(Size screen) const {
  // IntegerFit takes the aspect choice itself, whereas the free fit needs the screen's displayed
  // shape worked out first.
  if (integer_) return window::IntegerFit(screen, keep_aspect_, ClientSize());
  return window::FitInto(window::DisplayedSize(screen, keep_aspect_), ClientSize());
}

void Presenter::Present(machine::DisplayImage& scratch, bool redraw) {
  const machine::vga::State& adapter = machine::vga::Adapter();
  const machine::DisplayChange change = machine::TakeDisplayChange();
  const machine::ScreenRect screen = backends::WholeScreen(adapter);
  const Size size{screen.width, screen.height};
  bool whole = redraw || change.whole;
  if (size != source_size_) {
    // Pixels of the old size have no place in the new layout, so everything is converted again.
    source_.assign(static_cast<size_t>(size.width) * size.height, 0xFF000000u);
    source_size_ = size;
    whole = true;
  }
  std::vector<machine::ScreenRect> changed;
  if (whole) {
    changed.push_back(screen);
  } else {
    changed.assign(change.rects.begin(), change.rects.begin() + change.count);
  }
  for (const machine::ScreenRect& area : changed) {
    // The target is the area's first pixel within the full screen: at x 8, y 10 of a 320-wide
    // screen that is pixel 3208, with rows 1280 bytes apart.
    backends::ConvertShownArea(adapter, area, backends::PixelOrder::kArgbWord, scratch,
                               source_.data() + static_cast<size_t>(area.y) * size.width + area.x,
                               size.width * 4);
  }
  const Rect shown = ShownRect(size);
  // source_ has been updated by now even though nothing is drawn.
  if (shown.width <= 0 || shown.height <= 0) return;  // minimised
  // Two screen sizes can fill the same rectangle, so the scaler's source size is compared as well,
  // before Configure replaces it.
  if (shown != shown_ || scaler_.Source() != size) {
    whole = true;
    shown_ = shown;
    output_.assign(static_cast<size_t>(shown.width) * shown.height, 0xFF000000u);
  }
  scaler_.Configure(size, {shown.width, shown.height});
  auto* origin = reinterpret_cast<uint8_t*>(output_.data());
  const int pitch = shown.width * 4;
  const HDC dc = GetDC(window_);
  // A full draw includes the bars, which may have moved with the picture; partial updates leave
  // them alone.
  if (whole) {
    scaler_.Scale(source_.data(), size.width, {0, 0, shown.width, shown.height}, origin, pitch);
    DrawAll(dc);
  } else {
    for (const machine::ScreenRect& area : changed) {
      const Rect out = scaler_.OutputFor({area.x, area.y, area.width, area.height});
      // A changed area may cover no output pixel, and then there is nothing to copy.
      if (out.width <= 0 || out.height <= 0) continue;
      scaler_.Scale(source_.data(), size.width, out, origin, pitch);
      Copy(dc, out);
    }
  }
  ReleaseDC(window_, dc);
}

void Presenter::Copy(HDC dc, Rect area) const {
  // A DIB of just the area's rows: no question of where a top-down DIB's source rows count from.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  // Rows keep the full picture width, so the area's x is given as the source offset while its y is
  // already in the rows pointer. For an area at 40, 30 in a 960-wide picture, rows starts 28800
  // pixels in and the copy reads from 40, 0.
  info.bmiHeader.biWidth = shown_.width;
  info.bmiHeader.biHeight = -area.height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  const uint32_t* rows = output_.data() + static_cast<size_t>(area.y) * shown_.width;
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchDIBits(dc, shown_.x + area.x, shown_.y + area.y, area.width, area.height, area.x, 0,
                area.width, area.height, rows, &info, DIB_RGB_COLORS, SRCCOPY);
}

void Presenter::DrawAll(HDC dc) const {
  const Size client = ClientSize();
  const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  // Before the first picture the window is plain black.
  if (output_.empty()) {
    const RECT all{0, 0, client.width, client.height};
    FillRect(dc, &all, black);
    return;
  }
  const Rect& shown = shown_;
  // The top and bottom bars span the full width and the side bars only the picture's height, so
  // none overlap. A 960x720 picture centred in 1000x720 leaves just two side bars, each 20 wide.
  const RECT bars[] = {{0, 0, client.width, shown.y},
                       {0, shown.y + shown.height, client.width, client.height},
                       {0, shown.y, shown.x, shown.y + shown.height},
                       {shown.x + shown.width, shown.y, client.width, shown.y + shown.height}};
  for (const RECT& bar : bars) {
    if (bar.right > bar.left && bar.bottom > bar.top) FillRect(dc, &bar, black);
  }
  Copy(dc, {0, 0, shown.width, shown.height});
}

void Presenter::ToggleFullscreen() {
  if (!fullscreen_) {
    // Saved while the window still has its frame. If the monitor cannot be read, the window stays
    // as it is.
    GetWindowPlacement(window_, &placement_);
    MONITORINFO monitor{sizeof monitor};
    if (!GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor)) return;
    SetWindowLongPtrW(window_, GWL_STYLE, WS_POPUP | WS_VISIBLE);
    const RECT& area = monitor.rcMonitor;
    // A style change takes effect on the frame only with SWP_FRAMECHANGED. The area is the whole
    // monitor, taskbar included.
    SetWindowPos(window_, HWND_TOP, area.left, area.top, area.right - area.left,
                 area.bottom - area.top, SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
    fullscreen_ = true;
  } else {
    SetWindowLongPtrW(window_, GWL_STYLE, kWindowedStyle | WS_VISIBLE);
    // The style goes back first, so the saved placement applies to a framed window.
    SetWindowPlacement(window_, &placement_);
    SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER);
    fullscreen_ = false;
  }
  InvalidateRect(window_, nullptr, FALSE);
}

Point Presenter::ScreenPixelAt(Point client) const {
  // Uses the rectangle last drawn, so a position matches the picture the user sees.
  return window::ScreenPixelAt(client, shown_, source_size_);
}

}  // namespace win32
