/*
 * Shows the machine's screen in an SDL window. Open makes the window and settles on one of two
 * ways to draw: an SDL renderer, or the processor writing into the window's surface, which is in
 * use whenever renderer_ is null. Present converts the changed areas into source_, a full copy of
 * the screen in host colours, and passes them to the chosen way; nothing is drawn when nothing
 * changed. Window events and the full-screen toggle only set redraw_, which makes the next Present
 * draw everything. Open must have succeeded before the drawing and size methods are used.
 */
#include "backends/window/presenter.h"

#include <algorithm>
#include <cstring>

#include "backends/common/screen_pixels.h"
#include "backends/window/xlib_calls.h"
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
  const std::optional<X11Window> on_x11 = OnX11(window);
  if (!on_x11) return false;
  const XlibCalls* x = Xlib();
  if (!x || !x->query_extension) return false;
  // The extension query insists on these outputs, but only its yes or no is used.
  int opcode, event, error;
  return !x->query_extension(on_x11->display, "DRI3", &opcode, &event, &error) &&
         !x->query_extension(on_x11->display, "DRI2", &opcode, &event, &error);
#else
  (void)window;
  return false;
#endif
}

// Whether the renderer draws through an OpenGL that runs on the processor (llvmpipe and the
// like, as under Xvfb or without a graphics driver).
bool OnSoftwareOpenGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  // Comparing six characters also accepts SDL's "opengles" and "opengles2" renderers.
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) {
    return false;
  }
  using GetString = const unsigned char* (*)(unsigned int);
  // The function is looked up at run time, so the program need not link against OpenGL itself. It
  // answers for the current context and gives null when there is none.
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

// Any mode other than 13h and 12h is given the 720x400 size of a text screen.
Size ModeSize(uint8_t mode) {
  if (mode == machine::kMode13h) return {320, 200};
  if (mode == machine::kMode12h) return {640, 480};
  return {720, 400};
}

Presenter::~Presenter() {
  // The watch goes first so that no event calls into an object being torn down. After that,
  // textures go before the renderer that owns them, and the renderer before its window.
  SDL_DelEventWatch(&Presenter::WatchEvents, this);
  x11_.Close();
  if (staging_) SDL_FreeSurface(staging_);
  if (stage_texture_) SDL_DestroyTexture(stage_texture_);
  if (screen_texture_) SDL_DestroyTexture(screen_texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

// SDL calls this as an event is queued, before the program fetches it. It draws nothing itself and
// only asks for a redraw; SDL ignores the value a watch returns.
int Presenter::WatchEvents(void* presenter, SDL_Event* event) {
  auto* self = static_cast<Presenter*>(presenter);
  if (event->type == SDL_WINDOWEVENT && self->window_ &&
      event->window.windowID == SDL_GetWindowID(self->window_)) {
    self->redraw_ = true;
  } else if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET) {
    self->redraw_ = true;
  }
  return 0;
}

std::string Presenter::Open(const WindowOptions& options, const std::string& title) {
  keep_aspect_ = options.keep_aspect;
  integer_ = options.integer;
  // A scale of 0 or less means the default, 3 * 320 by 3 * 240 = 960x720.
  const int scale = options.scale > 0 ? options.scale : kDefaultScale;
  // Shown once it is in the state asked for (Fullscreen::Start).
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kBaseSize.width * scale, kBaseSize.height * scale, flags);
  if (!window_) return SDL_GetError();
  SDL_SetWindowMinimumSize(window_, kBaseSize.width / 2, kBaseSize.height / 2);
  SDL_AddEventWatch(&Presenter::WatchEvents, this);
  x11_.Open(window_);
  fullscreen_.Start(window_, options.fullscreen);
  // No vertical sync: a present must never hold the machine up.
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  // A driver named through the hint is kept even if it is slow; the checks for processor-drawn
  // OpenGL apply only when the choice is free.
  const bool choose = !asked;
  const bool software_asked = asked && std::strcmp(asked, "software") == 0;
  if (!software_asked && (!choose || !OnX11WithoutDirectRendering(window_))) {
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
  }
  if (renderer_ && choose) {
    SDL_RendererInfo info;
    // OpenGL drawn by the processor costs many times what drawing ourselves does, and SDL's
    // software renderer stretches and sends the whole window every frame.
    if (OnSoftwareOpenGl(renderer_) ||
        (SDL_GetRendererInfo(renderer_, &info) == 0 && std::strcmp(info.name, "software") == 0)) {
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
    }
  }
  if (!renderer_) {
    // Drawn by the processor: straight into the window's surface, the changed rectangles only.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface) {
      SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
      SDL_UpdateWindowSurface(window_);
      // Leaving renderer_ null is what sends Present and DrawableSize down the surface path from
      // here on.
      return {};
    }
    // With no window surface to be had, SDL's own software renderer is the last resort.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) return SDL_GetError();
  SDL_RendererInfo info;
  // Scaling in two steps needs textures that can be drawn into; without them PresentWithRenderer
  // uses a single step.
  targets_ =
      SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
  return {};
}

