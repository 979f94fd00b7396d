/*
 * Keeps one recording at a time in file-level state. A request is taken once, BeginRecording puts
 * the recorder in as both backend and input observer, and its output gathers in text until
 * EndRecording undoes both and hands the text over.
 */
#include "backends/web/browser_recording.h"

#include <optional>
#include <utility>

#include "backends/common/recording.h"
#include "backends/web/browser_page.h"
#include "machine/input.h"

namespace web {

namespace {

bool asked = false;
// The recorder stays alive after its end: the program may be inside one of its calls still.
std::optional<backends::RecordingBackend> recorder;
std::string text;
bool recording = false;
int shots = 0;

}  // namespace

void RecordNextRun() {
  asked = true;
}

bool TakeRecordRequest() {
  return std::exchange(asked, false);
}

void BeginRecording(machine::Backend& backend, const std::string& issue_identity) {
  text.clear();
  recorder.emplace(backend, [](std::string_view more) { text += more; });
  recorder->Begin(ZORBANT_VERSION, issue_identity);
  machine::SetBackend(&*recorder);
  machine::SetInputObserver(&*recorder);
  recording = true;
  shots = 0;
}

bool RecordingNow() {
  return recording;
}

std::string ShotName() {
  if (!recording) return "zorbant.png";
  // Numbers start at 1 in each recording, so the first shot is zorbant-1.png.
  const std::string name = "zorbant-" + std::to_string(++shots) + ".png";
  recorder->Shot(name);
  return name;
}

void EndRecording(machine::Backend& backend, int exit_code) {
  // A recording stopped by the page is ended again when its run ends; the second call must do
  // nothing.
  if (!recording) return;
  recording = false;
  recorder->End(exit_code);
  machine::SetInputObserver(nullptr);
  machine::SetBackend(&backend);
  page::Recorded(text);
  text.clear();
}

}  // namespace web
