/*
 * Hands a file of the page's memory file system to the browser by wrapping its bytes in a Blob and
 * clicking a temporary link to it.
 */
#include "engine/platform/web/page_download.h"

#include <emscripten/emscripten.h>

namespace {
EM_JS(int, offerFileAsDownload, (const char* path, const char* name, const char* type), {
  var bytes;
  try {
    bytes = FS.readFile(UTF8ToString(path));
  } catch (e) {
    // FS.readFile throws for a path it cannot read; no URL or link exists yet, so nothing needs
    // undoing.
    return 0;
  }
  var url = URL.createObjectURL(new Blob([bytes], {
    type:
      UTF8ToString(type)
  }));
  var link = document.createElement('a');
  link.href = url;
  link.download = UTF8ToString(name);
  document.body.appendChild(link);
  link.click();
  link.remove();
  // The click has handed the bytes to the browser; the URL can go soon after.
  setTimeout(
      function() { URL.revokeObjectURL(url); }, 10000);
  Module.downloads = (Module.downloads || []).concat([ {name : link.download, size : bytes.length} ]);
  return 1;
});
}  // namespace

namespace eng {

bool offerDownload(const std::string& path, const std::string& name, const std::string& mimeType) {
  return offerFileAsDownload(path.c_str(), name.c_str(), mimeType.c_str()) != 0;
}

}  // namespace eng
