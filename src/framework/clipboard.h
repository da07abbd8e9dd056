#pragma once
// The desktop's clipboard.

#include <string>

// Puts Latin-1 text on the clipboard (and the X selection where there is one).
void SetClipboardText(const std::string& text);
// The clipboard's text as Latin-1; empty when it holds none.
std::string GetClipboardText();
