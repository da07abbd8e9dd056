// The main window at start: what it shows, its layout, its keys and its system
// menu with the About box; and the application object that runs it.

#include "window_support.h"

#include <QGroupBox>
#include <QHeaderView>
#include <algorithm>

namespace {

using WindowStart = WindowTest;

// The application runs the main window modally and ends when it closes, without a
// message loop of its own.
TEST_F(WindowStart, TheApplicationRunsTheMainWindowModallyAndEndsWithIt) {
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* main = dynamic_cast<CTanjovaDlg*>(AfxGetMainWnd());
    ASSERT_NE(main, nullptr);
    QWidget* window = main->GetQtWidget();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tanjova"));
    EXPECT_EQ(QApplication::activeModalWidget(), window);
    seen = true;
    window->close();  // the close box
  });
  char name[] = "tanjova";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(app_.Run(1, argv), 0);
  EXPECT_TRUE(seen);
  EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

TEST_F(WindowStart, TheFirstStartShowsTheDefaults) {
  Open();
  EXPECT_EQ(WidgetOf(0)->windowTitle(), QStringLiteral("Tanjova"));
  EXPECT_EQ(FocusedId(), IDC_FROM);

  const std::vector<std::string> projections = {"Cassini-Soldner(Old)",
                                                "Cassini-Soldner Geocentric",
                                                "GDM2000",
                                                "MRT48",
                                                "MRSO(Old)",
                                                "RSO Geocentric for Peninsular",
                                                "WGS84",
                                                "EPSG:3377 GDM2000 / Johor Grid",
                                                "EPSG:3378 GDM2000 / Sembilan and Melaka Grid",
                                                "EPSG:3379 GDM2000 / Pahang Grid",
                                                "EPSG:3380 GDM2000 / Selangor Grid",
                                                "EPSG:3381 GDM2000 / Terengganu Grid",
                                                "EPSG:3382 GDM2000 / Pinang Grid",
                                                "EPSG:3383 GDM2000 / Kedah and Perlis Grid",
                                                "EPSG:3384 GDM2000 / Perak Grid",
                                                "EPSG:3385 GDM2000 / Kelantan Grid",
                                                "EPSG:4390 Kertau 1968 / Johor Grid",
                                                "EPSG:4391 Kertau 1968 / Sembilan and Melaka Grid",
                                                "EPSG:4392 Kertau 1968 / Pahang Grid",
                                                "EPSG:4393 Kertau 1968 / Selangor Grid",
                                                "EPSG:4394 Kertau 1968 / Terengganu Grid",
                                                "EPSG:4395 Kertau 1968 / Pinang Grid",
                                                "EPSG:4396 Kertau 1968 / Kedah and Perlis Grid",
                                                "EPSG:4397 Kertau 1968 / Perak Revised Grid",
                                                "EPSG:4398 Kertau 1968 / Kelantan Grid",
                                                "EPSG:3168 Kertau (RSO) / RSO Malaya (m)",
                                                "EPSG:3376 GDM2000 / East Malaysia BRSO",
                                                "EPSG:29873 Timbalai 1948 / RSO Borneo (m)",
                                                "EPSG:32647 WGS 84 / UTM zone 47N",
                                                "EPSG:32648 WGS 84 / UTM zone 48N",
                                                "EPSG:32649 WGS 84 / UTM zone 49N",
                                                "EPSG:32650 WGS 84 / UTM zone 50N",
                                                "EPSG code..."};
  // clang-format off
  const std::vector<std::string> zones = {
      "Johor", "Kedah and Perlis", "Kelantan", "N.Sembilan and Melaka", "Pahang Barat Daya",
      "Pahang Barat Laut", "Pahang Tenggara", "Pahang Timur Laut", "Pulau Pinang", "Perak",
      "Selangor and K. Lumpur", "Terengganu"};
  struct ListCase {
    int id;
    // clang-format on
    std::vector<std::string> entries;
    int selected;
  };
  const ListCase lists[] = {
      {IDC_FROM, projections, 6},
      {IDC_TO, projections, 1},
      {IDC_NEGERI, zones, 8},
      {IDC_DATUM, {"2000", "2009"}, 1},
  };
  for (const ListCase& list : lists) {
    QComboBox* combo = Combo(list.id);
    EXPECT_FALSE(combo->isEditable()) << list.id;
    std::vector<std::string> entries;
    for (int i = 0; i < combo->count(); ++i) entries.push_back(combo->itemText(i).toStdString());
    EXPECT_EQ(entries, list.entries) << list.id;
    EXPECT_EQ(combo->currentIndex(), list.selected) << list.id;
  }

  struct EditCase {
    int id;
    const char* text;
    bool readOnly;
  };
  const EditCase edits[] = {
      {IDC_FILE_INPUT, "", true}, {IDC_HEADER, "0", false},       {IDC_ID_COLUMN, "1", false},
      {IDC_X_COLUMN, "2", false}, {IDC_Y_COLUMN, "3", false},     {IDC_Z_COLUMN, "4", false},
      {IDC_RESULT, "", true},     {IDC_SEC_DECIMALS, "4", false}, {IDC_XY_DECIMALS, "7", false},
  };
  for (const EditCase& edit : edits) {
    EXPECT_EQ(Shown(edit.id), edit.text) << edit.id;
    QWidget* widget = WidgetOf(edit.id);
    const bool readOnly = qobject_cast<QPlainTextEdit*>(widget)
                              ? qobject_cast<QPlainTextEdit*>(widget)->isReadOnly()
                              : Edit(edit.id)->isReadOnly();
    EXPECT_EQ(readOnly, edit.readOnly) << edit.id;
  }

  // The group boxes' titles.
  std::vector<std::string> titles;
  for (QGroupBox* box : WidgetOf(0)->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
    titles.push_back(box->title().toStdString());
  }
  std::sort(titles.begin(), titles.end());
  EXPECT_EQ(titles, (std::vector<std::string>{"File", "Format", "Output",
                                              "Point : X(LONG),Y(LAT),Z(h)", "Projection"}));

  EXPECT_EQ(Check(IDC_USE_HEIGHT)->text(), QStringLiteral("Z"));
  EXPECT_FALSE(Check(IDC_USE_HEIGHT)->isChecked());
  EXPECT_EQ(Check(IDC_DMS)->text(), QString::fromUtf8("dd\u00B0mm'ss\""));
  EXPECT_FALSE(Check(IDC_DMS)->isChecked());
  EXPECT_FALSE(Button(IDC_CONVERT)->isEnabled());
  EXPECT_TRUE(Button(IDC_BROWSE)->isEnabled());
  EXPECT_TRUE(Button(IDC_REFRESH)->isEnabled());

  // An empty list with its columns, headed for WGS84 input; the converted ones
  // (for Cassini-Soldner Geocentric output) hidden until a conversion.
  EXPECT_EQ(List().GetItemCount(), 0);
  EXPECT_EQ(List().GetExtendedStyle(), 0x61u);
  const std::pair<const char*, int> columns[] = {
      {"ID", 100},       {"Long", 100},      {"Lat", 100},     {"Z(h)", 70},
      {"To Easting", 0}, {"To Northing", 0}, {"Fields", 1000},
  };
  QAbstractItemModel* model = ListView()->model();
  ASSERT_EQ(model->columnCount(), 7);
  for (int c = 0; c < 7; ++c) {
    EXPECT_EQ(model->headerData(c, Qt::Horizontal).toString().toStdString(), columns[c].first);
    EXPECT_EQ(ListView()->horizontalHeader()->sectionSize(c), columns[c].second) << c;
  }
  QApplication::processEvents();
  EXPECT_EQ(model->rowCount(), 0);

  // The program's icon, big and small.
  const HICON icon = app_.LoadIcon(IDR_MAINFRAME);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(dialog_->GetIcon(ICON_BIG), icon);
  EXPECT_EQ(dialog_->GetIcon(ICON_SMALL), icon);
  EXPECT_FALSE(WidgetOf(0)->windowIcon().isNull());

  // The system menu ends with a separator and the About entry.
  CMenu* menu = dialog_->GetSystemMenu(false);
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->GetMenuItemCount(), 3);
  EXPECT_EQ(menu->GetMenuItemID(0), SC_CLOSE);
  EXPECT_EQ(menu->GetMenuItemID(1), 0u);
  EXPECT_EQ(menu->GetMenuItemID(2), IDM_ABOUTBOX);
  EXPECT_EQ(menu->GetMenuString(2), "&About Tanjova...");

  // The controls show the job's defaults, and no input yet.
  const JobSettings shown = Settings(), defaults;
  EXPECT_EQ(shown.source, SystemId::kWgs84);
  EXPECT_EQ(shown.target, SystemId::kCassiniGeocentric);
  EXPECT_EQ(ZoneName(shown.zone), "Pulau Pinang");
  EXPECT_EQ(shown.datumYear, 2009);
  EXPECT_EQ(shown.inputPath, "");
  EXPECT_EQ(shown.zone, defaults.zone);
  EXPECT_EQ(shown.headerLines, defaults.headerLines);
  EXPECT_EQ(shown.columns.id, defaults.columns.id);
  EXPECT_EQ(shown.columns.x, defaults.columns.x);
  EXPECT_EQ(shown.columns.y, defaults.columns.y);
  EXPECT_EQ(shown.columns.z, defaults.columns.z);
  EXPECT_EQ(shown.secondsDecimals, defaults.secondsDecimals);
  EXPECT_EQ(shown.xyDecimals, defaults.xyDecimals);
  EXPECT_EQ(shown.useHeight, defaults.useHeight);
  EXPECT_EQ(shown.dmsOutput, defaults.dmsOutput);
}

