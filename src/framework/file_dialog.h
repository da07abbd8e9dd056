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

class CFileDialog {
 public:
  // filter: "Name|*.ext;*.ext2|Name2|*.x||" or nullptr for every file.
  explicit CFileDialog(bool openFileDialog, const char* defaultExt = nullptr,
                       const char* fileName = nullptr,
                       unsigned flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       const char* filter = nullptr, CWnd* parent = nullptr);

  int DoModal();  // IDOK once a file is chosen, IDCANCEL otherwise
  std::string GetPathName() const { return m_pathName; }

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
  std::string m_pathName;
};

// Test seam: while a hook is set, DoModal calls it instead of showing a dialog.
// The hook sees the dialog and returns the chosen path, or nothing for a cancelled
// dialog.
using FileDialogHook = std::function<std::optional<std::string>(const CFileDialog&)>;
void SetFileDialogHook(FileDialogHook hook);
