#include "framework/qt/dialog_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTableView>
#include <QWheelEvent>
#include <algorithm>
#include <charconv>
#include <cstring>

#include "framework/qt/control_text.h"
#include "framework/qt/icons.h"
#include "framework/qt/list_model.h"
#include "framework/qt/text.h"

namespace framework_detail {

namespace {

bool IsTabStopKind(ControlKind kind) {
  return kind != ControlKind::GroupBox && kind != ControlKind::Label && kind != ControlKind::Icon &&
         kind != ControlKind::ProgressBar && kind != ControlKind::OwnerDrawn;
}

// A ring in the highlight colour around the drop-down list, list, text of several
// lines, button or check box that has the focus: the style draws none of its own on
// some (an empty list, a read-only text) and a faint one on others, which a large scale
// or a small font can lose. Edits show the focus in their own frame.
class FocusRing : public QWidget {
 public:
  explicit FocusRing(QWidget* dialog) : QWidget(dialog) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
  }

  // Surrounds `control` (nullptr or another kind: hides).
  void Follow(QWidget* control) {
    if (control && qobject_cast<QAbstractScrollArea*>(control->parentWidget())) {
      control = control->parentWidget();  // the viewport of a list or a text
    }
    const bool ringed = qobject_cast<QComboBox*>(control) || qobject_cast<QTableView*>(control) ||
                        qobject_cast<QPlainTextEdit*>(control) ||
                        qobject_cast<QAbstractButton*>(control);
    if (!ringed || control->window() != parentWidget()) {
      hide();
      return;
    }
    setGeometry(QRect(control->mapTo(parentWidget(), QPoint(0, 0)), control->size())
                    .adjusted(-kWidth, -kWidth, kWidth, kWidth));
    raise();
    show();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Highlight), kWidth));
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 3, 3);
  }

 private:
  static constexpr int kWidth = 2;
};

// A control the host paints, and which tells the host what the mouse does over it.
class OwnerDrawnControl : public QWidget {
 public:
  OwnerDrawnControl(QWidget* parent, int id, DialogHost* const& host)
      : QWidget(parent), m_id(id), m_host(host) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!m_host) return;
    QPainter painter(this);
    CDC dc(painter, width(), height());
    m_host->DrawControl(m_id, dc);
  }
  void mouseMoveEvent(QMouseEvent* event) override { Send(WM_MOUSEMOVE, *event); }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) Send(WM_LBUTTONDOWN, *event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) Send(WM_LBUTTONUP, *event);
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) Send(WM_LBUTTONDBLCLK, *event);
  }
  void wheelEvent(QWheelEvent* event) override {
    const QPoint at = event->position().toPoint();
    MouseMessage mouse{WM_MOUSEWHEEL, {at.x(), at.y()}, KeysOf(event->buttons())};
    mouse.wheelDelta = event->angleDelta().y();
    if (mouse.wheelDelta == 0) return;
    event->accept();
    if (m_host) m_host->ControlMouse(m_id, mouse);
  }
  void leaveEvent(QEvent*) override {
    if (m_host) m_host->ControlMouse(m_id, {WM_MOUSELEAVE, {0, 0}, 0});
  }

 private:
  static unsigned KeysOf(Qt::MouseButtons buttons) {
    return (buttons & Qt::LeftButton) ? MK_LBUTTON : 0;
  }
  void Send(unsigned message, const QMouseEvent& event) {
    const QPoint at = event.position().toPoint();
    if (m_host) m_host->ControlMouse(m_id, {message, {at.x(), at.y()}, KeysOf(event.buttons())});
  }

 private:
  int m_id;
  DialogHost* const& m_host;  // the window's, which it may let go of
};

// The virtual key of a Qt key press, for the keys the dialog's key handling knows;
// 0 for every other key.
unsigned VirtualKeyOf(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return VK_RETURN;
    case Qt::Key_Escape:
      return VK_ESCAPE;
    case Qt::Key_F1:
      return VK_F1;
    case Qt::Key_F10:
      return VK_F10;
    case Qt::Key_Menu:
      return VK_APPS;
    default:
      return 0;
  }
}