// The size is in pixels, which on a high-DPI display can be larger than the window's size in SDL's
// units.
Size Presenter::DrawableSize() const {
  Size size;
  if (renderer_) {
    SDL_GetRendererOutputSize(renderer_, &size.width, &size.height);
  } else {
    SDL_GetWindowSizeInPixels(window_, &size.width, &size.height);
  }
  return size;
}

Rect Presenter::ShownRect(Size screen) const {
  if (integer_) return IntegerFit(screen, keep_aspect_, DrawableSize());
  return FitInto(DisplayedSize(screen, keep_aspect_), DrawableSize());
}

bool Presenter::UpdateSource(machine::DisplayImage& scratch, bool whole,
                             std::vector<machine::ScreenRect>& changed) {
  const machine::vga::State& adapter = machine::vga::Adapter();
  // The change is taken even when the whole screen will be converted, because the conversion below
  // covers it as well.
  const machine::DisplayChange change = machine::TakeDisplayChange();
  const machine::ScreenRect screen = backends::WholeScreen(adapter);
  const Size size{screen.width, screen.height};
  changed.clear();
  if (size != source_size_) {
    // The resized buffer holds no picture yet, so changed areas alone would leave the rest black;
    // the whole screen is converted instead.
    source_.assign(static_cast<size_t>(size.width) * size.height, 0xFF000000u);
    source_size_ = size;
    whole = true;
  }
  if (whole || change.whole) {
    changed.push_back(screen);
  } else {
    changed.assign(change.rects.begin(), change.rects.begin() + change.count);
  }
  for (const machine::ScreenRect& area : changed) {
    // The pointer starts at the area's top left corner and the pitch is that of a full row, so the
    // area lands in its place. At x 8, y 2 of a 320-wide screen it starts at pixel 2 * 320 + 8 =
    // 648.
    backends::ConvertShownArea(adapter, area, backends::PixelOrder::kArgbWord, scratch,
                               source_.data() + static_cast<size_t>(area.y) * size.width + area.x,
                               size.width * 4);
  }
  return whole || !changed.empty();
}

void Presenter::Present(machine::DisplayImage& scratch) {
  std::vector<machine::ScreenRect> changed;
  const bool redraw = redraw_;
  // The flag is cleared before drawing, so a request made while drawing is kept for the next call.
  redraw_ = false;
  if (!UpdateSource(scratch, redraw, changed)) return;
  // UpdateSource may widen the update to the whole screen without reporting it, as after a mode
  // change; a single rectangle of full size shows that here.
  const bool whole = redraw || (changed.size() == 1 && changed[0].width == source_size_.width &&
                                changed[0].height == source_size_.height);
  if (renderer_) {
    PresentWithRenderer(changed, whole);
  } else {
    PresentToSurface(changed, whole);
  }
}