// The window's own layout with the system font, on the screen it opens on (the tests
// run it at 100 % and at 150 % on 1024x768 too): the window fits on it, every control inside the window,
// no two controls on top of each other (group boxes only frame them), and no
// label or check box narrower than its text.
TEST_F(WindowStart, NoControlIsClippedOrOverlapsAnother) {
  Open();
  QWidget* window = WidgetOf(0);
  std::vector<QWidget*> controls;
  for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // Group boxes and the focus ring only frame controls: clicks go through them.
    if (child->isVisible() && !child->testAttribute(Qt::WA_TransparentForMouseEvents)) {
      controls.push_back(child);
    }
  }
  ASSERT_EQ(controls.size(), 54u)
      << "the template's controls without its five group boxes and the hidden map";
  const QRect screen = window->screen()->availableGeometry();
  EXPECT_LE(window->width(), screen.width()) << "the window fits on its screen";
  EXPECT_LE(window->height(), screen.height()) << "the window fits on its screen";
  auto name = [](QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text().toStdString();
    return w->objectName().toStdString();
  };
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const QRect rect = controls[i]->geometry();
    EXPECT_TRUE(window->rect().contains(rect)) << name(controls[i]);
    if (auto* label = qobject_cast<QLabel*>(controls[i])) {
      EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), rect.width()) << name(label);
    }
    if (qobject_cast<QCheckBox*>(controls[i])) {
      EXPECT_GE(rect.width(), controls[i]->sizeHint().width()) << name(controls[i]);
    }
    // Controls whose edges meet in dialog units (the column boxes) may share one
    // pixel after rounding; anything more is an overlap.
    const QRect inner = rect.adjusted(0, 0, -1, -1);
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      EXPECT_FALSE(inner.intersects(controls[j]->geometry().adjusted(0, 0, -1, -1)))
          << name(controls[i]) << " overlaps " << name(controls[j]);
    }
  }
}

