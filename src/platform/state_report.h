// The program's state as the headless "state" command writes it: each subsystem registers a
// reporter that adds its named values.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class StateReport {
 public:
  void Set(std::string_view name, int64_t value);
  void Set(std::string_view name, std::string_view text);
  // A value written as raw JSON (an array or object the reporter formats itself).
  void SetRaw(std::string_view name, std::string_view json);
  std::string ToJson() const;

 private:
  std::vector<std::pair<std::string, std::string>> members_;  // name, JSON value
};

using StateReporter = void (*)(StateReport&);
void AddStateReporter(StateReporter reporter);
StateReport CollectState();

}  // namespace platform