bool ShiftHeld(const QKeyEvent& event) {
  return event.key() == Qt::Key_Backtab || (event.modifiers() & Qt::ShiftModifier);
}

// A group box drawn as the dialog template's layout expects: an etched frame whose
// top edge runs through the middle of the title, the title near the left corner.
// (The style's own group box puts its title above a lower frame, which crowds the
// controls laid out beneath it.)
class EtchedGroupBox : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const QRect frame = rect().adjusted(0, metrics.height() / 2, -2, -2);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.translated(1, 1));
    const QString text = WithoutMnemonics(title());
    if (text.isEmpty()) return;
    const int indent = metrics.averageCharWidth();
    const QRect textRect(indent, 0, metrics.horizontalAdvance(text) + 4, metrics.height());
    painter.fillRect(textRect, palette().brush(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, text);
  }
};

HICON IconNamedBy(const char* text) {
  unsigned id = 0;
  const char* end = text + std::strlen(text);
  const auto [ptr, error] = std::from_chars(text, end, id);
  return error == std::errc() && ptr == end ? FindIconResource(id) : nullptr;
}

}  // namespace

DialogWindow::DialogWindow(DialogHost& host, const DialogTemplate& dialogTemplate, QWidget* parent)
    : QDialog(parent), m_host(&host), m_menu(new QMenu(this)) {
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (dialogTemplate.style & WS_SYSMENU)
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  setWindowFlags(flags);
  setWindowTitle(FromLatin1(dialogTemplate.caption ? dialogTemplate.caption : ""));

  const QFont font = FittingFont(dialogTemplate, parent);
  setFont(font);
  m_units = MeasureBaseUnits(font);

  std::vector<QWidget*> tabStops;
  for (const DialogControl& control : dialogTemplate.controls) {
    QWidget* widget = CreateControl(control);
    m_controls.push_back({control.id, control.kind, control.style, widget, {}});
    if (control.id > 0) widget->setObjectName(QString::number(control.id));
    if (IsTabStopKind(control.kind)) {
      if (control.id != -1) {
        widget->setFocusPolicy(Qt::StrongFocus);
        tabStops.push_back(widget);
      } else {
        widget->setFocusPolicy(Qt::ClickFocus);
      }
    } else {
      widget->setFocusPolicy(Qt::NoFocus);
    }
    PlaceControl(control, widget);
    m_controls.back().placed = widget->geometry();
  }
  for (std::size_t i = 1; i < tabStops.size(); ++i)
    QWidget::setTabOrder(tabStops[i - 1], tabStops[i]);
  // Group boxes are drawn beneath everything and let clicks through to what they frame.
  for (const Control& control : m_controls) {
    if (control.kind == ControlKind::GroupBox) control.widget->lower();
  }
  CentreLabelsOnTheirControls();
  PlaceWindow(dialogTemplate, parent);
  qApp->installEventFilter(this);
  auto* ring = new FocusRing(this);
  m_followFocus = [ring] { ring->Follow(QApplication::focusWidget()); };
  connect(qApp, &QApplication::focusChanged, this, [this] { m_followFocus(); });
}

namespace {

// Room the window manager's frame and title bar take around a window, pixels.
constexpr QSize kFrameAllowance(16, 48);
// The widest gap between a label and the box it names.
constexpr int kMostLabelGapChars = 8;

}  // namespace

