#include "kit/export/export_issue.h"

#include <filesystem>
#include <fstream>

#include "kit/export/export_files.h"
#include "kit/export/issue_content.h"
#include "kit/export/output_tree.h"
#include "kit/export/sha256.h"
#include "kit/formats.h"

namespace kit::exporter {

namespace {

bool WriteTree(const ExportFiles& files, const std::string& out, std::string& error) {
  OutputTree tree(out);
  if (!tree.Begin(error)) return false;
  for (const auto& [name, bytes] : files) {
    if (!tree.Write(name, bytes, error)) return false;
  }
  return tree.Commit(error);
}

// An EPUB's first entry, as every book starts: the name "mimetype" at 30, then its content.
bool IsEpubBook(const std::string& path) {
  const std::string signature = "mimetypeapplication/epub+zip";
  std::ifstream in(path, std::ios::binary);
  std::string head(30 + signature.size(), '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  return in && head.compare(30, signature.size(), signature) == 0;
}

// Only a missing file or an earlier book is replaced; a device or pipe is written to.
bool WriteBook(const std::string& book, const std::string& out, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(out, ec);
  if (status.type() == fs::file_type::directory) {
    error = out + ": is a directory; give the name of the book's file";
    return false;
  }
  if (status.type() == fs::file_type::regular && !IsEpubBook(out)) {
    error = out + ": exists and is not an EPUB book; remove it or choose another output";
    return false;
  }
  return WriteHostFileAtomic(
      out, std::span(reinterpret_cast<const uint8_t*>(book.data()), book.size()), error);
}

}  // namespace

ExportResult ExportIssue(const std::string& issue_dir, const std::vector<CatalogueEntry>& catalogue,
                         const std::string& catalogue_dir, ExportFormat format,
                         const std::string& out) {
  ExportResult result;
  std::error_code ec;
  if (!std::filesystem::is_directory(issue_dir, ec)) {
    result.error = issue_dir + ": not a directory; give the issue's directory";
    return result;
  }
  for (const std::string& input : {issue_dir, catalogue_dir}) {
    if (!input.empty() && OutputReplacesInput(out, input)) {
      result.error =
          out + ": the output holds " + input + ", which the export reads; choose another output";
      return result;
    }
  }
  IssueContent issue = ReadIssueContent(issue_dir, catalogue);
  if (!catalogue_dir.empty()) {
    for (int page = 1; page <= 6; ++page) {
      const std::string name = "page" + std::to_string(page) + ".txt";
      Bytes bytes;
      std::string error;
      if (ReadHostFile((std::filesystem::path(catalogue_dir) / name).string(), bytes, error,
                       kSourceFileLimit)) {
        issue.catalogue_sources.push_back({name, bytes.size(), Sha256Hex(bytes)});
      }
    }
  }
  result.problems = issue.problems;
  switch (format) {
    case ExportFormat::kHtml: {
      const ExportFiles files = BuildHtmlSite(issue, result.problems);
      result.written = WriteTree(files, out, result.error);
      break;
    }
    case ExportFormat::kText:
      result.written = WriteTree(BuildTextExport(issue), out, result.error);
      break;
    case ExportFormat::kEpub: {
      const std::string book = BuildEpubBook(issue, result.problems);
      result.written = WriteBook(book, out, result.error);
      break;
    }
  }
  return result;
}

}  // namespace kit::exporter
