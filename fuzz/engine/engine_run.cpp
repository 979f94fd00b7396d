/*
 * One headless machine serves every run of the process, so RunChecked resets it and sets the
 * issue, the echo and the script anew before the procedure starts. The checks afterwards read the
 * run's result and what the machine still holds. WithBackBuffer is meant for use inside such a
 * procedure, where its block counts towards the heap check.
 */
#include "fuzz/engine/engine_run.h"

#include <cstdio>

#include "backends/headless/headless.h"
#include "fuzz/check.h"
#include "fuzz/engine/scratch_issue.h"
#include "machine/heap.h"

namespace fuzz {

namespace {

constexpr uint32_t kBackBufferBytes = 64001;

headless::Machine& TheMachine() {
  static headless::Machine machine;
  return machine;
}

}  // namespace

void RunChecked(std::string_view script, const std::function<void()>& procedure,
                double max_seconds) {
  headless::Machine& machine = TheMachine();
  machine.Reset();
  machine.SetIssueDir(ScratchIssueDir());
  machine.SetConsoleEcho(false);
  machine.LoadScript(script);
  const headless::RunResult result = machine.Run(procedure, max_seconds);
  // Printed ahead of the checks because their message is fixed text and cannot carry the code.
  if (result.exit_code != 0) std::fprintf(stderr, "exit code %d\n", result.exit_code);
  FUZZ_CHECK(!result.timed_out, "the screens end by themselves under the script");
  FUZZ_CHECK(result.exit_code == 0, "the screens return normally");
  FUZZ_CHECK(machine.HeapFree() == machine::kHeapSize, "every heap block is given back");
  FUZZ_CHECK(machine.OpenFiles() == 0, "every file is closed");
}

void WithBackBuffer(const std::function<void(uint8_t*)>& procedure) {
  uint8_t* back_buffer = machine::HeapTake(kBackBufferBytes);
  procedure(back_buffer);
  machine::HeapGive(back_buffer, kBackBufferBytes);
}

}  // namespace fuzz
