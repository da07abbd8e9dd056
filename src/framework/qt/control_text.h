#pragma once
// Reading and writing the text of any of the layer's widgets, the way each kind of
// control keeps it.

#include <QString>

class QWidget;

namespace framework_detail {

// Static text treats '&' as a mnemonic mark ("&&" is one '&') unless the label was
// created with SS_NOPREFIX.
QString WithoutMnemonics(const QString& text);

void SetControlText(QWidget* widget, const QString& text);
QString ControlText(const QWidget* widget);

// Property on a label created with SS_NOPREFIX.
inline constexpr char kNoPrefixProperty[] = "framework_noPrefix";

}  // namespace framework_detail
