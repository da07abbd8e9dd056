#pragma once
// CDC: what an owner-drawn control is painted with (CDialogEx::OnDrawItem).
// Coordinates are pixels of the control, x to the right and y down; colours are
// COLORREF. Valid only during the call that hands it out.

#include <span>
#include <string>

#include "framework/win_types.h"

class QPainter;

class CDC {
 public:
  explicit CDC(QPainter& painter, int width, int height)
      : m_painter(painter), m_width(width), m_height(height) {}

  RECT GetClipBox() const { return {0, 0, m_width, m_height}; }

  void FillSolidRect(const RECT& rect, COLORREF color);
  // A closed polygon filled with `fill` and outlined with `pen`, `penWidth` pixels.
  void Polygon(std::span<const POINT> points, COLORREF pen, COLORREF fill, int penWidth = 1);
  // The outline of a rectangle.
  void FrameRect(const RECT& rect, COLORREF pen, int penWidth = 1);
  // One square dot of `size` pixels centred on each point, drawn in one go.
  void Dots(std::span<const POINT> points, COLORREF color, int size);
  // Latin-1 text with its top left corner at (x, y).
  void TextOut(int x, int y, const std::string& text, COLORREF color);

 private:
  QPainter& m_painter;
  int m_width, m_height;
};
