// The state dump as one JSON object: the machine's own members (time, mode, mouse, heap, files),
// then every registered reporter's.
#pragma once
#include <string>

namespace backends {

std::string StateJson();

}  // namespace backends