void Presenter::PresentToSurface(const std::vector<machine::ScreenRect>& changed, bool whole) {
  // The surface is fetched anew for each picture because SDL replaces it when the window is
  // resized.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  const Size drawable{surface->w, surface->h};
  const Rect shown = ShownRect(source_size_);
  // The scaler is compared while it still has the setup of the last picture, so this test has to
  // come before Configure.
  if (surface != drawn_surface_ || drawable != drawn_size_ ||
      scaler_.Output() != Size{shown.width, shown.height} || scaler_.Source() != source_size_) {
    whole = true;  // a new surface (resized) or a new picture size: all of it again
    drawn_surface_ = surface;
    drawn_size_ = drawable;
  }
  scaler_.Configure(source_size_, {shown.width, shown.height});

  // Where the scaled pixels go: the window's surface when it has the scaler's layout, else a
  // staging surface of that layout, blitted over (SDL converts).
  const SDL_PixelFormat* format = surface->format;
  // The masks describe a 32-bit pixel with red in bits 16 to 23, green in 8 to 15 and blue in 0 to
  // 7, the layout of source_.
  const bool direct = format->BytesPerPixel == 4 && format->Rmask == 0x00FF0000u &&
                      format->Gmask == 0x0000FF00u && format->Bmask == 0x000000FFu;
  SDL_Surface* target = surface;
  if (!direct) {
    // The staging surface is kept between pictures and remade when the drawable size differs from
    // its own.
    if (!staging_ || staging_->w != drawable.width || staging_->h != drawable.height) {
      if (staging_) SDL_FreeSurface(staging_);
      staging_ = SDL_CreateRGBSurfaceWithFormat(0, drawable.width, drawable.height, 32,
                                                SDL_PIXELFORMAT_ARGB8888);
      if (!staging_) return;
    }
    target = staging_;
  }
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
  // This is the picture's top left corner inside the target. The scaler's rectangles count from
  // here, while those in sent_ count from the window's corner.
  auto* origin = static_cast<uint8_t*>(target->pixels) +
                 static_cast<size_t>(shown.y) * target->pitch + static_cast<size_t>(shown.x) * 4;
  sent_.clear();
  if (whole) {
    scaler_.Scale(source_.data(), source_size_.width, {0, 0, shown.width, shown.height}, origin,
                  target->pitch);
    sent_.push_back({0, 0, drawable.width, drawable.height});
  } else {
    for (const machine::ScreenRect& area : changed) {
      // A changed area is mapped to the output pixels it affects; one that maps to none is
      // skipped.
      const Rect out = scaler_.OutputFor({area.x, area.y, area.width, area.height});
      if (out.width <= 0 || out.height <= 0) continue;
      scaler_.Scale(source_.data(), source_size_.width, out, origin, target->pitch);
      sent_.push_back({shown.x + out.x, shown.y + out.y, out.width, out.height});
    }
  }
  // SDL does not allow blits on a locked surface, so the lock ends before the bars are filled and
  // the staging surface is copied.
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  if (whole) {
    // The bars around the picture; where the picture covers the window there are none.
    const Uint32 black = SDL_MapRGB(target->format, 0, 0, 0);
    // For a 960x720 picture at x 160 in a 1280x720 window, the top and bottom bars have height 0
    // and are skipped, and the side bars are 160 wide each.
    const SDL_Rect bars[4] = {
        {0, 0, drawable.width, shown.y},
        {0, shown.y + shown.height, drawable.width, drawable.height - shown.y - shown.height},
        {0, shown.y, shown.x, shown.height},
        {shown.x + shown.width, shown.y, drawable.width - shown.x - shown.width, shown.height}};
    for (const SDL_Rect& bar : bars) {
      if (bar.w > 0 && bar.h > 0) SDL_FillRect(target, &bar, black);
    }
  }
  if (!direct) {
    // Each rectangle is a copy because SDL_BlitSurface writes the clipped result back into its
    // destination rectangle, and sent_ is still needed below.
    for (SDL_Rect rect : sent_) SDL_BlitSurface(staging_, &rect, surface, &rect);
  }
  // A whole window goes through SDL (shared memory, where the server offers it); a change is
  // small enough to send as it is, with no answer to wait for.
  if (whole) {
    SDL_UpdateWindowSurface(window_);
  } else if (!sent_.empty() &&
             !x11_.PutRects(surface, sent_.data(), static_cast<int>(sent_.size()))) {
    // When the direct path reports failure, the same rectangles go through SDL.
    SDL_UpdateWindowSurfaceRects(window_, sent_.data(), static_cast<int>(sent_.size()));
  }
}

