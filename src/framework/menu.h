#pragma once
// CMenu: the dialog's system menu. Linux window managers offer no way to add entries
// to their own window menu, so the dialog shows this menu itself: as its context menu
// (right click, the Menu key, Shift+F10, Alt+Space). Choosing an entry sends its
// command ID to the dialog's OnSysCommand; F1 chooses the IDM_ABOUTBOX entry when
// the menu has one. The menu starts with one entry, "Close" (SC_CLOSE).

#include <string>
#include <vector>

#include "framework/win_types.h"

class CMenu {
 public:
  // MF_SEPARATOR, or MF_STRING with a command ID and a Latin-1 text ('&' marks the
  // mnemonic). Returns false for a string entry without text.
  bool AppendMenu(unsigned flags, unsigned id = 0, const std::string& text = {});

  int GetMenuItemCount() const { return static_cast<int>(m_items.size()); }
  // 0 for a separator, -1 (as unsigned) for a position outside the menu.
  unsigned GetMenuItemID(int position) const;
  std::string GetMenuString(int position) const;
  bool HasCommand(unsigned id) const;

  struct Item {
    unsigned flags;
    unsigned id;
    std::string text;
  };
  const std::vector<Item>& Items() const { return m_items; }

 private:
  std::vector<Item> m_items{{MF_STRING, SC_CLOSE, "&Close"}};
};
