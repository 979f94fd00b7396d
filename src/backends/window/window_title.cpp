/*
 * Turns an issue's folder into the window's title and hands it to the window system. IssueName
 * finds the folder's name, TitleText passes it through AsUtf8 and adds the mouse note, and
 * ShowTitle sets the result. On X11 the title is set through SDL first and then written straight
 * into the window's properties. Utf8Length steers both conversions: where it gives 0, AsUtf8 reads
 * the single byte as Latin-1, while ToLatin1 writes a question mark.
 */
#include "backends/window/window_title.h"

#include <cstdint>

#include "backends/window/xlib_calls.h"

namespace window {

namespace {

// The length of the UTF-8 sequence at text[i], or 0 when it is not a whole, shortest one.
size_t Utf8Length(std::string_view text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  const uint8_t lead = byte(i);
  if (lead < 0x80) return 1;
  size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (lead >= 0xF8) length = 0;
  // Checked before the bytes after the lead are read, so a sequence cut off by the end of the text
  // gives 0 without reading past it.
  if (length == 0 || i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  }
  if (length == 3 && lead == 0xE0 && byte(i + 1) < 0xA0) return 0;   // overlong
  if (length == 3 && lead == 0xED && byte(i + 1) >= 0xA0) return 0;  // surrogates
  if (length == 4 && lead == 0xF0 && byte(i + 1) < 0x90) return 0;   // overlong
  if (length == 4 && lead == 0xF4 && byte(i + 1) >= 0x90) return 0;  // beyond U+10FFFF
  return length;
}

void AppendLatin1(std::string& out, uint8_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else {
    // The top two bits go into the lead byte and the low six into the second: 0xE9 becomes 0xC3
    // 0xA9.
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// ICCCM's STRING is Latin-1: what lies beyond it is written as near as ASCII allows.
std::string ToLatin1(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const size_t length = Utf8Length(utf8, i);
    const auto lead = static_cast<uint8_t>(utf8[i]);
    if (length == 1) {
      out += utf8[i];
    } else if (length == 2 && lead <= 0xC3) {
      // Leads 0xC2 and 0xC3 cover U+0080 to U+00FF, so the code fits one byte: 0xC3 0xA9 gives
      // 0xC0 | 0x29 = 0xE9.
      out += static_cast<char>((lead & 0x1F) << 6 | (static_cast<uint8_t>(utf8[i + 1]) & 0x3F));
    } else if (utf8.substr(i, 3) == "\xE2\x80\x93" || utf8.substr(i, 3) == "\xE2\x80\x94") {
      out += '-';
    } else {
      out += '?';
    }
    // A rejected byte still moves the loop on by one, so it cannot stall, and a good sequence
    // right behind it is read whole.
    i += length == 0 ? 1 : length;
  }
  return out;
}

#if defined(SDL_VIDEO_DRIVER_X11)
void SetX11Title(SDL_Window* window, const std::string& utf8) {
  const std::optional<X11Window> on_x11 = OnX11(window);
  if (!on_x11) return;
  const XlibCalls* x = Xlib();
  if (!x || !x->intern_atom || !x->change_property || !x->flush) return;
  Display* display = on_x11->display;
  const std::string latin1 = ToLatin1(utf8);
  constexpr int kReplace = 0;  // PropModeReplace
  x->change_property(display, on_x11->id, x->intern_atom(display, "WM_NAME", False),
                     x->intern_atom(display, "STRING", False), 8, kReplace,
                     reinterpret_cast<const unsigned char*>(latin1.data()),
                     static_cast<int>(latin1.size()));
  const Atom utf8_string = x->intern_atom(display, "UTF8_STRING", False);
  for (const char* name : {"_NET_WM_NAME", "_NET_WM_ICON_NAME"}) {
    x->change_property(display, on_x11->id, x->intern_atom(display, name, False), utf8_string, 8,
                       kReplace, reinterpret_cast<const unsigned char*>(utf8.data()),
                       static_cast<int>(utf8.size()));
  }
  // Xlib buffers the property changes; without the flush the new title could wait there until some
  // later call sends it.
  x->flush(display);
}
#endif

}  // namespace

std::string IssueName(const std::filesystem::path& dir) {
  std::error_code error;
  std::filesystem::path full = std::filesystem::weakly_canonical(dir, error);
  if (error || full.empty()) full = std::filesystem::absolute(dir, error).lexically_normal();
  if (error || full.empty()) full = dir;
  // A path ending in a slash has an empty last part; dropping it lets /a/demo/ give demo.
  if (!full.has_filename()) full = full.parent_path();
  const std::string name = full.filename().string();
  // The root directory has no name of its own, so its whole path is shown.
  return name.empty() ? full.string() : name;
}

std::string AsUtf8(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const size_t length = Utf8Length(text, i);
    if (length == 0) {
      AppendLatin1(out, static_cast<uint8_t>(text[i]));
      ++i;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out;
}

std::string TitleText(std::string_view issue_name, MouseNote note) {
  std::string title = "Zorbant \xE2\x80\x93 " + AsUtf8(issue_name);
  if (note == MouseNote::kHeld) title += " (mouse held: Ctrl+F10 releases it)";
  if (note == MouseNote::kReleased) title += " (Ctrl+F10 holds the mouse)";
  return title;
}

void ShowTitle(SDL_Window* window, const std::string& utf8) {
  SDL_SetWindowTitle(window, utf8.c_str());
#if defined(SDL_VIDEO_DRIVER_X11)
  // Comes after SDL's call so that these property values are the ones that stay.
  SetX11Title(window, utf8);
#endif
}

}  // namespace window
