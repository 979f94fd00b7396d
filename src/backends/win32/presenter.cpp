#include "backends/win32/presenter.h"

namespace win32 {

namespace {

constexpr wchar_t kClassName[] = L"ZorbantWindow";
constexpr Size kBaseSize{320, 240};  // the 4:3 picture of the 320x200 screens at scale 1
constexpr int kDefaultScale = 3;
constexpr DWORD kWindowedStyle = WS_OVERLAPPEDWINDOW;

bool RegisterOnce(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.style = CS_HREDRAW | CS_VREDRAW;
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = instance;
  window_class.hIcon = LoadIconW(instance, L"ZORBANT");
  if (!window_class.hIcon) window_class.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  window_class.hCursor = nullptr;  // WM_SETCURSOR decides
  window_class.hbrBackground = nullptr;
  window_class.lpszClassName = kClassName;
  return RegisterClassExW(&window_class) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// The outer size of a window whose client area is `client`.
Size OuterSize(Size client) {
  RECT rect{0, 0, client.width, client.height};
  AdjustWindowRectEx(&rect, kWindowedStyle, FALSE, 0);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace

Presenter::~Presenter() {
  if (window_) DestroyWindow(window_);
}

std::string Presenter::Open(const WindowOptions& options, const std::wstring& title,
                            MessageSink* sink) {
  sink_ = sink;
  keep_aspect_ = options.keep_aspect;
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!RegisterOnce(instance, WindowProcedure)) return "the window class cannot be registered";
  RECT work{0, 0, 1024, 768};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  int scale = options.scale;
  if (scale <= 0) {
    // The default size, smaller on a small desktop.
    scale = kDefaultScale;
    while (scale > 1) {
      const Size outer = OuterSize({kBaseSize.width * scale, kBaseSize.height * scale});
      if (outer.width <= work.right - work.left && outer.height <= work.bottom - work.top) break;
      --scale;
    }
  }
  const Size outer = OuterSize({kBaseSize.width * scale, kBaseSize.height * scale});
  const int x = work.left + std::max(0L, (work.right - work.left - outer.width) / 2);
  const int y = work.top + std::max(0L, (work.bottom - work.top - outer.height) / 2);
  window_ = CreateWindowExW(0, kClassName, title.c_str(), kWindowedStyle, x, y, outer.width,
                            outer.height, nullptr, nullptr, instance, this);
  if (!window_) return "CreateWindowEx failed with error " + std::to_string(GetLastError());
  ShowWindow(window_, SW_SHOWNORMAL);
  if (options.fullscreen) ToggleFullscreen();
  UpdateWindow(window_);
  SetForegroundWindow(window_);
  return {};
}

LRESULT CALLBACK Presenter::WindowProcedure(HWND window, UINT message, WPARAM wparam,
                                            LPARAM lparam) {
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
        if (self->window_) self->Draw(dc);
        EndPaint(window, &paint);
        return 0;
      }
      case WM_ERASEBKGND:
        return 1;  // Draw fills every pixel: no flicker through a white erase
      case WM_SIZE:
        InvalidateRect(window, nullptr, FALSE);
        break;
      case WM_SETCURSOR:
        if (LOWORD(lparam) == HTCLIENT) {
          SetCursor(self->host_pointer_ ? LoadCursorW(nullptr, IDC_ARROW) : nullptr);
          return TRUE;
        }
        break;
      default:
        break;
    }
    LRESULT result = 0;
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

void Presenter::Present(const machine::DisplayImage& image) {
  shown_ = image;
  screen_ = {image.width, image.height};
  stage_ = {};  // made anew for this picture
  const HDC dc = GetDC(window_);
  Draw(dc);
  ReleaseDC(window_, dc);
}

void Presenter::Repaint() {
  InvalidateRect(window_, nullptr, FALSE);
  UpdateWindow(window_);
}

void Presenter::Draw(HDC dc) {
  const Size client = ClientSize();
  const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  if (screen_.width <= 0 || client.width <= 0 || client.height <= 0) {
    RECT all{0, 0, client.width, client.height};
    FillRect(dc, &all, black);
    return;
  }
  const Rect shown = FitInto(DisplayedSize(screen_, keep_aspect_), client);
  const Size stage = SharpStage(screen_, {shown.width, shown.height});
  if (!(stage == stage_)) {
    stage_ = stage;
    FillStage(shown_, stage_, stage_pixels_);
  }
  // The bars around the picture.
  const RECT bars[] = {{0, 0, client.width, shown.y},
                       {0, shown.y + shown.height, client.width, client.height},
                       {0, shown.y, shown.x, shown.y + shown.height},
                       {shown.x + shown.width, shown.y, client.width, shown.y + shown.height}};
  for (const RECT& bar : bars) {
    if (bar.right > bar.left && bar.bottom > bar.top) FillRect(dc, &bar, black);
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = stage_.width;
  info.bmiHeader.biHeight = -stage_.height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // Whole multiples are already sharp; what is left is smoothed, not dropped or doubled.
  const bool exact = stage_.width == shown.width && stage_.height == shown.height;
  SetStretchBltMode(dc, exact ? COLORONCOLOR : HALFTONE);
  SetBrushOrgEx(dc, 0, 0, nullptr);
  StretchDIBits(dc, shown.x, shown.y, shown.width, shown.height, 0, 0, stage_.width, stage_.height,
                stage_pixels_.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

void Presenter::ToggleFullscreen() {
  if (!fullscreen_) {
    GetWindowPlacement(window_, &placement_);
    MONITORINFO monitor{sizeof monitor};
    if (!GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor)) return;
    SetWindowLongPtrW(window_, GWL_STYLE, WS_POPUP | WS_VISIBLE);
    const RECT& area = monitor.rcMonitor;
    SetWindowPos(window_, HWND_TOP, area.left, area.top, area.right - area.left,
                 area.bottom - area.top, SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
    fullscreen_ = true;
  } else {
    SetWindowLongPtrW(window_, GWL_STYLE, kWindowedStyle | WS_VISIBLE);
    SetWindowPlacement(window_, &placement_);
    SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER);
    fullscreen_ = false;
  }
  Repaint();
}

Point Presenter::ScreenPixelAt(Point client) const {
  const Rect shown = FitInto(DisplayedSize(screen_, keep_aspect_), ClientSize());
  return win32::ScreenPixelAt(client, shown, screen_);
}

}  // namespace win32
