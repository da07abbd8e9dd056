#pragma once
// Thin handles on the dialog's common controls. Texts are Latin-1 bytes.

#include <string>

#include "framework/win_types.h"
#include "framework/wnd.h"

// A drop-down list: entries appear in the order they are added; the user can only
// pick one. Filling or selecting from code sends no CBN_SELCHANGE.
class CComboBox : public CWnd {
 public:
  void ResetContent();
  int AddString(const std::string& text);  // index of the new entry
  int GetCount() const;
  int SetCurSel(int index);                // CB_ERR for an index outside the list
  int GetCurSel() const;                   // CB_ERR when nothing is selected
  std::string GetLBText(int index) const;  // empty for an index outside the list
};

// A single-line edit box.
class CEdit : public CWnd {
 public:
  void SetReadOnly(bool readOnly = true);
};

// A push button or check box.
class CButton : public CWnd {
 public:
  int GetCheck() const;  // BST_CHECKED or BST_UNCHECKED
  void SetCheck(int check);
};

// A progress bar: shows where `pos` lies in its range (0 to 100 at the start).
class CProgressCtrl : public CWnd {
 public:
  void SetRange32(int lower, int upper);
  int SetPos(int pos);  // the previous position
  int GetPos() const;
};
