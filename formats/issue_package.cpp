/*
 * Turns the bytes of an archive or disk image into the tree of one issue, or into an error line.
 * Open chooses a reader and lets it fill a TreeBuilder; Finish takes over the refusals and the
 * tree, then cuts the tree down to the issue's folder. When there is none, Finish passes the disk
 * images found inside back to Open, one level deep, until one yields a tree.
 */
#include "formats/issue_package.h"

#include <optional>
#include <system_error>
#include <vector>

#include "formats/dos_path.h"
#include "formats/fat_image.h"
#include "formats/issue_files.h"
#include "formats/issue_limits.h"
#include "formats/message_text.h"

namespace formats {

namespace {

// The length is compared first, since a shorter name would make the subtraction wrap around.
bool EndsWithIgnoringCase(std::string_view name, std::string_view ending) {
  return name.size() >= ending.size() &&
         dos_path::SameIgnoringCase(name.substr(name.size() - ending.size()), ending);
}

bool HasArchiveName(std::string_view name) {
  for (std::string_view ending : {".zip", ".lzh", ".lha", ".rar", ".7z", ".tar", ".gz", ".tgz",
                                  ".bz2", ".xz", ".iso", ".arj", ".cab"}) {
    if (EndsWithIgnoringCase(name, ending)) return true;
  }
  return false;
}

// Disk images inside an archive, shallowest first, for an archive that holds one instead of the
// files (how many archive sites keep floppies).
void CollectImages(const FileTree::Node& folder, std::vector<const FileTree::Node*>& images) {
  for (const FileTree::Node& child : folder.children) {
    if (!child.directory && HasDiskImageName(child.name)) images.push_back(&child);
  }
  for (const FileTree::Node& child : folder.children) {
    if (child.directory) CollectImages(child, images);
  }
}

IssuePackage Finish(TreeBuilder&& builder, std::string_view where, ArchiveReader archive_reader,
                    int nesting);

IssuePackage Open(std::span<const uint8_t> bytes, std::string_view where,
                  ArchiveReader archive_reader, int nesting) {
  TreeBuilder builder;
  // The name decides before the content: x.img is an image whatever it holds and x.zip an archive,
  // so LooksLikeFatImage is asked only about names in neither list.
  const bool image =
      HasDiskImageName(where) || (!HasArchiveName(where) && LooksLikeFatImage(bytes));
  if (image) {
    ReadFatImage(bytes, builder);
  } else if (archive_reader) {
    archive_reader(bytes, builder);
  } else {
    return {nullptr,
            {},
            std::string(where) +
                ": not a disk image, and this build reads no archives;"
                " unpack it and open the folder"};
  }
  return Finish(std::move(builder), where, archive_reader, nesting);
}

IssuePackage Finish(TreeBuilder&& builder, std::string_view where, ArchiveReader archive_reader,
                    int nesting) {
  IssuePackage package;
  // Copied before the failure check, so members refused before a failure are still reported.
  for (const std::string& line : builder.Refusals()) {
    package.refusals.push_back(std::string(where) + ": " + line);
  }
  if (builder.Failed()) {
    package.error = std::string(where) + ": " + builder.Error();
    return package;
  }
  FileTree tree = std::move(builder).Take();
  // root points into tree, and std::move alone does not empty it, so root is still valid when
  // Subtree takes its children.
  if (const FileTree::Node* root = tree.FindIssueRoot()) {
    package.tree = std::make_shared<const FileTree>(std::move(tree).Subtree(*root));
    return package;
  }
  // Bounds the recursion: Open runs at nesting 0 and 1, and an image found at 1 is not opened.
  if (nesting == 0) {
    std::vector<const FileTree::Node*> images;
    CollectImages(tree.Root(), images);
    for (const FileTree::Node* image : images) {
      // Open judges by the end of where, so the image's name goes last. The bytes are only viewed,
      // in a tree that outlives the call.
      IssuePackage inner =
          Open(image->bytes, std::string(where) + ": " + EscapeControls(Excerpt(image->name, 200)),
               archive_reader, nesting + 1);
      // An inner failure is dropped together with its refusals, and the next image is tried.
      if (inner.tree) {
        inner.refusals.insert(inner.refusals.begin(), package.refusals.begin(),
                              package.refusals.end());
        return inner;
      }
    }
  }
  package.error = std::string(where) + " holds no issue (no pics/layout0.s13 in it)";
  return package;
}

}  // namespace

bool HasDiskImageName(std::string_view file_name) {
  for (std::string_view ending : {".img", ".ima", ".vfd", ".dsk", ".flp"}) {
    if (EndsWithIgnoringCase(file_name, ending)) return true;
  }
  return false;
}

IssuePackage OpenIssuePackage(std::span<const uint8_t> bytes, std::string_view file_name,
                              ArchiveReader archive_reader) {
  return Open(bytes, file_name, archive_reader, 0);
}

IssuePackage OpenIssueFile(const std::filesystem::path& path, ArchiveReader archive_reader) {
  const std::string where = path.string();
  std::error_code error;
  const uint64_t size = std::filesystem::file_size(path, error);
  if (error) return {nullptr, {}, where + ": cannot read it (" + error.message() + ")"};
  // Checked before reading, so a file over the limit is not loaded; exactly 67108864 bytes still
  // pass.
  if (size > kMaxIssueBytes) {
    return {nullptr,
            {},
            where + ": larger than an issue can be (the limit is " + MegabytesText(kMaxIssueBytes) +
                "); not opened"};
  }
  const std::optional<std::vector<uint8_t>> bytes = ReadHostFile(path);
  if (!bytes) return {nullptr, {}, where + ": cannot read it; check that it is a readable file"};
  return OpenIssuePackage(*bytes, where, archive_reader);
}

}  // namespace formats
