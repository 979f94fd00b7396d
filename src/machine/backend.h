// The seam between the machine model and whatever runs it (the headless backend, a window, a
// browser). The model calls the backend whenever the program polls or waits; the backend feeds
// input into the model (machine/input.h), decides how machine time passes and shows the screen.
#pragma once
#include <cstdint>

namespace machine {

// What the program was doing when it asked the machine.
enum class PollKind : uint8_t {
  kInputStatus,  // read port 3DAh (the retrace status)
  kKeyPressed,   // asked whether a key is waiting
  kMouseState,   // mouse driver function 3
  kKeyWait,      // waits in ReadKey for a key to arrive
};

// The time of day as DOS reports it.
struct TimeOfDay {
  uint8_t hours = 0, minutes = 0, seconds = 0, hundredths = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // The program polls: called before the polled state is read, so input that is due arrives
  // now. When polls keep finding nothing changed, the backend lets machine time pass.
  virtual void Poll(PollKind kind) = 0;
  // Lets exactly this much machine time pass (the program does nothing meanwhile).
  virtual void Delay(uint32_t milliseconds) = 0;
  // Machine time since power-on, in nanoseconds. Never goes back.
  virtual uint64_t NowNs() const = 0;
  // The time of day of the real-time clock, now.
  virtual TimeOfDay Clock() const = 0;
  // The time of day read to seed the random generator: the same clock, asked apart so that a
  // recording can keep the rare reads whose hundredths matter apart from the clock's display.
  virtual TimeOfDay SeedClock() const { return Clock(); }
};

// The backend the machine calls. Each run installs one before the program starts; until then
// the machine stands at time 0 and a poll or a wait ends the process with a message.
Backend& CurrentBackend();
// Installs a backend (not owned; it must outlive its use); nullptr removes it.
void SetBackend(Backend* backend);

}  // namespace machine
