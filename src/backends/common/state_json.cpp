#include "backends/common/state_json.h"

#include <nlohmann/json.hpp>

#include "machine/backend.h"
#include "machine/files.h"
#include "machine/heap.h"
#include "machine/mouse_state.h"
#include "machine/state_report.h"
#include "machine/vga.h"

namespace backends {

namespace {

using Json = nlohmann::ordered_json;

const char* ModeName(uint8_t mode) {
  switch (mode) {
    case machine::kMode13h:
      return "13h";
    case machine::kMode12h:
      return "12h";
    default:
      return "03h";
  }
}

Json MouseJson() {
  const machine::mouse::State& driver = machine::mouse::Driver();
  return Json{{"x", driver.x},
              {"y", driver.y},
              {"buttons", driver.buttons},
              {"shown", driver.show_count == 0},
              {"range", {driver.xmin, driver.ymin, driver.xmax, driver.ymax}}};
}

// The dump's layout, as it has always been written: ", " between members, ": " after names, all
// on one line. The library does the escaping and the numbers.
void Write(const Json& value, std::string& out) {
  const auto dump = [](const Json& v) {
    return v.dump(-1, ' ', false, Json::error_handler_t::replace);
  };
  if (value.is_object()) {
    out += '{';
    bool first = true;
    for (const auto& [name, member] : value.items()) {
      if (!first) out += ", ";
      first = false;
      out += dump(Json(name)) + ": ";
      Write(member, out);
    }
    out += '}';
  } else if (value.is_array()) {
    out += '[';
    for (size_t i = 0; i < value.size(); ++i) {
      if (i) out += ", ";
      Write(value[i], out);
    }
    out += ']';
  } else {
    out += dump(value);
  }
}

}  // namespace

std::string StateJson() {
  Json state;
  state["time_ms"] = machine::CurrentBackend().NowNs() / 1'000'000;
  state["mode"] = ModeName(machine::VideoMode());
  state["mouse"] = MouseJson();
  state["heap_free"] = machine::HeapFreeBytes();
  state["file_error_pending"] = machine::FileErrorPending();
  state["open_files"] = machine::OpenFileCount();
  const machine::StateReport report = machine::CollectState();
  for (const auto& member : report.Members()) {
    std::visit([&](const auto& value) { state[member.name] = value; }, member.value);
  }
  // Texts from an issue need not be valid UTF-8; the dump must still be written.
  std::string out;
  Write(state, out);
  return out;
}

}  // namespace backends
