#pragma once
// CWinApp: the application object. A program makes one instance of a class derived
// from it (in main) and calls its Run. Run creates the Qt application and calls
// InitInstance; when that returns false the program ends at once, when it returns
// true the event loop runs until the last window closes.

#include <memory>
#include <string>
#include <vector>

#include "framework/win_types.h"

class CWnd;
class QSettings;

class CWinApp {
 public:
  CWinApp();
  virtual ~CWinApp();
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  virtual bool InitInstance();  // the base returns true
  virtual int ExitInstance();   // the program's exit status; the base returns 0
  int Run(int argc, char** argv);

  // The arguments Run was given after the program's name, Qt's own options taken out:
  // the files to open, for a program started from a file manager.
  const std::vector<std::string>& CommandLineArguments() const { return arguments_; }

  // The user's profile: values kept for the next run, per user, under the key given to
  // SetRegistryKey (the program's own name), in sections of named entries.
  void SetRegistryKey(const std::string& key) { profileKey_ = key; }
  std::string GetProfileString(const std::string& section, const std::string& entry,
                               const std::string& defaultValue = {}) const;
  bool WriteProfileString(const std::string& section, const std::string& entry,
                          const std::string& value);
  int GetProfileInt(const std::string& section, const std::string& entry, int defaultValue) const;
  bool WriteProfileInt(const std::string& section, const std::string& entry, int value);

  // While one lives, the values written go to the profile's file together, once, when
  // it ends (each write on its own rewrites the whole file).
  class ProfileWrites {
   public:
    explicit ProfileWrites(CWinApp& app);
    ~ProfileWrites();
    ProfileWrites(const ProfileWrites&) = delete;
    ProfileWrites& operator=(const ProfileWrites&) = delete;

   private:
    CWinApp& app_;
    bool outermost_;
  };

  // nullptr when the program has no icon with this resource ID.
  HICON LoadIcon(unsigned resourceId) const;

  CWnd* m_pMainWnd = nullptr;

 private:
  int qtArgc_ = 0;  // QApplication keeps a reference to it
  std::vector<std::string> arguments_;
  std::string profileKey_ = "Application";
  std::unique_ptr<QSettings> heldProfile_;  // while ProfileWrites lives
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
