/*
 * Keeps one list of reporter functions for the whole program; CollectState passes a fresh report
 * through them in turn, so two reporters using the same name share one member and the later value
 * stands.
 */
#include "machine/state_report.h"

#include <algorithm>

namespace machine {

namespace {

std::vector<StateReporter>& Reporters() {
  // Built on first use, so a reporter can be added even during static initialisation.
  static std::vector<StateReporter> reporters;
  return reporters;
}

}  // namespace

void StateReport::Put(std::string_view name, Value value) {
  for (auto& member : members_) {
    if (member.name == name) {
      member.value = std::move(value);
      return;
    }
  }
  members_.push_back({std::string(name), std::move(value)});
}

void AddStateReporter(StateReporter reporter) {
  auto& reporters = Reporters();
  if (std::find(reporters.begin(), reporters.end(), reporter) == reporters.end()) {
    reporters.push_back(reporter);
  }
}

void ClearStateReporters() {
  Reporters().clear();
}

StateReport CollectState() {
  StateReport report;
  for (StateReporter reporter : Reporters()) reporter(report);
  return report;
}

}  // namespace machine