// Remakes a texture only when its size changed or it does not exist. An empty stage size means no
// stage is wanted. Only a missing screen texture is a failure: without the stage the caller can
// still draw in one step.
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

void Presenter::PresentWithRenderer(const std::vector<machine::ScreenRect>& changed, bool whole) {
  const Size screen = source_size_;
  const Rect shown = ShownRect(screen);
  const Size out_size{shown.width, shown.height};
  // Whole multiples fill the picture: nearest-neighbour alone. Otherwise whole multiples to at
  // least the picture's size, then one linear step down to it.
  const bool exact = out_size.width % screen.width == 0 && out_size.height % screen.height == 0;
  const Size stage = SharpStage(screen, out_size);
  const bool two_steps = targets_ && !exact;
  // This is asked before EnsureTextures, which makes the texture and records its size, after which
  // the difference would be gone.
  const bool new_texture = screen != screen_size_ || !screen_texture_;
  if (!EnsureTextures(screen, two_steps ? stage : Size{})) return;
  // The texture's changed rows only (all of them for a new texture).
  if (whole || new_texture) {
    SDL_UpdateTexture(screen_texture_, nullptr, source_.data(), screen.width * 4);
  } else {
    for (const machine::ScreenRect& area : changed) {
      const SDL_Rect rect{area.x, area.y, area.width, area.height};
      // The source pointer is moved to the area's first pixel, but the pitch stays that of a full
      // screen row.
      SDL_UpdateTexture(screen_texture_, &rect,
                        source_.data() + static_cast<size_t>(area.y) * screen.width + area.x,
                        screen.width * 4);
    }
  }
  const SDL_Rect out{shown.x, shown.y, shown.width, shown.height};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  if (two_steps && stage_texture_) {
    // An earlier picture drawn in one step may have left this texture on linear scaling, which
    // would blur the enlargement.
    SDL_SetTextureScaleMode(screen_texture_, SDL_ScaleModeNearest);
    SDL_SetRenderTarget(renderer_, stage_texture_);
    SDL_RenderCopy(renderer_, screen_texture_, nullptr, nullptr);
    // Drawing returns to the window before the clear, which blackens the bars as well as the
    // picture's place.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, stage_texture_, nullptr, &out);
  } else {
    // One linear step stands in when there is no stage, softer than two but still filling the
    // rectangle.
    SDL_SetTextureScaleMode(screen_texture_, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, screen_texture_, nullptr, &out);
  }
  SDL_RenderPresent(renderer_);
}

void Presenter::ToggleFullscreen() {
  fullscreen_.Toggle();
  // The picture's place and bars change with the window, so changed areas alone would not do.
  redraw_ = true;
}

void Presenter::ShowHostPointer(bool shown) {
  // SDL is called only when the wanted state differs from the last one set.
  if (host_pointer_ == static_cast<int>(shown)) return;
  SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
  host_pointer_ = shown;
}

Point Presenter::ScreenPixelAt(Point window_position, Size screen) const {
  Size window_size;
  // Mouse positions come in window units, so they are scaled to drawable pixels before the
  // picture's rectangle is applied.
  SDL_GetWindowSize(window_, &window_size.width, &window_size.height);
  const Point drawable = ToDrawable(window_position, window_size, DrawableSize());
  // The namespace is spelled out because this method's name hides the free function of the same
  // name.
  return window::ScreenPixelAt(drawable, ShownRect(screen), screen);
}

}  // namespace window