// Enter and Escape act as Tab (with Shift, as Shift+Tab): they walk every tab stop
// in template order and never press a button or close the window, not even on
// Browse, Refresh or an enabled Convert.
TEST_F(WindowStart, EnterAndEscapeWalkTheTabStopsAndNeverPressOrClose) {
  struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool forward;
  };
  const Case cases[] = {
      {"Enter", Qt::Key_Return, Qt::NoModifier, true},
      {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, true},
      {"Escape", Qt::Key_Escape, Qt::NoModifier, true},
      {"Shift+Enter", Qt::Key_Return, Qt::ShiftModifier, false},
      {"Shift+Escape", Qt::Key_Escape, Qt::ShiftModifier, false},
  };
  const std::string input = WriteFile("points.csv", "P1,100.3,5.4,1\n");
  for (const Case& c : cases) {
    Open();
    ASSERT_EQ(Browse(input), 1);  // enables Convert and lists the one record
    Type(IDC_HEADER, "3");        // would empty the list only if Refresh were pressed
    int asked = 0;
    SetFileDialogHook([&](const CFileDialog&) -> std::optional<std::string> {
      ++asked;
      return std::nullopt;
    });
    WidgetOf(IDC_FROM)->setFocus();

    const int n = static_cast<int>(kTabStops.size());
    std::vector<int> expected, visited;
    for (int i = 1; i <= n + 1; ++i) {
      expected.push_back(kTabStops[((c.forward ? i : -i) % n + n) % n]);
      QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
      visited.push_back(FocusedId());
      EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << c.name << " opened a list";
    }
    EXPECT_EQ(visited, expected) << c.name;
    EXPECT_EQ(asked, 0) << c.name << " pressed Browse";
    EXPECT_EQ(List().GetItemCount(), 1) << c.name << " pressed Refresh";
    EXPECT_EQ(Shown(IDC_RESULT), "") << c.name << " pressed Convert";
    EXPECT_FALSE(std::filesystem::exists(dir_ / "points-cas.csv")) << c.name;
    EXPECT_TRUE(WidgetOf(0)->isVisible()) << c.name << " closed the window";
    EXPECT_EQ(dialog_->GetResult(), 0) << c.name;
    SetFileDialogHook(nullptr);
  }
  // The close box does close it.
  WidgetOf(0)->close();
  EXPECT_FALSE(WidgetOf(0)->isVisible());
  EXPECT_EQ(dialog_->GetResult(), IDCANCEL);
}

