// A run recorded in the browser (the page's record button): every input the machine receives,
// stamped by the program's own progress as the window stamps it, kept in memory until the page
// saves it as a file that `zorbant --headless --script` and `zorbant --replay` play back.
//
// A recording holds input, not the machine: it replays only from power-on. So the button starts
// the issue again and records from there, rather than from the middle of a run.
#pragma once
#include <string>

#include "machine/backend.h"

namespace web {

// The next run that starts is recorded.
void RecordNextRun();
// Whether the run that starts now was asked to be recorded; the request is then cleared.
bool TakeRecordRequest();
// The run starts (after power-on) with this backend on the issue whose identity is
// backends::IssueIdentity's (taken before the backend starts: see run_in_browser.cpp): installs
// the recorder in front of it.
void BeginRecording(machine::Backend& backend, const std::string& issue_identity);
bool RecordingNow();
// The name a screenshot taken now is saved under; while recording, the recording notes it, so
// that its replay writes the same picture under that name.
std::string ShotName();
// Ends the recording and hands its text to the page (page::Recorded); the backend goes back in
// the recorder's place. The run ended with exit_code (0 at the program's own end, the code of
// its halt), or goes on without the recorder (255: the replay ends there as at a close).
void EndRecording(machine::Backend& backend, int exit_code);

}  // namespace web
