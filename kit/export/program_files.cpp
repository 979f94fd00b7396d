/*
 * Puts a runnable copy of the magazine into an exported site. FindProgramDir settles on a folder
 * that holds the complete build; AddProgramFiles then copies that build into the file map, holds
 * the WebAssembly back, and gathers the issue's files from a tree in memory or from a host folder.
 * Both ways end in Loader, which writes a single script carrying those files and the WebAssembly
 * as Base64. Entries copied before a failure stay in the map, so its contents are complete only
 * after a true return.
 */
#include "kit/export/program_files.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "kit/export/markup.h"
#include "kit/formats.h"
#include "kit/issue_files.h"

namespace kit::exporter {

namespace {

namespace fs = std::filesystem;

// A disk magazine fits on a few floppy disks; the page holds the issue in its memory.
constexpr size_t kIssueLimit = size_t{32} << 20;

// One missing file rejects the folder. The error_code overload makes a path that cannot be
// examined count as missing instead of throwing.
bool HoldsProgram(const fs::path& dir) {
  std::error_code ec;
  for (const char* name : kProgramFiles) {
    if (!fs::is_regular_file(dir / name, ec)) return false;
  }
  return true;
}

std::string Base64Of(const Bytes& bytes) {
  return Base64(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Fills two hooks of the Emscripten runtime, so window.Module must exist before this script runs
// and the runtime must start after it. instantiateWasm returns an empty object because the
// instance arrives later through receive. preRun writes the files before the program's main
// starts, making parent folders first: "a/b.txt" needs /demo/a. The Base64 text of wasm can stand
// between quotes unescaped, as its alphabet has neither quotes nor backslashes.
std::string Loader(const IssueContent& issue, const nlohmann::ordered_json& files,
                   const std::string& wasm) {
  const nlohmann::ordered_json site = {{"name", issue.about.Title()}, {"back", "../index.html"}};
  // Compact output on one line. The replace handler turns invalid UTF-8 into U+FFFD where dump
  // would otherwise throw.
  const auto dump = [](const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  };
  return "// " + issue.about.Title() +
         " for the magazine in this page, written by zorbant-kit export: the issue's files go\n"
         "// into the program's file system at /demo before it starts, and the program's "
         "WebAssembly\n// comes from here as well, so that the page also works opened as a "
         "file.\n"
         "(function () {\n"
         "  'use strict';\n"
         "  var site = " +
         dump(site) + ";\n  var files = " + dump(files) + ";\n  var wasm = \"" + wasm + "\";\n" +
         R"js(
  function bytes(base64) {
    var text = atob(base64);
    var out = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) out[i] = text.charCodeAt(i);
    return out;
  }
  var page = window.Module;
  page.zorbantSite = site;
  page.instantiateWasm = function (imports, receive) {
    WebAssembly.instantiate(bytes(wasm), imports).then(function (result) {
      receive(result.instance);
    });
    return {};
  };
  page.preRun = page.preRun || [];
  page.preRun.push(function () {
    var FS = page.FS;
    Object.keys(files).forEach(function (name) {
      var path = '/demo/' + name;
      FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
      FS.writeFile(path, bytes(files[name]));
    });
  });
})();
)js";
}

}  // namespace

std::string FindProgramDir(const std::string& given, std::string& error) {
  // A folder named by the caller is final: when it is incomplete the search ends with an error and
  // does not fall back to another build.
  if (!given.empty()) {
    if (HoldsProgram(given)) return given;
    error = given +
            ": not a browser build of the magazine (it lacks index.html, page.js, "
            "zorbant.js or zorbant.wasm); give the folder scripts/web-build.sh filled";
    return "";
  }
  std::error_code ec;
  const fs::path kit = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Two steps up from the executable: /usr/bin/tool leads to /usr, then to
    // /usr/share/zorbant/web.
    const fs::path installed = kit.parent_path().parent_path() / "share" / "zorbant" / "web";
    if (HoldsProgram(installed)) return installed.string();
  }
