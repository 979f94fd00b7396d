// The program's state as the state dump shows it: each subsystem registers a reporter that adds
// its named values. The machine only collects them; a backend writes them out.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace machine {

class StateReport {
 public:
  using Value = std::variant<int64_t, bool, std::string, std::vector<int64_t>>;
  struct Member {
    std::string name;
    Value value;
  };

  // A member set again keeps its place and takes the new value.
  void Set(std::string_view name, int64_t value) { Put(name, value); }
  void Set(std::string_view name, int value) { Put(name, int64_t{value}); }
  void Set(std::string_view name, bool value) { Put(name, value); }
  void Set(std::string_view name, std::string_view text) { Put(name, std::string(text)); }
  void Set(std::string_view name, const char* text) { Put(name, std::string(text)); }
  void Set(std::string_view name, std::vector<int64_t> list) { Put(name, std::move(list)); }

  const std::vector<Member>& Members() const { return members_; }

 private:
  void Put(std::string_view name, Value value);
  std::vector<Member> members_;
};

using StateReporter = void (*)(StateReport&);
// Adds a reporter once; the machine's power-on clears them all.
void AddStateReporter(StateReporter reporter);
void ClearStateReporters();
// Every registered reporter's members, in the order they registered.
StateReport CollectState();

}  // namespace machine
