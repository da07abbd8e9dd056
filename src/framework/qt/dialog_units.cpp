/*
 * Converts dialog-template units to pixels from the measured metrics of the dialog font. Rounding
 * uses MulDiv. A template font name that stands for the shell dialog font is replaced by the
 * system's general font.
 */
#include "framework/qt/dialog_units.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QString>
#include <cstdint>
#include <cstdlib>

namespace framework_detail {

int MulDiv(int number, int numerator, int denominator) {
  // A zero denominator gives -1 instead of dividing.
  if (denominator == 0) return -1;
  const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
  const std::int64_t half = std::llabs(denominator) / 2;
  const bool negative = (product < 0) != (denominator < 0);
  // The product is 64-bit, so large inputs do not overflow. Example: MulDiv(7, 3, 4) is (21 + 2) /
  // 4 = 5, and MulDiv(-7, 3, 4) is -5.
  const std::int64_t magnitude = (std::llabs(product) + half) / std::llabs(denominator);
  return static_cast<int>(negative ? -magnitude : magnitude);
}

DialogBaseUnits MeasureBaseUnits(const QFont& font) {
  static const QString kAlphabet =
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  const QFontMetrics metrics(font);
  // Width of 52 letters / 26 is twice the average width; (+1)/2 rounds it.
  const int width = (metrics.horizontalAdvance(kAlphabet) / 26 + 1) / 2;
  return {width, metrics.height()};
}

QRect MapDialogRect(const DialogBaseUnits& units, int x, int y, int cx, int cy) {
  return QRect(MulDiv(x, units.cx, 4), MulDiv(y, units.cy, 8), MulDiv(cx, units.cx, 4),
               MulDiv(cy, units.cy, 8));
}

QFont DialogFont(const char* name, int pointSize) {
  const QString family = QString::fromLatin1(name ? name : "");
  QFont font;
  if (family.isEmpty() || family.startsWith(QLatin1String("MS Shell Dlg"), Qt::CaseInsensitive) ||
      family.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0) {
    font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  } else {
    font = QFont(family);
  }
  // A size of 0 or less keeps the chosen font's own point size.
  if (pointSize > 0) font.setPointSize(pointSize);
  return font;
}

}  // namespace framework_detail
