// Control handles: combo, edit, button, texts at the layer's edge (Latin-1 for text,
// the file-name encoding for paths), binding and detaching.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <stdexcept>

#include "test_support.h"

namespace {

// A fresh combo has no selection; adding entries keeps any selection, AddString answers the new
// entry's index, and an index out of range gives an empty text or CB_ERR.
TEST(ComboBox, EntriesKeepTheirOrderAndAddingSelectsNothing) {
  auto dialog = ShowDialog(std::make_unique<DemoDialog>());
  CComboBox& combo = dialog->from;
  EXPECT_EQ(combo.GetCurSel(), CB_ERR);
  for (const char* entry : {"WGS84", "Cassini-Soldner(Old)", "MRT48"}) combo.AddString(entry);
  EXPECT_EQ(combo.GetCount(), 3);
  EXPECT_EQ(combo.GetCurSel(), CB_ERR);
  EXPECT_EQ(combo.GetWindowText(), "");
  EXPECT_EQ(combo.GetLBText(1), "Cassini-Soldner(Old)");
  EXPECT_EQ(combo.GetLBText(3), "");
  EXPECT_EQ(combo.SetCurSel(2), 2);
  EXPECT_EQ(combo.GetWindowText(), "MRT48");
  EXPECT_EQ(combo.AddString("GDM2000"), 3);
  EXPECT_EQ(combo.GetCurSel(), 2) << "adding keeps the selection";
  // An out-of-range index both answers CB_ERR and clears the earlier selection, as the next check
  // shows.
  EXPECT_EQ(combo.SetCurSel(9), CB_ERR);
  EXPECT_EQ(combo.GetCurSel(), CB_ERR);
  combo.ResetContent();
  EXPECT_EQ(combo.GetCount(), 0);
  EXPECT_FALSE(qobject_cast<QComboBox*>(combo.GetQtWidget())->isEditable());
}

// Text is one byte per character both ways; a path keeps its bytes through the
// file-name encoding.
TEST(WindowText, LatinOneForTextAndTheFileNameEncodingForPaths) {
  auto dialog = ShowDialog(std::make_unique<DemoDialog>());
  // The cast relies on kHeader being an edit control, which the binding test checks with
  // dynamic_cast.
  auto* header = static_cast<CEdit*>(dialog->GetDlgItem(kHeader));
  auto* headerEdit = qobject_cast<QLineEdit*>(header->GetQtWidget());
  struct Case {
    std::string bytes;
    QString shown;
  };
  // Each byte maps to the code point of the same value, e.g. 0xB0 to U+00B0 and 0xFF to U+00FF;
  // empty bytes give a null QString and back.
  const Case texts[] = {
      {"3", QStringLiteral("3")},
      {"dd\xB0mm'ss\"", QString::fromUtf8("dd\u00B0mm'ss\"")},
      {"Pulau \xC9\xFF", QString::fromUtf8("Pulau \u00C9\u00FF")},
      {"", QString()},
  };
  for (const Case& c : texts) {
    header->SetWindowText(c.bytes);
    EXPECT_EQ(headerEdit->text(), c.shown);
    EXPECT_EQ(header->GetWindowText(), c.bytes);
  }
  headerEdit->setText(QString::fromUtf8("\u03C0 3"));  // typed, outside Latin-1
  // A typed character outside Latin-1 comes back as '?'.
  EXPECT_EQ(header->GetWindowText(), "? 3");

  const std::string path = "/data/T\xC3\xA9l\xC3\xA9ok/points.csv";  // UTF-8 file name
  // Unlike SetWindowText, the path's UTF-8 pair C3 A9 shows as a single é.
  dialog->fileInput.SetPathText(path);
  auto* fileEdit = qobject_cast<QLineEdit*>(dialog->fileInput.GetQtWidget());
  EXPECT_EQ(fileEdit->text(), QString::fromUtf8("/data/T\u00E9l\u00E9ok/points.csv"));
  EXPECT_EQ(fileEdit->cursorPosition(), 0) << "a long path shows from its start";

  // The caption follows the Latin-1 rule of SetWindowText.
  dialog->SetWindowText("Demo \xB0");
  EXPECT_EQ(dialog->GetQtWidget()->windowTitle(), QString::fromUtf8("Demo \u00B0"));
}

TEST(WindowText, LabelsTreatAmpersandsAsMnemonicsUnlessNoPrefix) {
  auto about = ShowDialog(std::make_unique<DemoAboutDialog>());
  QStringList shown;
  for (QLabel* label : about->GetQtWidget()->findChildren<QLabel*>()) {
    if (!label->text().isEmpty()) shown << label->text();
  }
  EXPECT_TRUE(shown.contains(QStringLiteral("Demo, Version 1.0")));
  // The template's "&&" shows as one ampersand.
  EXPECT_TRUE(shown.contains(QStringLiteral("Surveying & mapping demo")));
}

TEST(Buttons, CheckAndEnable) {
  auto dialog = ShowDialog(std::make_unique<DemoDialog>());
  CButton& z = dialog->useZ;
  EXPECT_EQ(z.GetCheck(), BST_UNCHECKED);
  z.SetCheck(BST_CHECKED);
  EXPECT_EQ(z.GetCheck(), BST_CHECKED);
  z.SetCheck(BST_UNCHECKED);
  EXPECT_EQ(z.GetCheck(), BST_UNCHECKED);

  CWnd* convert = dialog->GetDlgItem(kConvert);
  // EnableWindow answers whether the control was disabled before the call, not whether the call
  // succeeded.
  EXPECT_FALSE(convert->EnableWindow(false)) << "was enabled";
  EXPECT_FALSE(convert->IsWindowEnabled());
  EXPECT_TRUE(convert->EnableWindow(true)) << "was disabled";
  EXPECT_TRUE(convert->IsWindowEnabled());
}

TEST(Binding, GetDlgItemGivesTheHandleThatFitsTheKind) {
  auto dialog = ShowDialog(std::make_unique<DemoDialog>());
  // A member bound in DoDataExchange is returned itself; other controls get a handle of the
  // matching class, the same pointer on each call; unknown IDs give nullptr.
  EXPECT_EQ(dialog->GetDlgItem(kFrom), &dialog->from) << "a bound member is the control's handle";
  EXPECT_NE(dynamic_cast<CComboBox*>(dialog->GetDlgItem(kTo)), nullptr);
  EXPECT_NE(dynamic_cast<CEdit*>(dialog->GetDlgItem(kHeader)), nullptr);
  EXPECT_NE(dynamic_cast<CButton*>(dialog->GetDlgItem(kDms)), nullptr);
  EXPECT_NE(dynamic_cast<CButton*>(dialog->GetDlgItem(kRefresh)), nullptr);
  EXPECT_EQ(dialog->GetDlgItem(kTo), dialog->GetDlgItem(kTo));
  EXPECT_EQ(dialog->GetDlgItem(4242), nullptr);
  EXPECT_EQ(dialog->GetDlgItem(-1), nullptr);
  EXPECT_EQ(dialog->GetDlgItem(kTo)->GetDlgCtrlID(), kTo);
}

TEST(Binding, DdxControlRefusesUnknownIdsAndOtherKinds) {
  struct Wrong : CDialogEx {
    int id;
    CComboBox combo;
    explicit Wrong(int id) : CDialogEx(kDemoMainTemplate), id(id) {}
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, id, combo); }
  };
  // 4242 is no control of the template, kHeader is an edit and kRefresh a button, so binding a
  // combo to any of them makes Create throw.
  for (int id : {4242, int{kHeader}, int{kRefresh}}) {
    Wrong dialog(id);
    EXPECT_THROW(dialog.Create(), std::logic_error) << id;
  }
}

TEST(Binding, HandlesLetGoWhenTheWindowGoesAndMembersMayGoFirst) {
  auto dialog = ShowDialog(std::make_unique<DemoDialog>());
  CWnd* to = dialog->GetDlgItem(kTo);
  ASSERT_TRUE(to->IsAttached());
  // Destroying the window detaches the dialog and every handle, bound members included, and
  // GetDlgItem finds nothing.
  dialog->DestroyWindow();
  EXPECT_FALSE(dialog->from.IsAttached());
  EXPECT_FALSE(dialog->IsAttached());
  EXPECT_EQ(dialog->GetDlgItem(kTo), nullptr);
  // Calls on a detached handle are harmless and answer emptily.
  dialog->from.AddString("x");
  EXPECT_EQ(dialog->from.GetCount(), 0);
  EXPECT_EQ(dialog->list.InsertItem(0, "x"), -1);
  EXPECT_EQ(dialog->GetWindowText(), "");

  // Destroying the dialog object while its window is up (members first) is clean.
  auto shown = ShowDialog(std::make_unique<DemoDialog>());
  shown.reset();
  // Destroying the object while its window is shown, then processEvents runs any events queued by
  // the destruction after the object is gone.
  QApplication::processEvents();
}

}  // namespace
