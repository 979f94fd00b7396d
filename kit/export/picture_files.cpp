/*
 * Encodes the issue's pictures, page thumbnails and up to two screenshots as PNG entries of the
 * export's file map. They go through one helper, so an image that fails to encode adds a named
 * line to problems and the images after it are still written.
 */
#include "kit/export/export_files.h"
#include "kit/png_files.h"

namespace kit::exporter {

namespace {

void AddPng(const std::string& name, const IndexedImage& image, ExportFiles& files,
            std::vector<std::string>& problems) {
  Bytes png;
  std::string error;
  if (!EncodeIndexedPng(image, png, error)) {
    problems.push_back(name + ": " + error);
    return;
  }
  files[name] = std::string(png.begin(), png.end());
}

}  // namespace

void AddPictureFiles(const IssueContent& issue, ExportFiles& files,
                     std::vector<std::string>& problems) {
  for (const PictureView& picture : issue.pictures) {
    AddPng("pics/" + picture.name + ".png", picture.image, files, problems);
  }
  for (int page = 1; page <= 6; ++page) {
    // Pages count from 1 in file names, slots from 0: seite6.png comes from thumbnails[5].
    if (issue.thumbnails[page - 1]) {
      AddPng("thumbs/seite" + std::to_string(page) + ".png", *issue.thumbnails[page - 1], files,
             problems);
    }
  }
  if (issue.game_shot) AddPng("shots/spiel.png", *issue.game_shot, files, problems);
  if (issue.info_shot) AddPng("shots/info.png", *issue.info_shot, files, problems);
}

}  // namespace kit::exporter
