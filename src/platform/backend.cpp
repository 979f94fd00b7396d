/*
 * Holds the one installed backend pointer; while it is null, callers get the headless backend
 * instead.
 */
#include "platform/backend.h"

#include "platform/headless_backend.h"

namespace platform {

namespace {
Backend* installed = nullptr;
}  // namespace

Backend& CurrentBackend() {
  return installed ? *installed : headless::TheBackend();
}
void SetBackend(Backend* backend) {
  installed = backend;
}

}  // namespace platform
