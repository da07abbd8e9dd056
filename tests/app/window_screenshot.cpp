// Opens the main window with the bundled Pulau Pinang example chosen, previewed and
// converted, with the map shown, saves a picture of it (or, with --screen, of the whole screen, to
// show that the window fits on it) as PNG and ends. Used by scripts/screenshot.
//   window_screenshot EXAMPLE.csv OUTPUT.png [--screen]

#include <QApplication>
#include <QImage>
#include <QLineEdit>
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

  auto dialog = std::make_unique<CTanjovaDlg>();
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
