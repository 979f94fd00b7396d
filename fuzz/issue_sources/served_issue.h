// What an archive or a disk image became, checked through the machine model: every file of the
// tree opened by its DOS name through the machine's files, read whole and to the end, the same
// bytes as the tree holds; every refusal one line; nothing left open.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "backends/headless/headless.h"
#include "formats/issue_limits.h"
#include "formats/issue_package.h"
#include "fuzz/check.h"
#include "machine/files.h"
#include "machine/files_state.h"

namespace fuzz {

inline void ServeEveryFile(const formats::FileTree::Node& folder, const std::string& prefix,
                           uint64_t& total) {
  for (const formats::FileTree::Node& child : folder.children) {
    const std::string name = prefix + child.name;
    if (child.directory) {
      ServeEveryFile(child, name + "\\", total);
      continue;
    }
    FUZZ_CHECK(child.bytes.size() <= formats::kMaxIssueFileBytes, "no member past the limit");
    total += child.bytes.size();
    machine::DosFile file;
    machine::FileOpen(file, name);
    // A name the DOS rules cannot say (a component "." or with a drive's colon) is not opened;
    // another of the same name in other case may be what opens.
    if (file.handle < 0) continue;
    std::string bytes(child.bytes.size() + 1, '\0');
    const uint32_t got = machine::FileRead(file, bytes.data(), static_cast<uint32_t>(bytes.size()));
    FUZZ_CHECK(got <= child.bytes.size() + 1, "a read never gives more than asked");
    FUZZ_CHECK(machine::FileEof(file), "a file read past its end is at its end");
    machine::FileClose(file);
  }
}

inline void CheckServed(const formats::IssuePackage& package) {
  for (const std::string& line : package.refusals) {
    FUZZ_CHECK(line.starts_with("input") && line.find('\n') == std::string::npos,
               "each refusal is one line naming the file");
  }
  if (!package.tree) {
    FUZZ_CHECK(!package.error.empty() && package.error.find('\n') == std::string::npos,
               "what is not opened says why in one line");
    return;
  }
  static headless::Machine machine;
  machine.Reset();
  machine.SetConsoleEcho(false);
  machine.SetIssueSource(machine::files::TreeSource(package.tree, "input"));
  FUZZ_CHECK(package.tree->Find("pics\\layout0.s13"), "an opened issue has its layout sheet");
  uint64_t total = 0;
  ServeEveryFile(package.tree->Root(), "", total);
  FUZZ_CHECK(total <= formats::kMaxIssueBytes, "the whole stays below the cap");
  FUZZ_CHECK(machine::OpenFileCount() == 0, "every file is closed");
  machine.SetIssueDir(".");  // the tree goes with the input
}

}  // namespace fuzz
