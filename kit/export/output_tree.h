// Where an export writes: a fresh directory beside the target, filled file by file and put in
// the target's place in one rename at the end, so that nobody ever sees half an export and a
// failed one leaves the old target as it was. Every name is checked to stay inside the tree.
#pragma once
#include <span>
#include <string>

namespace kit::exporter {

// A name inside the tree: parts of letters, digits, '.', '_' and '-' joined by '/', none of
// them empty, "." or "..", and not starting with '.'.
bool IsSafeRelativeName(const std::string& name);

class OutputTree {
 public:
  // The target is replaced only when it is missing, an empty directory or an earlier export
  // (it holds the marker file this class writes); anything else is refused.
  explicit OutputTree(std::string target);
  ~OutputTree();  // removes the staging directory if Commit did not happen
  OutputTree(const OutputTree&) = delete;
  OutputTree& operator=(const OutputTree&) = delete;

  bool Begin(std::string& error);
  bool Write(const std::string& relative, std::span<const uint8_t> bytes, std::string& error);
  bool Write(const std::string& relative, const std::string& text, std::string& error);
  bool Commit(std::string& error);

  static constexpr const char* kMarkerName = ".zorbant-export";

 private:
  std::string target_;
  std::string staging_;
  bool committed_ = false;
};

}  // namespace kit::exporter
