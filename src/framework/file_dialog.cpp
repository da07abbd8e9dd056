/*
 * CFileDialog keeps the options given to its constructor, and DoModal then either asks the test
 * hook or runs a QFileDialog set up from them, leaving the chosen paths in m_pathNames for
 * GetPathName and GetPathNames. Filters in the pipe-separated form become Qt name filters through
 * QtFilters, and paths pass through FromFileName and ToFileName.
 */
#include "framework/file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <utility>

#include "framework/qt/text.h"
#include "framework/win_types.h"
#include "framework/wnd.h"

using namespace framework_detail;

namespace {

// Empty until SetFileDialogHook sets it; setting an empty function brings back the real dialog.
FileDialogHook& Hook() {
  static FileDialogHook hook;
  return hook;
}

// "Text files|*.txt;*.csv|All files|*.*||" -> "Text files (*.txt *.csv)", "All files (*)".
QStringList QtFilters(const std::string& filter) {
  QStringList parts = FromLatin1(filter).split(QLatin1Char('|'));
  QStringList filters;
  // Parts come in name and pattern pairs; the first empty name, such as the one the closing "||"
  // produces, ends the list, and an odd last part is dropped.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) break;
    QString patterns = parts[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    // Qt's "*.*" matches only names with a dot, so it becomes "*", which matches every file.
    patterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));
    filters << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
  }
  return filters;
}

}  // namespace

void SetFileDialogHook(FileDialogHook hook) { Hook() = std::move(hook); }

CFileDialog::CFileDialog(bool openFileDialog, const char* defaultExt, const char* fileName,
                         unsigned flags, const char* filter, CWnd* parent)
    : m_open(openFileDialog),
      m_defaultExt(defaultExt ? defaultExt : ""),
      m_fileName(fileName ? fileName : ""),
      m_flags(flags),
      m_filter(filter ? filter : ""),
      m_parent(parent) {}

std::string CFileDialog::GetInitialFolder() const {
  if (!m_fileName.empty()) {
    const QFileInfo file(FromFileName(m_fileName));
    // A relative name is resolved against the current directory; an empty name or a missing folder
    // falls back to the home folder.
    if (file.dir().exists()) return ToFileName(file.absolutePath());
  }
  return ToFileName(QDir::homePath());
}

std::vector<std::string> CFileDialog::GetFilterTexts() const {
  std::vector<std::string> texts;
  for (const QString& filter : QtFilters(m_filter)) texts.push_back(ToLatin1(filter));
  return texts;
}

int CFileDialog::DoModal() {
  m_pathNames.clear();
  if (Hook()) {
    m_pathNames = Hook()(*this).paths;
    // The hook's answer is cut to its first path unless this is an open dialog with
    // OFN_ALLOWMULTISELECT: a save dialog given two paths keeps only the first.
    if (!m_open || !(m_flags & OFN_ALLOWMULTISELECT)) m_pathNames.resize(std::min<std::size_t>(m_pathNames.size(), 1));
    // An empty answer means the dialog was cancelled.
    return m_pathNames.empty() ? IDCANCEL : IDOK;
  }
  QFileDialog dialog(m_parent ? m_parent->GetQtWidget() : nullptr);
  dialog.setAcceptMode(m_open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog.setFileMode(!m_open                             ? QFileDialog::AnyFile
                     : (m_flags & OFN_ALLOWMULTISELECT) ? QFileDialog::ExistingFiles
                                                        : QFileDialog::ExistingFile);
  // Qt asks before replacing a file by default, so the question is turned off unless the flag asks
  // for it.
  if (!m_open && !(m_flags & OFN_OVERWRITEPROMPT))
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (!m_defaultExt.empty()) dialog.setDefaultSuffix(FromLatin1(m_defaultExt));
  if (!m_filter.empty()) dialog.setNameFilters(QtFilters(m_filter));
  dialog.setDirectory(FromFileName(GetInitialFolder()));
  if (!m_fileName.empty()) dialog.selectFile(FromFileName(m_fileName));
  // On cancel, m_pathNames stays empty since it was cleared at the start of DoModal.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return IDCANCEL;
  for (const QString& file : dialog.selectedFiles()) m_pathNames.push_back(ToFileName(file));
  return IDOK;
}
