// The living magazine inside an exported site: the browser build of the program, copied into
// program/, with a loader that hands it this issue's files and its own WebAssembly, so that
// the page runs the magazine on this very issue, from a web server or opened as a file.
#pragma once
#include <string>

#include "kit/export/export_files.h"
#include "kit/export/issue_content.h"

namespace kit::exporter {

// The files of the browser build that a site carries; the loader replaces the build's own
// zorbant-issue.js (the demo issue) and embeds zorbant.wasm.
inline constexpr const char* kProgramFiles[] = {"index.html", "words.js",   "page.js",
                                                "style.css",  "zorbant.js", "zorbant.wasm"};

// The browser build to use: `given` when not empty, else the one installed beside the toolkit
// (<prefix>/share/zorbant/web), else the one of the build tree the toolkit was built in. Empty,
// with the reason, when there is none.
std::string FindProgramDir(const std::string& given, std::string& error);

// program/index.html, words.js, page.js, style.css, zorbant.js and program/zorbant-issue.js
// with every file of the issue.
bool AddProgramFiles(const std::string& program_dir, const std::string& issue_dir,
                     const IssueContent& issue, ExportFiles& files, std::string& error);

}  // namespace kit::exporter
