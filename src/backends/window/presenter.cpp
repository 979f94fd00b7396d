#include "backends/window/presenter.h"

#include <SDL_syswm.h>

#include <cstring>

#include "backends/window/frame_colours.h"
#include "machine/vga.h"
#include "machine/vga_state.h"

namespace window {

namespace {
constexpr Size kBaseSize{320, 240};  // the 4:3 picture of the 320x200 screens at scale 1
constexpr int kDefaultScale = 3;

// An X server without direct rendering (Xvfb, a remote display) can only offer an OpenGL that
// runs on the processor; finding that out by making a context would cost a tenth of a second.
bool OnX11WithoutDirectRendering(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  void* x11 = SDL_LoadObject("libX11.so.6");
  if (!x11) return false;
  using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
  auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(x11, "XQueryExtension"));
  bool direct = true;
  if (query) {
    int opcode, event, error;
    direct = query(info.info.x11.display, "DRI3", &opcode, &event, &error) ||
             query(info.info.x11.display, "DRI2", &opcode, &event, &error);
  }
  SDL_UnloadObject(x11);
  return !direct;
#else
  (void)window;
  return false;
#endif
}

// Whether the renderer draws through an OpenGL that runs on the processor (llvmpipe and the
// like, as under Xvfb or without a graphics driver).
bool OnSoftwareOpenGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) {
    return false;
  }
  using GetString = const unsigned char* (*)(unsigned int);
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!get_string) return false;
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = get_string(kGlRenderer);
  if (!name) return false;
  const std::string renderer_name(reinterpret_cast<const char*>(name));
  for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
    if (renderer_name.find(software) != std::string::npos) return true;
  }
  return false;
}
}  // namespace

Size ModeSize(uint8_t mode) {
  if (mode == machine::kMode13h) return {320, 200};
  if (mode == machine::kMode12h) return {640, 480};
  return {720, 400};
}

Presenter::~Presenter() {
  if (stage_texture_) SDL_DestroyTexture(stage_texture_);
  if (screen_texture_) SDL_DestroyTexture(screen_texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

std::string Presenter::Open(const WindowOptions& options, const std::string& title) {
  keep_aspect_ = options.keep_aspect;
  const int scale = options.scale > 0 ? options.scale : kDefaultScale;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kBaseSize.width * scale, kBaseSize.height * scale, flags);
  if (!window_) return SDL_GetError();
  SDL_SetWindowMinimumSize(window_, kBaseSize.width / 2, kBaseSize.height / 2);
  // No vertical sync: a present must never hold the machine up.
  const bool choose = !SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (!choose || !OnX11WithoutDirectRendering(window_)) {
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
  }
  if (renderer_ && choose && OnSoftwareOpenGl(renderer_)) {
    // OpenGL drawn by the processor costs many times what SDL's own software path does.
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
  }
  if (!renderer_) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) return SDL_GetError();
  SDL_RendererInfo info;
  targets_ =
      SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
  return {};
}

Size Presenter::DrawableSize() const {
  Size size;
  SDL_GetRendererOutputSize(renderer_, &size.width, &size.height);
  return size;
}

Rect Presenter::ShownRect(Size screen) const {
  return FitInto(DisplayedSize(screen, keep_aspect_), DrawableSize());
}

bool Presenter::EnsureTextures(Size screen, Size stage) {
  if (screen != screen_size_ || !screen_texture_) {
    if (screen_texture_) SDL_DestroyTexture(screen_texture_);
    screen_texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888,
                                        SDL_TEXTUREACCESS_STREAMING, screen.width, screen.height);
    if (!screen_texture_) return false;
    SDL_SetTextureScaleMode(screen_texture_, SDL_ScaleModeNearest);
    screen_size_ = screen;
  }
  if (stage.width > 0 && (stage != stage_size_ || !stage_texture_)) {
    if (stage_texture_) SDL_DestroyTexture(stage_texture_);
    stage_texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                       stage.width, stage.height);
    if (stage_texture_) SDL_SetTextureScaleMode(stage_texture_, SDL_ScaleModeLinear);
    stage_size_ = stage;
  }
  return true;
}

void Presenter::Present(machine::DisplayImage& scratch) {
  const machine::vga::State& adapter = machine::vga::Adapter();
  const Size screen = ModeSize(adapter.mode);
  const Rect shown = ShownRect(screen);
  const Size stage = SharpStage(DisplayedSize(screen, keep_aspect_), {shown.width, shown.height});
  const bool stage_fills_window = stage == Size{shown.width, shown.height};
  // Through the stage only when both steps have work: whole multiples, then the filtered rest.
  const bool two_steps = targets_ && stage != screen && !stage_fills_window;
  if (!EnsureTextures(screen, two_steps ? stage : Size{})) return;

  void* pixels;
  int pitch;
  if (SDL_LockTexture(screen_texture_, nullptr, &pixels, &pitch) != 0) return;
  ConvertShownScreen(adapter, scratch, static_cast<uint8_t*>(pixels), pitch);
  SDL_UnlockTexture(screen_texture_);

  const SDL_Rect out{shown.x, shown.y, shown.width, shown.height};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  if (two_steps && stage_texture_) {
    SDL_SetTextureScaleMode(screen_texture_, SDL_ScaleModeNearest);
    SDL_SetRenderTarget(renderer_, stage_texture_);
    SDL_RenderCopy(renderer_, screen_texture_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, stage_texture_, nullptr, &out);
  } else {
    // The stage is the picture itself (whole multiples fill it: nearest-neighbour alone), or
    // no whole multiple fits (linear alone), or there is no texture to draw into.
    const bool sharp = stage_fills_window || stage != screen;
    SDL_SetTextureScaleMode(screen_texture_, sharp ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, screen_texture_, nullptr, &out);
  }
  SDL_RenderPresent(renderer_);
}

void Presenter::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Presenter::ShowHostPointer(bool shown) {
  if (host_pointer_ == static_cast<int>(shown)) return;
  SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
  host_pointer_ = shown;
}

Point Presenter::ScreenPixelAt(Point window_position, Size screen) const {
  Size window_size;
  SDL_GetWindowSize(window_, &window_size.width, &window_size.height);
  const Point drawable = ToDrawable(window_position, window_size, DrawableSize());
  return window::ScreenPixelAt(drawable, ShownRect(screen), screen);
}

}  // namespace window
