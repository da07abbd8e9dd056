#pragma once
// The box that asks for an EPSG code: an edit box, OK (or Enter) and Cancel (or Escape).
// The text typed is kept when OK closes it.

#include <string>

#include "framework/framework.h"

namespace tanjova {

class CEpsgCodeDlg : public CDialogEx {
 public:
  explicit CEpsgCodeDlg(CWnd* parent = nullptr);

  // What was typed, as OK left it ("3377" or "EPSG:3377").
  const std::string& text() const { return m_text; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  bool PreTranslateMessage(MSG* pMsg) override;
  void OnOK() override;

 private:
  CEdit m_code;
  std::string m_text;
};

}  // namespace tanjova
