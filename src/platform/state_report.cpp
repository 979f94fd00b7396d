/*
 * Gathers named values into one JSON object. CollectState() fills a fresh report, first from the
 * platform and then from the registered reporters in order of registration; values are stored
 * already encoded, so ToJson() only joins them.
 */
#include "platform/state_report.h"

#include <algorithm>
#include <cstdio>

namespace platform {

namespace {

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

// Built on first call, so a reporter can register during static initialisation whatever the order
// of the source files.
std::vector<StateReporter>& Reporters() {
  static std::vector<StateReporter> reporters;
  return reporters;
}

}  // namespace

// Names stay unique: a repeated name overwrites its value in place. The caller must pass valid
// JSON, as nothing checks it.
void StateReport::SetRaw(std::string_view name, std::string_view json) {
  for (auto& member : members_) {
    if (member.first == name) {
      member.second = json;
      return;
    }
  }
  members_.emplace_back(std::string(name), std::string(json));
}

void StateReport::Set(std::string_view name, int64_t value) {
  SetRaw(name, std::to_string(value));
}

void StateReport::Set(std::string_view name, std::string_view text) {
  SetRaw(name, JsonString(text));
}

std::string StateReport::ToJson() const {
  std::string out = "{";
  for (size_t i = 0; i < members_.size(); ++i) {
    if (i) out += ", ";
    out += JsonString(members_[i].first) + ": " + members_[i].second;
  }
  return out + "}";
}

void AddStateReporter(StateReporter reporter) {
  auto& reporters = Reporters();
  // Registering the same function again has no effect.
  if (std::find(reporters.begin(), reporters.end(), reporter) == reporters.end()) {
    reporters.push_back(reporter);
  }
}

void ReportPlatformState(StateReport& report);

StateReport CollectState() {
  StateReport report;
  ReportPlatformState(report);
  for (StateReporter reporter : Reporters()) reporter(report);
  return report;
}

}  // namespace platform