// What a right click makes of itself: a mouse context-menu request to the widget
// under the pointer.
void RightClick(QWidget* widget, QPoint at) {
  QWidget* target = widget->childAt(at) ? widget->childAt(at) : widget;
  const QPoint local = target->mapFrom(widget, at);
  QContextMenuEvent event(QContextMenuEvent::Mouse, local, target->mapToGlobal(local));
  QApplication::sendEvent(target, &event);
}

// Chooses the last entry of the popup menu now open, after checking the entries.
void ChooseAboutEntry() {
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  std::vector<std::string> texts;
  for (QAction* action : menu->actions()) {
    texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
  }
  const std::vector<std::string> expected = {"&Close\tAlt+F4", "-", "&About Tanjova...\tF1"};
  ASSERT_EQ(texts, expected);
  menu->actions().back()->trigger();
  menu->close();
}

// The About entry of the system menu, reached by right click, the Menu key or
// Shift+F10, and F1 itself, open the About box; it shows the name, version, notice
// and icon, and its OK button closes it and leaves the main window as it was.
TEST_F(WindowStart, TheAboutCommandOpensTheAboutBoxWhichOkCloses) {
  struct Opener {
    const char* name;
    std::function<void(WindowTest&)> open;
  };
  const Opener openers[] = {
      {"F1 in From", [](WindowTest& t) { QTest::keyClick(t.WidgetOf(IDC_FROM), Qt::Key_F1); }},
      {"F1 in the list",
       [](WindowTest& t) { QTest::keyClick(t.WidgetOf(IDC_RECORDS), Qt::Key_F1); }},
      {"right click",
       [](WindowTest& t) {
         RightClick(t.WidgetOf(0), QPoint(4, 4));
         ChooseAboutEntry();
       }},
      {"Menu key",
       [](WindowTest& t) {
         QTest::keyClick(t.WidgetOf(IDC_HEADER), Qt::Key_Menu);
         ChooseAboutEntry();
       }},
      {"Shift+F10",
       [](WindowTest& t) {
         QTest::keyClick(t.WidgetOf(IDC_NEGERI), Qt::Key_F10, Qt::ShiftModifier);
         ChooseAboutEntry();
       }},
  };
  for (const Opener& opener : openers) {
    Open();
    int shown = 0;
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
      QWidget* about = QApplication::activeModalWidget();
      if (!about || about == WidgetOf(0)) return;
      ++shown;
      EXPECT_EQ(about->windowTitle(), QStringLiteral("About Tanjova")) << opener.name;
      std::vector<std::string> texts;
      bool icon = false;
      for (QLabel* label : about->findChildren<QLabel*>()) {
        if (!label->pixmap().isNull()) icon = true;
        if (!label->text().isEmpty()) texts.push_back(label->text().toStdString());
      }
      EXPECT_TRUE(icon) << opener.name;
      const std::vector<std::string> expected = {"Tanjova, Version 1.0", "Survey point conversion"};
      EXPECT_EQ(texts, expected) << opener.name;
      auto* ok = about->findChild<QPushButton*>();
      ASSERT_NE(ok, nullptr);
      EXPECT_EQ(ok->text(), QStringLiteral("OK"));
      EXPECT_TRUE(ok->isDefault());
      QTest::mouseClick(ok, Qt::LeftButton);
    });
    watcher.start();
    opener.open(*this);
    EXPECT_TRUE(WaitFor([&] { return shown > 0 && !QApplication::activeModalWidget(); }))
        << opener.name;
    watcher.stop();
    EXPECT_EQ(shown, 1) << opener.name;
    EXPECT_TRUE(WidgetOf(0)->isVisible()) << opener.name;
    EXPECT_EQ(dialog_->GetResult(), 0) << opener.name;
  }
}