// The template's font, made smaller when the dialog would not fit on its screen (a
// small screen at a large scale): the whole dialog stays visible and usable.
QFont DialogWindow::FittingFont(const DialogTemplate& dialogTemplate, QWidget* parent) {
  QFont font = DialogFont(dialogTemplate.fontName, dialogTemplate.pointSize);
  QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  if (!screen) return font;
  const QSize room = screen->availableGeometry().size() - kFrameAllowance;
  for (int step = 0; step < 8; ++step) {
    const DialogBaseUnits units = MeasureBaseUnits(font);
    const QSize size(MulDiv(dialogTemplate.cx, units.cx, 4),
                     MulDiv(dialogTemplate.cy, units.cy, 8));
    if (size.width() <= room.width() && size.height() <= room.height()) break;
    const double shrink = std::min(static_cast<double>(room.width()) / size.width(),
                                   static_cast<double>(room.height()) / size.height());
    font.setPointSizeF(font.pointSizeF() * std::min(shrink, 0.97));
  }
  return font;
}

// A label sits beside the box it names: its text is centred on the height of the
// first edit, drop-down list, check box or progress bar to its right on its line,
// at most kMostLabelGapChars average characters away; beside a box of several lines, on
// its first line, as high as a one-line edit (14 dialog units).
void DialogWindow::CentreLabelsOnTheirControls() {
  for (Control& label : m_controls) {
    if (label.kind != ControlKind::Label) continue;
    const Control* named = nullptr;
    for (const Control& control : m_controls) {
      const bool boxKind =
          control.kind == ControlKind::Edit || control.kind == ControlKind::DropDownList ||
          control.kind == ControlKind::CheckBox || control.kind == ControlKind::ProgressBar;
      const QRect box = control.placed;
      const int gap = box.left() - label.placed.right();
      if (!boxKind || gap < 0 || gap > kMostLabelGapChars * m_units.cx ||
          box.top() > label.placed.bottom() || box.bottom() < label.placed.top()) {
        continue;
      }
      if (!named || box.left() < named->placed.left()) named = &control;
    }
    if (!named) continue;
    const bool severalLines = qobject_cast<QPlainTextEdit*>(named->widget) != nullptr;
    const int centre = severalLines ? named->placed.top() + MulDiv(14, m_units.cy, 8) / 2
                                    : named->placed.center().y();
    label.placed.moveTop(centre - label.placed.height() / 2);
    label.widget->setGeometry(label.placed);
    qobject_cast<QLabel*>(label.widget)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }
}

DialogWindow::~DialogWindow() {
  if (m_host) m_host->WindowGone();
}

QWidget* DialogWindow::CreateControl(const DialogControl& control) {
  const QString text = FromLatin1(control.text ? control.text : "");
  const int id = control.id;
  switch (control.kind) {
    case ControlKind::GroupBox: {
      auto* box = new EtchedGroupBox(text, this);
      box->setAttribute(Qt::WA_TransparentForMouseEvents);
      return box;
    }
    case ControlKind::Label: {
      auto* label = new QLabel(this);
      label->setTextFormat(Qt::PlainText);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      label->setProperty(kNoPrefixProperty, (control.style & SS_NOPREFIX) != 0);
      SetControlText(label, text);
      return label;
    }
    case ControlKind::DropDownList: {
      auto* combo = new QComboBox(this);
      combo->setEditable(false);
      combo->setMaxVisibleItems(30);
      connect(combo, &QComboBox::activated, this, [this, id] { Command(id, CBN_SELCHANGE); });
      return combo;
    }
    case ControlKind::CheckBox: {
      auto* box = new QCheckBox(text, this);
      connect(box, &QAbstractButton::clicked, this, [this, id] { Command(id, BN_CLICKED); });
      return box;
    }
    case ControlKind::Edit: {
      if (control.style & ES_MULTILINE) return CreateMultiLineEdit(control, text);
      auto* edit = new QLineEdit(this);
      edit->setFrame((control.style & WS_BORDER) != 0);
      if (control.style & ES_READONLY) {
        edit->setReadOnly(true);
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
        edit->setPalette(palette);
      }
      SetControlText(edit, text);
      connect(edit, &QLineEdit::textEdited, this, [this, id] { Command(id, EN_CHANGE); });
      return edit;
    }
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
      auto* button = new QPushButton(text, this);
      // Enter never presses a button here; a default button only looks the part.
      button->setAutoDefault(false);
      button->setDefault(control.kind == ControlKind::DefPushButton);
      connect(button, &QAbstractButton::clicked, this, [this, id] { Command(id, BN_CLICKED); });
      return button;
    }
    case ControlKind::ListView:
      return CreateListView(control);
    case ControlKind::OwnerDrawn:
      return new OwnerDrawnControl(this, id, m_host);
    case ControlKind::ProgressBar: {
      auto* bar = new QProgressBar(this);
      bar->setTextVisible(false);
      bar->setRange(0, 100);
      bar->setValue(0);
      return bar;
    }
    case ControlKind::Icon: {
      auto* label = new QLabel(this);
      label->setPixmap(IconPixmap(IconNamedBy(control.text ? control.text : ""), kSystemIconSize,
                                  devicePixelRatioF()));
      return label;
    }
  }
  return new QWidget(this);
}

