/*
 * Turns one request into files on disk: the issue and its catalogue files are read, the wanted
 * editions are built in memory, and output is written only as the last step. The editions share
 * one IssueContent and one ExportContext, which must be complete before the first of them is
 * built. A site, texts, or everything together are gathered in one map of names and bytes and
 * written as a directory, while a book alone is written as a single file. What stops the export is
 * put in result.error; what is merely left out is added to result.problems.
 */
#include "kit/export/export_issue.h"

#include "formats/dos_path.h"

#include <filesystem>
#include <fstream>

#include "kit/export/export_files.h"
#include "kit/export/issue_content.h"
#include "kit/export/output_tree.h"
#include "kit/export/program_files.h"
#include "kit/export/sha256.h"
#include "kit/formats.h"
#include "kit/issue_files.h"

namespace kit::exporter {

namespace {

// Commit is reached only when each file has been written; the first failure returns before it,
// with the reason in `error`.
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
  // A ZIP entry starts with a header of 30 bytes, followed by the name and, with no extra field
  // and no compression, directly by the content. That makes 28 characters to compare after 30
  // bytes. A file shorter than these 58 bytes fails the read and does not count as a book.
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
  // The error code is not examined because the type alone decides: a missing file is neither a
  // directory nor a regular file and passes both tests.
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

// The catalogue's file, and issue.txt beside it (in any case) when there is one.
bool ReadCatalogueFiles(const std::string& issue_dir, const std::string& catalogue_file,
                        IssueContent& issue, std::string& error) {
  // Without a catalogue file there is no folder to look in for issue.txt, and issue.about stays as
  // it was.
  if (catalogue_file.empty()) return true;
  const std::filesystem::path file(catalogue_file);
  // An issue read from an archive or an image has its table of contents, and issue.txt beside
  // it, in memory; they are named there as inside the issue's folder.
  if (IssueInMemory(issue_dir) && file.parent_path() == std::filesystem::path(issue_dir)) {
    const auto files = IssueFilesOf(issue_dir);
    if (auto bytes = files->ReadWhole(file.filename().string())) {
      issue.catalogue_sources.push_back(
          {file.filename().string(), bytes->size(), Sha256Hex(*bytes)});
    }
    const auto about = files->ReadWhole("issue.txt");
    // A missing issue.txt is normal and leaves the details to the issue's texts; one that is there
    // but cannot be parsed stops the export.
    if (!about) return true;
    if (!ParseIssueMetadata(
            std::string_view(reinterpret_cast<const char*>(about->data()), about->size()),
            issue.about, error)) {
      error = issue_dir + "/issue.txt: " + error;
      return false;
    }
    issue.catalogue_sources.push_back({"issue.txt", about->size(), Sha256Hex(*about)});
    return true;
  }
  Bytes bytes;
  std::string ignored;
  // A failure is ignored on purpose: the entries already came with the request, and this read only
  // serves to record the file's size and checksum.
  if (ReadHostFile(catalogue_file, bytes, ignored, kSourceFileLimit)) {
    issue.catalogue_sources.push_back({file.filename().string(), bytes.size(), Sha256Hex(bytes)});
  }
  // A bare name such as catalog.txt has an empty parent path, so the current directory stands in
  // for it.
  const auto found = formats::dos_path::Resolve(
      file.has_parent_path() ? file.parent_path() : std::filesystem::path("."), "issue.txt");
  if (!found) return true;
  const std::string about = found->string();
  // This reuses `bytes`, which is why the catalogue's size and checksum were recorded before.
  if (!ReadHostFile(about, bytes, error, kSourceFileLimit)) return false;
  if (!ParseIssueMetadata(
          std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), issue.about,
          error)) {
    error = about + ": " + error;
    return false;
  }
  issue.catalogue_sources.push_back({found->filename().string(), bytes.size(), Sha256Hex(bytes)});
  return true;
}

// One string for each article, in the order of issue.articles and with a newline after each line,
// as CompleteIssueMetadata takes them.
std::vector<std::string> ArticleTexts(const IssueContent& issue) {
  std::vector<std::string> texts;
  for (const ArticleView& article : issue.articles) {
    std::string text;
    for (const ShownLine& line : article.lines) text += PlainText(line) + "\n";
    texts.push_back(std::move(text));
  }
  return texts;
}

}  // namespace

ExportResult ExportIssue(const ExportRequest& request) {
  ExportResult result;
  std::error_code ec;
  // A folder, or an archive or disk image read into memory once for the whole export.
  std::vector<std::string> refusals;
  if (!OpenIssue(request.issue_dir, refusals, result.error)) return result;
  // Checked before anything is read from the issue, since replacing an output that holds one of
  // the inputs would destroy what is being exported.
  for (const std::string& input : {request.issue_dir, request.catalogue_file}) {
    if (!input.empty() && OutputReplacesInput(request.out, input)) {
      result.error = request.out + ": the output holds " + input +
                     ", which the export reads; choose another output";
      return result;
    }
  }
  IssueContent issue = ReadIssueContent(request.issue_dir, request.catalogue, request.pictures);
  if (!ReadCatalogueFiles(request.issue_dir, request.catalogue_file, issue, result.error)) {
    return result;
  }
  // Runs after issue.txt has been read, so that what the file says is already in place when the
  // texts are searched for the rest.
  CompleteIssueMetadata(ArticleTexts(issue), issue.about);
  result.problems = refusals;
  for (const std::string& problem : issue.problems) {
    result.problems.push_back(request.issue_dir + "/" + problem);
  }

  ExportContext context;
  // The newest file time stands in for a given time, so repeated exports of unchanged files agree.
  context.time = request.time_given ? request.time : issue.newest_file_time;
  context.site = request.format == ExportFormat::kHtml || request.format == ExportFormat::kAll;
  context.texts = request.format == ExportFormat::kText || request.format == ExportFormat::kAll;
  context.book = request.format == ExportFormat::kEpub || request.format == ExportFormat::kAll;
  context.program = context.site && !request.program_dir.empty();
  context.book_name = issue.about.FileStem() + ".epub";

  ExportFiles files;
  // This assignment replaces the whole map, so it has to come before the program, the texts and
  // the book are added.
  if (context.site) files = BuildHtmlSite(issue, context, result.problems);
  if (context.program &&
      !AddProgramFiles(request.program_dir, request.issue_dir, issue, files, result.error)) {
    return result;
  }
  if (context.texts) {
    // Only an export of everything puts the texts in a folder: index.txt becomes text/index.txt,
    // the path that the book's page about the issue names.
    const std::string folder = request.format == ExportFormat::kAll ? "text/" : "";
    for (auto& [name, bytes] : BuildTextExport(issue, context)) files[folder + name] = bytes;
  }
  std::string book;
  // A book that cannot be built ends the export here, before any output is touched, even if the
  // site and the texts are ready.
  if (context.book && !BuildEpubBook(issue, context, book, result.problems, result.error)) {
    return result;
  }
  if (request.format == ExportFormat::kEpub) {
    result.written = WriteBook(book, request.out, result.error);
    return result;
  }
  if (context.book) files[context.book_name] = std::move(book);
  result.written = WriteTree(files, request.out, result.error);
  return result;
}

}  // namespace kit::exporter