// Each window starts from the job's defaults: one opened again shows nothing of what
// the first was left showing.
TEST_F(WindowStart, AWindowOpenedAgainStartsFromTheDefaults) {
  const std::string input = WriteFile("points.csv", "P1,100.3,5.4,1\n");
  Open();
  Browse(input);
  Choose(IDC_NEGERI, 9);
  Type(IDC_HEADER, "2");
  ClickCheckBox(IDC_USE_HEIGHT);
  ClickCheckBox(IDC_DMS);
  Click(IDC_REFRESH);

  Open();
  EXPECT_EQ(Combo(IDC_NEGERI)->currentText(), QStringLiteral("Pulau Pinang"));
  EXPECT_EQ(Shown(IDC_HEADER), "0");
  EXPECT_EQ(Shown(IDC_FILE_INPUT), "");
  EXPECT_FALSE(Check(IDC_USE_HEIGHT)->isChecked());
  EXPECT_FALSE(Check(IDC_DMS)->isChecked());
  EXPECT_EQ(List().GetItemCount(), 0);
  EXPECT_FALSE(Button(IDC_CONVERT)->isEnabled()) << "Convert waits for Browse in every window";
}

}  // namespace

namespace {

// The focus is drawn from the start: the window around the first box looks different
// with the focus on it than with the focus elsewhere.
TEST_F(WindowStart, TheFocusIsDrawnFromTheStart) {
  Open();
  QWidget* from = WidgetOf(IDC_FROM);
  ASSERT_TRUE(from->hasFocus());
  const QRect around = from->geometry().adjusted(-3, -3, 3, 3);
  const QImage shown = WidgetOf(0)->grab(around).toImage();
  WidgetOf(IDC_HEADER)->setFocus();
  const QImage hidden = WidgetOf(0)->grab(around).toImage();
  EXPECT_NE(shown, hidden);
}

}  // namespace

