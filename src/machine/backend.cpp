#include "machine/backend.h"

#include "machine/input.h"

#include <cstdio>
#include <cstdlib>

namespace machine {

namespace {

// Before a backend is installed the machine stands still at time 0: it can be powered on and
// set up, but a poll or a wait would wait for nothing, which is a fault of the caller.
class NoBackend final : public Backend {
 public:
  void Poll(PollKind) override { Fail(); }
  void Delay(uint32_t) override { Fail(); }
  uint64_t NowNs() const override { return 0; }
  TimeOfDay Clock() const override { return {}; }

 private:
  [[noreturn]] static void Fail() {
    std::fputs("zorbant: the program polled the machine before a backend was installed\n", stderr);
    std::abort();
  }
};

NoBackend no_backend;
Backend* installed = &no_backend;
InputObserver* input_observer = nullptr;

}  // namespace

void SetInputObserver(InputObserver* observer) {
  input_observer = observer;
}
InputObserver* CurrentInputObserver() {
  return input_observer;
}

Backend& CurrentBackend() {
  return *installed;
}
void SetBackend(Backend* backend) {
  installed = backend ? backend : &no_backend;
}

}  // namespace machine
