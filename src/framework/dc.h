#pragma once
// CDC: what an owner-drawn control is painted with (CDialogEx::OnDrawItem).
// Coordinates are pixels of the control, x to the right and y down; colours are
// COLORREF. Valid only during the call that hands it out.

#include <span>
#include <string>

#include "framework/win_types.h"

struct SIZE {
  int cx, cy;
};

// What the mouse did over an owner-drawn control (CDialogEx::OnItemMouse): `message` is
// WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_MOUSEWHEEL or
// WM_MOUSELEAVE; `point` in the control's pixels; `keys` holds MK_LBUTTON while the left
// button is down; `wheelDelta` is the wheel's turn, WHEEL_DELTA a notch away from the user.
struct MouseMessage {
  unsigned message = 0;
  POINT point{0, 0};
  unsigned keys = 0;
  int wheelDelta = 0;
};

// Opacity of what is drawn, from 0 (nothing shows) to 255 (covers what lies beneath).
inline constexpr int kOpaque = 255;

class QPainter;

class CDC {
 public:
  explicit CDC(QPainter& painter, int width, int height)
      : m_painter(painter), m_width(width), m_height(height) {}

  RECT GetClipBox() const { return {0, 0, m_width, m_height}; }

  void FillSolidRect(const RECT& rect, COLORREF color, int opacity = kOpaque);
  // A closed polygon filled with `fill` and outlined with `pen`, `penWidth` pixels.
  void Polygon(std::span<const POINT> points, COLORREF pen, COLORREF fill, int penWidth = 1);
  // The outline of a closed polygon, nothing filled.
  void FramePolygon(std::span<const POINT> points, COLORREF pen, int penWidth = 1);
  // The outline of a rectangle.
  void FrameRect(const RECT& rect, COLORREF pen, int penWidth = 1);
  // A straight line from `from` to `to`, both ends drawn.
  void Line(POINT from, POINT to, COLORREF pen, int penWidth = 1, int opacity = kOpaque);
  // One square dot of `size` pixels centred on each point, drawn in one go.
  void Dots(std::span<const POINT> points, COLORREF color, int size, int opacity = kOpaque);
  // A circle of `radius` pixels about `centre`, outlined.
  void Circle(POINT centre, int radius, COLORREF pen, int penWidth = 1);
  // Latin-1 text with its top left corner at (x, y).
  void TextOut(int x, int y, const std::string& text, COLORREF color);
  // The width and height `text` takes when TextOut draws it.
  SIZE GetTextExtent(const std::string& text) const;

 private:
  QPainter& m_painter;
  int m_width, m_height;
};
