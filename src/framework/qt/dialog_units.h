#pragma once
// Dialog units: a horizontal unit is a quarter of the dialog font's average character
// width, a vertical unit an eighth of its height. The average width is measured as
// the desktop dialog manager measures it, over the 52 Latin letters, so that a
// template laid out for one font keeps its proportions with another.

#include <QFont>
#include <QRect>

namespace framework_detail {

struct DialogBaseUnits {
  int cx = 0;  // average character width, pixels
  int cy = 0;  // character height, pixels
};

// number * numerator / denominator, rounded half away from zero.
int MulDiv(int number, int numerator, int denominator);

DialogBaseUnits MeasureBaseUnits(const QFont& font);
QRect MapDialogRect(const DialogBaseUnits& units, int x, int y, int cx, int cy);

// The dialog font of a template: "MS Shell Dlg" (and its relatives) stand for the
// system's default sans-serif font; the point size is kept.
QFont DialogFont(const char* name, int pointSize);

}  // namespace framework_detail