// A text of several lines, wrapped at words within the control's width; Tab leaves it.
// It is for showing text: it sends no EN_CHANGE.
// Read-only, it shows on the dialog's background as a read-only single-line edit does.
QWidget* DialogWindow::CreateMultiLineEdit(const DialogControl& control, const QString& text) {
  auto* edit = new QPlainTextEdit(this);
  edit->setFrameShape((control.style & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
  edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  edit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  edit->setTabChangesFocus(true);
  edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  if (control.style & ES_READONLY) {
    edit->setReadOnly(true);
    edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    edit->setPalette(palette);
  }
  SetControlText(edit, text);
  return edit;
}

QWidget* DialogWindow::CreateListView(const DialogControl& control) {
  auto* view = new QTableView(this);
  view->setModel(new ListModel(view));
  view->setFrameShape((control.style & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
  view->setShowGrid(false);
  view->setSelectionBehavior(QAbstractItemView::SelectItems);
  view->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setTabKeyNavigation(false);
  view->setWordWrap(false);
  view->setCornerButtonEnabled(false);
  view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  QHeaderView* rows = view->verticalHeader();
  rows->hide();
  rows->setSectionResizeMode(QHeaderView::Fixed);
  rows->setMinimumSectionSize(1);
  rows->setDefaultSectionSize(view->fontMetrics().height() + 4);
  QHeaderView* header = view->horizontalHeader();
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  header->setHighlightSections(false);
  header->setSectionsClickable(false);
  header->setStretchLastSection(false);
  return view;
}

void DialogWindow::PlaceControl(const DialogControl& control, QWidget* widget) {
  QRect rect = MapDialogRect(m_units, control.x, control.y, control.cx, control.cy);
  switch (control.kind) {
    case ControlKind::Label:
    case ControlKind::CheckBox:
      // Fonts here are not the ones the template was measured with: text that would
      // not fit widens its control instead of being cut off.
      rect.setWidth(std::max(rect.width(), widget->sizeHint().width()));
      break;
    case ControlKind::DropDownList:
      // A drop-down list's template height is that of its open list; closed, it is
      // as tall as its font needs, and never taller than a one-line edit (14 dialog
      // units), so that lists one above the other do not overlap at a large scale
      // with a small font, where the style's frame does not shrink with the text.
      rect.setHeight(std::min(widget->sizeHint().height(), MulDiv(14, m_units.cy, 8)));
      break;
    case ControlKind::Icon:
      rect.setSize(QSize(kSystemIconSize, kSystemIconSize));
      break;
    default:
      break;
  }
  widget->setGeometry(rect);
}

void DialogWindow::PlaceWindow(const DialogTemplate& dialogTemplate, QWidget* parent) {
  const QSize size(MulDiv(dialogTemplate.cx, m_units.cx, 4),
                   MulDiv(dialogTemplate.cy, m_units.cy, 8));
  m_templateSize = size;
  if (dialogTemplate.style & WS_THICKFRAME) {
    setMinimumSize(size);
    resize(size);
  } else {
    setFixedSize(size);
  }
  QRect area;
  if (parent && !(dialogTemplate.style & DS_CENTER)) {
    area = parent->window()->geometry();
  } else if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
    area = screen->availableGeometry();
  }
  if (area.isValid()) move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

const DialogWindow::Control* DialogWindow::Find(int id) const {
  if (id == -1) return nullptr;
  for (const Control& control : m_controls) {
    if (control.id == id) return &control;
  }
  return nullptr;
}

int DialogWindow::ControlIdOf(const QWidget* widget) const {
  for (; widget && widget != this; widget = widget->parentWidget()) {
    for (const Control& control : m_controls) {
      if (control.widget == widget) return control.id;
    }
  }
  return 0;
}

QWidget* DialogWindow::FirstTabStop() const {
  for (const Control& control : m_controls) {
    QWidget* widget = control.widget;
    if ((widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->isEnabled() &&
        !widget->isHidden()) {
      return widget;
    }
  }
  return nullptr;
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (!m_host ||
      (type != QEvent::KeyPress && type != QEvent::ContextMenu && type != QEvent::Wheel)) {
    return false;
  }
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || widget->window() != this) return false;
  if (type == QEvent::Wheel) {
    // The wheel turns a drop-down list only once it has the focus: a window scrolled
    // past under the pointer keeps its choices.
    auto* combo = qobject_cast<QComboBox*>(widget);
    return combo && !combo->hasFocus();
  }
  if (type == QEvent::ContextMenu) {
    // A context menu asked for from the keyboard has already been shown as the
    // system menu by the key press; mouse clicks go their usual way.
    return static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard;
  }
  return HandleKey(widget, static_cast<QKeyEvent*>(event));
}

// The dialog's key handling: PreTranslateMessage first, then the dialog's own
// meaning of the (possibly changed) key. Returns true when the key is used up.
bool DialogWindow::HandleKey(QWidget* target, QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  if (event->key() == Qt::Key_Space && (modifiers & Qt::AltModifier)) {
    ShowSystemMenu(KeyboardMenuPosition());
    return true;
  }
  const unsigned key = VirtualKeyOf(*event);
  if (key == 0) return false;
  MSG message{WM_KEYDOWN, key, ControlIdOf(target)};
  if (m_host->TranslateKey(message)) return true;
  if (!m_host) return true;  // the window was let go of while the key was translated
  switch (message.wParam) {
    case VK_TAB:
      focusNextPrevChild(!ShiftHeld(*event));
      return true;
    case VK_RETURN:
    case VK_ESCAPE:
      return true;
    case VK_F1:
      ChooseAboutEntry();
      return true;
    case VK_APPS:
      ShowSystemMenu(KeyboardMenuPosition());
      return true;
    case VK_F10:
      if (modifiers & Qt::ShiftModifier) {
        ShowSystemMenu(KeyboardMenuPosition());
        return true;
      }
      break;
    default:
      break;
  }
  // A key turned into one the dialog has no use for goes nowhere.
  return message.wParam != key;
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
  // Only the key handling above decides what Enter and Escape do.
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      event->accept();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void DialogWindow::closeEvent(QCloseEvent* event) {
  // The close box and Alt+F4 are the system menu's Close: the dialog decides.
  event->ignore();
  SendSysCommand(SC_CLOSE);
}

void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
  ShowSystemMenu(event->globalPos());
  event->accept();
}

void DialogWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FollowSize();
}

// Places the controls of the dynamic layout for the window's present size.
void DialogWindow::FollowSize() {
  const QSize growth = (size() - m_templateSize).expandedTo(QSize(0, 0));
  for (const Control& control : m_controls) {
    const DynamicLayoutItem& item = control.layout;
    QRect rect = control.placed.translated(growth.width() * item.moveX / 100,
                                           growth.height() * item.moveY / 100);
    rect.setSize(rect.size() +
                 QSize(growth.width() * item.sizeX / 100, growth.height() * item.sizeY / 100));
    if (rect != control.widget->geometry()) control.widget->setGeometry(rect);
  }
  if (m_followFocus) m_followFocus();
}

bool DialogWindow::AddDynamicItem(int id, const DynamicLayoutItem& item) {
  for (Control& control : m_controls) {
    if (control.id == id && id != -1) {
      control.layout = item;
      FollowSize();
      return true;
    }
  }
  return false;
}

bool DialogWindow::MoveDynamicItem(int id, int x, int y, int cx, int cy,
                                   const DynamicLayoutItem& item) {
  for (Control& control : m_controls) {
    if (control.id == id && id != -1) {
      control.placed = MapDialogRect(m_units, x, y, cx, cy);
      control.layout = item;
      FollowSize();
      return true;
    }
  }
  return false;
}

void DialogWindow::Post(unsigned message, WPARAM wParam, LPARAM lParam) {
  QMetaObject::invokeMethod(
      this,
      [this, message, wParam, lParam] {
        if (m_host) m_host->Message(message, wParam, lParam);
      },
      Qt::QueuedConnection);
}

namespace {

std::vector<std::string> LocalFilesOf(const QMimeData* data) {
  std::vector<std::string> paths;
  if (!data || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) paths.push_back(ToFileName(url.toLocalFile()));
  }
  return paths;
}

}  // namespace

void DialogWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!LocalFilesOf(event->mimeData()).empty()) event->acceptProposedAction();
}