#ifdef ZORBANT_WEB_BUILD_DIR
  if (HoldsProgram(ZORBANT_WEB_BUILD_DIR)) return ZORBANT_WEB_BUILD_DIR;
#endif
  error =
      "--with-program: the browser build of the magazine is not installed with this toolkit; "
      "build it with scripts/web-build.sh DIR and add --program DIR";
  return "";
}

bool AddProgramFiles(const std::string& program_dir, const std::string& issue_dir,
                     const IssueContent& issue, ExportFiles& files, std::string& error) {
  Bytes wasm;
  for (const char* name : kProgramFiles) {
    Bytes bytes;
    if (!ReadHostFile((fs::path(program_dir) / name).string(), bytes, error, kSourceFileLimit)) {
      return false;
    }
    // The loader embeds this file, so it gets no entry of its own under program/.
    if (std::string(name) == "zorbant.wasm") {
      wasm = std::move(bytes);
    } else {
      files[std::string("program/") + name] = std::string(bytes.begin(), bytes.end());
    }
  }
  // Every file of the issue goes along, not only those the export read: the program also looks
  // for its table of contents there (catalog.txt, or the magazine's own program file).
  nlohmann::ordered_json issue_files = nlohmann::ordered_json::object();
  if (const formats::FileTree* tree = IssueInMemory(issue_dir)) {
    // An archive or a disk image: its files as they are in memory, with their own names.
    std::vector<std::pair<std::string, const Bytes*>> members;
    // A std::function, since the lambda has to call itself by name. It stores pointers to the
    // bytes in the tree, not copies, so the tree must outlive members.
    const std::function<void(const formats::FileTree::Node&, const std::string&)> collect =
        [&](const formats::FileTree::Node& folder, const std::string& prefix) {
          for (const formats::FileTree::Node& child : folder.children) {
            if (child.directory) {
              collect(child, prefix + child.name + "/");
            } else {
              members.emplace_back(prefix + child.name, &child.bytes);
            }
          }
        };
    collect(tree->Root(), "");
    size_t total = 0;
    for (const auto& [name, bytes] : members) {
      total += bytes->size();
      // Counts the raw bytes. Base64 turns 3 bytes into 4 characters, so a full 32 MiB takes about
      // 43 MiB in the script. A total exactly at the limit still passes.
      if (total > kIssueLimit) {
        error = issue_dir + ": more than " + std::to_string(kIssueLimit >> 20) +
                " MiB of files, too much to put into a web page with the program";
        return false;
      }
      issue_files[ValidUtf8(name)] = Base64Of(*bytes);
    }
    files["program/zorbant-issue.js"] = Loader(issue, issue_files, Base64Of(wasm));
    return true;
  }
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(issue_dir, ec), end; !ec && it != end;
       it.increment(ec)) {
    // Links are not followed: nothing outside the issue goes into the site.
    if (it->is_symlink(ec) || !it->is_regular_file(ec)) continue;
    // Relative names with forward slashes, as the loader appends them to /demo/.
    names.push_back(fs::relative(it->path(), issue_dir, ec).generic_string());
  }
  if (ec) {
    error = issue_dir + ": cannot be listed (" + ec.message() + ")";
    return false;
  }
  // Directory iteration has no fixed order; sorting gives the same script for the same files on
  // each export.
  std::sort(names.begin(), names.end());
  size_t total = 0;
  for (const std::string& name : names) {
    Bytes bytes;
    if (!ReadHostFile((fs::path(issue_dir) / name).string(), bytes, error, kSourceFileLimit)) {
      return false;
    }
    total += bytes.size();
    if (total > kIssueLimit) {
      error = issue_dir + ": more than " + std::to_string(kIssueLimit >> 20) +
              " MiB of files, too much to put into a web page with the program";
      return false;
    }
    issue_files[ValidUtf8(name)] = Base64Of(bytes);
  }
  files["program/zorbant-issue.js"] = Loader(issue, issue_files, Base64Of(wasm));
  return true;
}

}  // namespace kit::exporter
