// The program's icon: a surveyor's theodolite on its tripod, standing on a map grid.
// Drawn on a 64 x 64 design grid and scaled; below 24 pixels the grid thins out and
// the instrument is drawn bolder so that it still reads at 16 pixels.

#include <QLinearGradient>
#include <QPainterPath>

#include "framework/qt/icons.h"

namespace framework_detail {

void PaintSurveyIcon(QPainter& painter, int size) {
  constexpr double kDesignSize = 64.0;
  const bool small = size < 24;
  painter.save();
  painter.scale(size / kDesignSize, size / kDesignSize);

  // The map sheet.
  QLinearGradient sheet(0, 0, 0, kDesignSize);
  sheet.setColorAt(0.0, QColor(0x3b, 0x8e, 0xa5));
  sheet.setColorAt(1.0, QColor(0x17, 0x4a, 0x5e));
  painter.setPen(QPen(QColor(0x0d, 0x30, 0x3e), small ? 3.0 : 1.5));
  painter.setBrush(sheet);
  painter.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);

  // Grid lines.
  painter.setPen(QPen(QColor(255, 255, 255, small ? 70 : 80), small ? 2.5 : 1.2));
  const double lines[] = {17, 32, 47};
  for (double at : lines) {
    if (small && at == 32) continue;
    painter.drawLine(QPointF(at, 4), QPointF(at, 60));
    painter.drawLine(QPointF(4, at), QPointF(60, at));
  }

  // Tripod legs.
  const QColor wood(0xf1, 0xdf, 0xb0);
  painter.setPen(QPen(wood.darker(125), small ? 5.5 : 3.5, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(32, 36), QPointF(33, 59));
  painter.setPen(QPen(wood, small ? 6.0 : 4.0, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(30, 35), QPointF(12, 58));
  painter.drawLine(QPointF(34, 35), QPointF(52, 58));

  // Levelling base and horizontal circle.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x2b, 0x2b, 0x2b));
  painter.drawRoundedRect(QRectF(22, 31, 20, 6), 2, 2);
  painter.setBrush(QColor(0xd9, 0xd9, 0xd9));
  painter.drawEllipse(QRectF(21, 27, 22, 7));

  // The instrument's standards.
  painter.setPen(QPen(QColor(0x7a, 0x4e, 0x00), small ? 2.0 : 1.2));
  painter.setBrush(QColor(0xf4, 0xb7, 0x2c));
  QPainterPath standards;
  standards.moveTo(24, 29);
  standards.lineTo(24, 14);
  standards.lineTo(29, 14);
  standards.lineTo(29, 22);
  standards.lineTo(35, 22);
  standards.lineTo(35, 14);
  standards.lineTo(40, 14);
  standards.lineTo(40, 29);
  standards.closeSubpath();
  painter.drawPath(standards);

  // The telescope, tilted up towards a distant target.
  painter.save();
  painter.translate(32, 17);
  painter.rotate(-14);
  painter.setPen(QPen(QColor(0x10, 0x10, 0x10), small ? 1.5 : 1.0));
  painter.setBrush(QColor(0x3a, 0x3a, 0x3a));
  painter.drawRoundedRect(QRectF(-15, -4, 30, 8), 2.5, 2.5);
  painter.setBrush(QColor(0x9e, 0xe3, 0xff));
  painter.drawRoundedRect(QRectF(13, -4.5, 4, 9), 1.5, 1.5);
  painter.restore();

  // The trunnion axis.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xc0, 0x2f, 0x2f));
  painter.drawEllipse(QPointF(32, 17), small ? 3.5 : 2.5, small ? 3.5 : 2.5);

  painter.restore();
}

}  // namespace framework_detail
