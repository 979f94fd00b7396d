// Held keys repeat as the PC's keyboard repeated them: the keyboard itself made the repeats,
// at its power-on rate (the first after 500 ms, then 10.9 a second), for the key pressed last
// and only while it stays down. Backends feed in the host's presses and releases (never the
// host's own repeats, which come at the host's rate) and type each repeat this hands back.
#pragma once
#include <cstdint>

namespace backends {

class Typematic {
 public:
  static constexpr uint64_t kDelayNs = 500'000'000;
  // 10.9 characters a second.
  static constexpr uint64_t kPeriodNs = 91'743'119;
  static constexpr uint64_t kNever = UINT64_MAX;

  // A key went down at now_ns (in any clock that does not go back). It becomes the key that
  // repeats, whatever was held before, as on the PC; repeats is false for a key that types
  // nothing when repeated (a modifier, a window shortcut): it still stops the one before.
  void Press(uint32_t key, uint64_t now_ns, bool repeats = true);
  // A key came up; only the repeating key's release ends its repeats.
  void Release(uint32_t key);
  // Every key up (the window lost the keyboard).
  void ReleaseAll();

  // How many repeats of the held key are due up to now_ns, counted off: each is handed back
  // once.
  int TakeRepeats(uint64_t now_ns);
  // When the next repeat is due; kNever while no repeating key is held.
  uint64_t NextRepeatNs() const;
  bool Holding() const { return held_; }
  uint32_t HeldKey() const { return key_; }

 private:
  bool held_ = false;
  uint32_t key_ = 0;
  uint64_t pressed_ns_ = 0;
  uint64_t given_ = 0;  // repeats handed back since the press
};

}  // namespace backends