void DialogWindow::dragMoveEvent(QDragMoveEvent* event) {
  if (!LocalFilesOf(event->mimeData()).empty()) event->acceptProposedAction();
}

void DialogWindow::dropEvent(QDropEvent* event) {
  const std::vector<std::string> paths = LocalFilesOf(event->mimeData());
  if (paths.empty() || !m_host) return;
  event->acceptProposedAction();
  m_host->FilesDropped(paths);
}

QPoint DialogWindow::KeyboardMenuPosition() const { return mapToGlobal(QPoint(0, 0)); }

void DialogWindow::ShowSystemMenu(const QPoint& globalPos) {
  const CMenu* systemMenu = m_host ? m_host->SystemMenu() : nullptr;
  if (!systemMenu) return;
  m_menu->clear();
  for (const CMenu::Item& item : systemMenu->Items()) {
    if (item.flags & MF_SEPARATOR) {
      m_menu->addSeparator();
      continue;
    }
    // The keys that choose an entry directly are shown beside it.
    QString text = FromLatin1(item.text);
    if (!text.contains(QLatin1Char('\t'))) {
      if (item.id == IDM_ABOUTBOX) text += QStringLiteral("\tF1");
      if (item.id == SC_CLOSE) text += QStringLiteral("\tAlt+F4");
    }
    QAction* action = m_menu->addAction(text);
    const unsigned id = item.id;
    // Queued: the command may open a modal dialog, which must not run inside the
    // menu's own signal.
    connect(
        action, &QAction::triggered, this, [this, id] { SendSysCommand(id); },
        Qt::QueuedConnection);
  }
  m_menu->popup(globalPos);
}

void DialogWindow::ChooseAboutEntry() {
  const CMenu* systemMenu = m_host ? m_host->SystemMenu() : nullptr;
  if (systemMenu && systemMenu->HasCommand(IDM_ABOUTBOX)) SendSysCommand(IDM_ABOUTBOX);
}

void DialogWindow::Command(int id, int notification) {
  if (m_host) m_host->Command(id, notification);
}

void DialogWindow::SendSysCommand(unsigned id) {
  if (m_host) m_host->SysCommand(id);
}

}  // namespace framework_detail
