#pragma once
// CFileDialog: the file-open (or save) dialog. Paths are bytes in the platform's
// file-name encoding. Tests replace the real dialog through SetFileDialogHook.

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CWnd;

inline constexpr unsigned OFN_OVERWRITEPROMPT = 0x0002;  // save: ask before replacing a file
inline constexpr unsigned OFN_HIDEREADONLY = 0x0004;     // no "open read-only" box (there is none)
inline constexpr unsigned OFN_ALLOWMULTISELECT = 0x0200;  // open: several files may be chosen

class CFileDialog {
 public:
  // filter: "Name|*.ext;*.ext2|Name2|*.x||" or nullptr for every file.
  explicit CFileDialog(bool openFileDialog, const char* defaultExt = nullptr,
                       const char* fileName = nullptr,
                       unsigned flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       const char* filter = nullptr, CWnd* parent = nullptr);

  int DoModal();  // IDOK once a file is chosen, IDCANCEL otherwise
  // The file chosen (with OFN_ALLOWMULTISELECT: the first), and every file chosen.
  std::string GetPathName() const { return m_pathNames.empty() ? std::string() : m_pathNames[0]; }
  const std::vector<std::string>& GetPathNames() const { return m_pathNames; }
  bool IsOpenDialog() const { return m_open; }
  unsigned GetFlags() const { return m_flags; }

  // Where the dialog opens: the folder of the file name given, else the user's home
  // folder.
  std::string GetInitialFolder() const;
  // The filters as the dialog lists them: "Point files (*.csv *.txt)", "All files (*)".
  std::vector<std::string> GetFilterTexts() const;

 private:
  bool m_open;
  std::string m_defaultExt;
  std::string m_fileName;
  unsigned m_flags;
  std::string m_filter;
  CWnd* m_parent;
  std::vector<std::string> m_pathNames;
};

// What a file dialog answers: the files chosen; none for a cancelled dialog.
struct FileDialogAnswer {
  FileDialogAnswer(std::optional<std::string> path) {
    if (path) paths.push_back(std::move(*path));
  }
  FileDialogAnswer(std::nullopt_t) {}
  FileDialogAnswer(std::string path) : paths{std::move(path)} {}
  FileDialogAnswer(const char* path) : paths{std::string(path)} {}
  FileDialogAnswer(std::vector<std::string> chosen) : paths(std::move(chosen)) {}
  std::vector<std::string> paths;
};

// Test seam: while a hook is set, DoModal calls it instead of showing a dialog.
// The hook sees the dialog and returns the chosen path (or paths), or nothing for a
// cancelled dialog.
using FileDialogHook = std::function<FileDialogAnswer(const CFileDialog&)>;
void SetFileDialogHook(FileDialogHook hook);
