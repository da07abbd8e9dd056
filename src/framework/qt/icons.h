#pragma once
// Icon resources: each is drawn in code at whatever size is asked for, so it stays
// crisp from 16 pixels up and needs no image files or plug-ins.

#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include "framework/win_types.h"

struct IconResource {
  unsigned id;
  void (*paint)(QPainter& painter, int size);  // draws into a size x size square
};

namespace framework_detail {

HICON FindIconResource(unsigned id);
QPixmap IconPixmap(HICON icon, int size, qreal devicePixelRatio = 1.0);
QIcon IconOf(HICON icon);

// The program's own icon (resource 128): a theodolite on its tripod over a map grid.
void PaintSurveyIcon(QPainter& painter, int size);

// The system's icon size (a dialog's icon control shows its icon at this size).
inline constexpr int kSystemIconSize = 32;

}  // namespace framework_detail
