// Opens the main window with the bundled Pulau Pinang example chosen, previewed and
// converted, with the map shown, zoomed a notch onto the points, the pointer over it and
// one point chosen, saves a picture of it (or, with --screen, of the whole screen, to
// show that the window fits on it) as PNG and ends. Used by scripts/screenshot.
//   window_screenshot EXAMPLE.csv OUTPUT.png [--screen]

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/resource.h"
#include "app/tanjova_app.h"
#include "app/tanjova_dlg.h"

using namespace tanjova;

namespace {

void Click(CDialogEx& dialog, int id) {
  qobject_cast<QPushButton*>(dialog.GetDlgItem(id)->GetQtWidget())->click();
}

// The window, with the map's view and points within reach.
class ShownWindow : public CTanjovaDlg {
 public:
  // Where record `record` lies on the map.
  QPoint PixelOf(std::size_t record) {
    QWidget* map = m_map.GetQtWidget();
    const MapPoint point = MapPointsShown().at(record);
    const POINT pixel = m_mapPane.ProjectionFor(map->width(), map->height())
                            .ToPixel(point.lonDeg, point.latDeg);
    return {pixel.x, pixel.y};
  }
  // The wheel turned two notches away from the user in the middle of the map (the
  // middle of the points), then a click on record `record` and the pointer left at `rest`.
  void WorkOnTheMap(std::size_t record, QPoint rest) {
    QWidget* map = m_map.GetQtWidget();
    const QPointF middle(map->width() / 2, map->height() / 2);
    QWheelEvent wheel(middle, map->mapToGlobal(middle), QPoint(), QPoint(0, 2 * WHEEL_DELTA),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(map, &wheel);
    const QPointF point = PixelOf(record);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent click(type, point, map->mapToGlobal(point), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                        Qt::NoModifier);
      QApplication::sendEvent(map, &click);
    }
    QMouseEvent move(QEvent::MouseMove, QPointF(rest), map->mapToGlobal(QPointF(rest)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(map, &move);
  }
};

}  // namespace

int main(int argc, char** argv) {
  const bool wholeScreen = argc == 4 && std::string(argv[3]) == "--screen";
  if (argc != 3 && !wholeScreen) {
    std::fprintf(stderr, "usage: window_screenshot EXAMPLE.csv OUTPUT.png [--screen]\n");
    return 2;
  }
  QApplication application(argc, argv);
  // The window as it first starts: a profile of its own, empty.
  const QTemporaryDir profile;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, profile.path());
  CTanjovaApp app;  // the program's icon
  const std::string example = argv[1];
  const QString picture = QString::fromLocal8Bit(argv[2]);

  auto dialog = std::make_unique<ShownWindow>();
  dialog->Create();
  dialog->GetQtWidget()->activateWindow();  // as a window manager does: the focus shows
  SetFileDialogHook([&](const CFileDialog&) -> std::optional<std::string> { return example; });
  Click(*dialog, IDC_BROWSE);
  SetFileDialogHook(nullptr);
  // The example starts with a line of column names.
  qobject_cast<QLineEdit*>(dialog->GetDlgItem(IDC_HEADER)->GetQtWidget())->setText("1");
  Click(*dialog, IDC_CONVERT);
  // One point typed in the point box, as a surveyor types it.
  for (auto [id, text] : {std::pair{IDC_POINT_X, "100 19 30"}, std::pair{IDC_POINT_Y, "5 25 12.5"}}) {
    auto* edit = qobject_cast<QLineEdit*>(dialog->GetDlgItem(id)->GetQtWidget());
    edit->setText(QString::fromLatin1(text));
    Q_EMIT edit->textEdited(edit->text());
  }
  qobject_cast<QAbstractButton*>(dialog->GetDlgItem(IDC_SHOW_MAP)->GetQtWidget())->click();

  bool saved = false;
  QTimer::singleShot(500, [&] {
    while (dialog->IsConverting()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
    // Zoomed on the points; the third (Kek Lok Si) chosen, the pointer beside the first.
    dialog->WorkOnTheMap(2, dialog->PixelOf(0) + QPoint(15, -6));
    QApplication::processEvents();
    QWidget* window = dialog->GetQtWidget();
    const QPixmap pixmap = wholeScreen ? window->screen()->grabWindow(0) : window->grab();
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB888);
    saved = image.save(picture, "PNG", 0);  // quality 0: the strongest compression
    QApplication::quit();
  });
  QApplication::exec();
  if (!saved) {
    std::fprintf(stderr, "window_screenshot: cannot save %s\n", argv[2]);
    return 1;
  }
  return 0;
}
