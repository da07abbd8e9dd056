#pragma once
// The Qt window behind a CDialogEx: builds the controls of a template, owns them,
// and routes keys, clicks, context menus and closing to its DialogHost.

#include <QDialog>
#include <functional>
#include <vector>

#include "framework/dialog_template.h"
#include "framework/qt/dialog_host.h"
#include "framework/qt/dialog_units.h"

class QMenu;

namespace framework_detail {

class DialogWindow : public QDialog {
 public:
  struct Control {
    int id;
    ControlKind kind;
    unsigned style;
    QWidget* widget;
    QRect placed;                   // where the template puts it
    DynamicLayoutItem layout = {};  // how it follows the dialog's growth
  };

  DialogWindow(DialogHost& host, const DialogTemplate& dialogTemplate, QWidget* parent);
  ~DialogWindow() override;

  // The host stops receiving anything from this window.
  void Disown() { m_host = nullptr; }

  const Control* Find(int id) const;
  // ID of the control that holds `widget` (or is it); 0 for the dialog itself.
  int ControlIdOf(const QWidget* widget) const;
  QWidget* FirstTabStop() const;
  const std::vector<Control>& Controls() const { return m_controls; }
  const DialogBaseUnits& BaseUnits() const { return m_units; }

  // Queues a message for the host; dropped when the window goes first. Any thread.
  void Post(unsigned message, WPARAM wParam, LPARAM lParam);
  bool AddDynamicItem(int id, const DynamicLayoutItem& item);
  // Places control `id` anew (dialog units at the template's size), then as `item` says.
  bool MoveDynamicItem(int id, int x, int y, int cx, int cy, const DynamicLayoutItem& item);

  void ShowSystemMenu(const QPoint& globalPos);
  // Where a system menu opened from the keyboard appears.
  QPoint KeyboardMenuPosition() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  QWidget* CreateControl(const DialogControl& control);
  QWidget* CreateListView(const DialogControl& control);
  QWidget* CreateMultiLineEdit(const DialogControl& control, const QString& text);
  void PlaceControl(const DialogControl& control, QWidget* widget);
  void PlaceWindow(const DialogTemplate& dialogTemplate, QWidget* parent);
  bool HandleKey(QWidget* target, QKeyEvent* event);
  void Command(int id, int notification);
  void SendSysCommand(unsigned id);
  void ChooseAboutEntry();
  void FollowSize();
  static QFont FittingFont(const DialogTemplate& dialogTemplate, QWidget* parent);
  void CentreLabelsOnTheirControls();

  DialogHost* m_host;
  DialogBaseUnits m_units;
  std::vector<Control> m_controls;
  QSize m_templateSize;
  std::function<void()> m_followFocus;  // moves the focus ring to the focused control
  QMenu* m_menu;
};

}  // namespace framework_detail
