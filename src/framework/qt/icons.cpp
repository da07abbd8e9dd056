/*
 * Looks up icons by resource ID in a fixed table and renders each through its entry's paint
 * function onto a transparent square pixmap. A QIcon collects one such pixmap for each standard
 * size.
 */
#include "framework/qt/icons.h"

#include <iterator>

namespace framework_detail {

namespace {

constexpr IconResource kIconResources[] = {
    {128, &PaintSurveyIcon},
};

}  // namespace

HICON FindIconResource(unsigned id) {
  for (const IconResource& icon : kIconResources) {
    if (icon.id == id) return &icon;
  }
  return nullptr;
}

// Paints size times the ratio, rounded, in device pixels: 32 at a ratio of 1.5 gives 48. Tagging
// the pixmap with that ratio keeps its logical size at 32.
QPixmap IconPixmap(HICON icon, int size, qreal devicePixelRatio) {
  const int pixels = qRound(size * devicePixelRatio);
  QPixmap pixmap(pixels, pixels);
  pixmap.fill(Qt::transparent);
  if (icon) {
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    icon->paint(painter, pixels);
  }
  pixmap.setDevicePixelRatio(devicePixelRatio);
  return pixmap;
}

QIcon IconOf(HICON icon) {
  QIcon result;
  if (!icon) return result;
  for (int size : {16, 20, 24, 32, 40, 48, 64, 128, 256}) result.addPixmap(IconPixmap(icon, size));
  return result;
}

}  // namespace framework_detail
