#include "files/program_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <string>

namespace tanjova {

namespace {

// Where a module lies from the folder of the code that loads it: the installed tree
// (/usr/bin -> /usr/lib/x86_64-linux-gnu/tanjova on Debian, as the build sets it) and the
// build tree (build/src/cli, build/tests/NAME and build/python/tanjova -> build/lib/tanjova).
constexpr std::array<std::string_view, 2> kModuleFolders = {TANJOVA_INSTALLED_MODULE_FOLDER,
                                                            "../../lib/tanjova/"};

// The Python extension's folder when installed as a Debian package; the module is then
// where it is from /usr/bin.
constexpr std::string_view kInstalledExtensionFolder = "/lib/python3/dist-packages/tanjova/";

// The folder of a file's path, with its final "/"; empty for a bare name.
std::string FolderOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

// The folders of the program's code: the running program's, and that of the shared
// object holding this function where that is another (the Python extension).
std::array<std::string, 2> CodeFolders() {
  std::array<std::string, 2> folders;
  char program[PATH_MAX];
  const ssize_t size = ::readlink("/proc/self/exe", program, sizeof program - 1);
  if (size > 0) folders[0] = FolderOf(std::string_view(program, static_cast<std::size_t>(size)));
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&LoadProgramModule), &info) != 0 &&
      info.dli_fname != nullptr && info.dli_fname[0] == '/') {
    std::string folder = FolderOf(info.dli_fname);
    const std::size_t installed = folder.rfind(kInstalledExtensionFolder);
    if (installed != std::string::npos &&
        installed + kInstalledExtensionFolder.size() == folder.size()) {
      // The installed programs' /usr/bin/, from which the module is found as they find it.
      folder = folder.substr(0, installed) + "/bin/";
    }
    if (folder != folders[0]) folders[1] = std::move(folder);
  }
  return folders;
}

}  // namespace

void* LoadProgramModule(const ProgramModule& module, std::string_view what, std::string& failure) {
  const std::string title(module.title);
  for (const std::string& codeFolder : CodeFolders()) {
    if (codeFolder.empty()) continue;
    for (std::string_view relative : kModuleFolders) {
      const std::string path = codeFolder + std::string(relative) + std::string(module.fileName);
      if (::access(path.c_str(), F_OK) != 0) continue;
      // Kept for the life of the process (GDAL does not come apart cleanly, and PROJ's
      // objects may outlive a job); a later load finds it loaded.
      void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
      if (handle == nullptr) {
        const char* why = ::dlerror();
        failure = std::string(what) + " needs " + title + ", and \"" + path +
                  "\" does not load: " + (why ? why : "unknown reason");
        return nullptr;
      }
      void* entry = ::dlsym(handle, module.entryName);
      if (entry == nullptr) {
        failure = std::string(what) + " needs " + title + ", and \"" + path + "\" is not it";
      }
      return entry;
    }
  }
  failure = std::string(what) + " needs " + title + " (" + std::string(module.fileName) +
            "), which is not installed with this program";
  return nullptr;
}

}  // namespace tanjova
