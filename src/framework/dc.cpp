/*
 * Implements CDC's drawing on its QPainter m_painter, turning COLORREF colours, RECTs and POINT
 * spans into Qt types. Each drawing call saves the painter's state before setting pen, brush or
 * hints and restores it afterwards, so settings never carry over between calls. Texts are
 * converted from Latin-1 for drawing and measuring.
 */
#include "framework/dc.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <vector>

#include "framework/qt/text.h"

namespace {

// COLORREF keeps red in the low byte, then green, then blue: 0x00FF8000 gives red 0x00, green
// 0x80, blue 0xFF. Opacity is clamped to 0..kOpaque and becomes the alpha.
QColor ColorOf(COLORREF color, int opacity = kOpaque) {
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF), std::clamp(opacity, 0, kOpaque));
}

QPolygon PolygonOf(std::span<const POINT> points) {
  QPolygon polygon(static_cast<qsizetype>(points.size()));
  for (std::size_t i = 0; i < points.size(); ++i) {
    polygon.setPoint(static_cast<int>(i), points[i].x, points[i].y);
  }
  return polygon;
}

}  // namespace

void CDC::FillSolidRect(const RECT& rect, COLORREF color, int opacity) {
  // RECT's right and bottom are exclusive, while a QRect built from two corners includes both,
  // hence the -1: (0,0) to (10,5) fills 10 by 5 pixels.
  m_painter.fillRect(QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)),
                     ColorOf(color, opacity));
}

void CDC::Polygon(std::span<const POINT> points, COLORREF pen, COLORREF fill, int penWidth) {
  m_painter.save();
  m_painter.setRenderHint(QPainter::Antialiasing);
  m_painter.setPen(QPen(ColorOf(pen), penWidth));
  m_painter.setBrush(ColorOf(fill));
  m_painter.drawPolygon(PolygonOf(points));
  m_painter.restore();
}

void CDC::FramePolygon(std::span<const POINT> points, COLORREF pen, int penWidth) {
  m_painter.save();
  m_painter.setRenderHint(QPainter::Antialiasing);
  m_painter.setPen(QPen(ColorOf(pen), penWidth));
  m_painter.setBrush(Qt::NoBrush);
  m_painter.drawPolygon(PolygonOf(points));
  m_painter.restore();
}

void CDC::Line(POINT from, POINT to, COLORREF pen, int penWidth, int opacity) {
  m_painter.save();
  m_painter.setPen(QPen(ColorOf(pen, opacity), penWidth));
  m_painter.drawLine(from.x, from.y, to.x, to.y);
  m_painter.restore();
}

void CDC::Circle(POINT centre, int radius, COLORREF pen, int penWidth) {
  m_painter.save();
  m_painter.setRenderHint(QPainter::Antialiasing);
  m_painter.setPen(QPen(ColorOf(pen), penWidth));
  m_painter.setBrush(Qt::NoBrush);
  m_painter.drawEllipse(QPoint(centre.x, centre.y), radius, radius);
  m_painter.restore();
}

void CDC::FrameRect(const RECT& rect, COLORREF pen, int penWidth) {
  m_painter.save();
  m_painter.setPen(QPen(ColorOf(pen), penWidth));
  m_painter.setBrush(Qt::NoBrush);
  m_painter.drawRect(QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)));
  m_painter.restore();
}

void CDC::Dots(std::span<const POINT> points, COLORREF color, int size, int opacity) {
  std::vector<QRect> squares;
  squares.reserve(points.size());
  // Squares are placed by integer half. For a point at x, size 5 covers x-2 to x+2, and size 4
  // covers x-2 to x+1.
  const int half = size / 2;
  for (const POINT& point : points)
    squares.emplace_back(point.x - half, point.y - half, size, size);
  m_painter.save();
  m_painter.setPen(Qt::NoPen);
  m_painter.setBrush(ColorOf(color, opacity));
  m_painter.drawRects(squares.data(), static_cast<int>(squares.size()));
  m_painter.restore();
}

void CDC::TextOut(int x, int y, const std::string& text, COLORREF color) {
  m_painter.save();
  m_painter.setPen(ColorOf(color));
  // drawText places the baseline at the given point, so the ascent is added to make y the top edge
  // of the text.
  m_painter.drawText(QPoint(x, y + m_painter.fontMetrics().ascent()),
                     framework_detail::FromLatin1(text));
  m_painter.restore();
}

SIZE CDC::GetTextExtent(const std::string& text) const {
  const QFontMetrics metrics = m_painter.fontMetrics();
  // The width is the converted text's advance; the height is the font's line height, the same for
  // any text.
  return {metrics.horizontalAdvance(framework_detail::FromLatin1(text)), metrics.height()};
}