namespace {

using WindowFocus = WindowTest;

// Every kind of control shows that it has the focus, the empty list and the read-only
// result among them: the window around it looks different with the focus on it.
TEST_F(WindowFocus, TheFocusShowsOnEveryKindOfControl) {
  Open();
  for (int id : {IDC_RECORDS, IDC_RESULT, IDC_FROM, IDC_HEADER, IDC_OUTPUT_FILE, IDC_SHOW_MAP,
                 IDC_POINT_X, IDC_POINT_RESULT}) {
    const int elsewhere = id == IDC_FROM ? IDC_POINT_Z : IDC_FROM;
    const QRect around = WidgetOf(id)->geometry().adjusted(-3, -3, 3, 3);
    WidgetOf(id)->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(FocusedId(), id);
    const QImage shown = WidgetOf(0)->grab(around).toImage();
    WidgetOf(elsewhere)->setFocus();
    QApplication::processEvents();
    const QImage hidden = WidgetOf(0)->grab(around).toImage();
    EXPECT_NE(shown, hidden) << id;
  }
}

// After a Convert pressed from the keyboard or clicked, the focus is on Convert again,
// ready for the next.
TEST_F(WindowFocus, AfterConvertTheFocusReturnsToConvert) {
  Open();
  Browse(WriteFile("points.csv", "P1,100.3,5.4,1\nP2,100.4,5.5,2\n"));
  for (bool keyboard : {true, false}) {
    WidgetOf(IDC_HEADER)->setFocus();
    if (keyboard) {
      Button(IDC_CONVERT)->setFocus();
      QTest::keyClick(Button(IDC_CONVERT), Qt::Key_Space);
      ASSERT_TRUE(WaitFor([&] { return !dialog_->IsConverting(); }));
    } else {
      Convert();
    }
    EXPECT_EQ(ResultWithoutTime(), Converted(2, dir_ / "points-cas.csv")) << keyboard;
    EXPECT_EQ(FocusedId(), IDC_CONVERT) << (keyboard ? "keyboard" : "mouse");
  }
}

}  // namespace

namespace {

// A larger window gives the room to the list: its buttons stay at its right, the result
// beneath it, and the point's controls inside their frame beneath the result.
TEST_F(WindowStart, ALargerWindowKeepsTheListsButtonsTheResultAndThePointInPlace) {
  Open();
  WidgetOf(0)->resize(WidgetOf(0)->size() + QSize(200, 150));
  QApplication::processEvents();
  const QRect list = WidgetOf(IDC_RECORDS)->geometry();
  for (int id : {IDC_NEXT_SUSPECT, IDC_EXPLAIN}) {
    EXPECT_GT(WidgetOf(id)->x(), list.right()) << id;
    EXPECT_LT(WidgetOf(id)->x() - list.right(), 20) << id;
  }
  const QRect result = WidgetOf(IDC_RESULT)->geometry();
  EXPECT_GT(result.top(), list.bottom());
  const QRect box = WidgetOf(IDC_POINT_BOX)->geometry();
  EXPECT_GT(box.top(), result.bottom());
  for (int id : {IDC_POINT_X, IDC_POINT_Y, IDC_POINT_Z, IDC_POINT_TO, IDC_POINT_RESULT,
                 IDC_COPY_POINT}) {
    EXPECT_TRUE(box.contains(WidgetOf(id)->geometry())) << id;
  }
}

}  // namespace
