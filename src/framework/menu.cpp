/*
 * Keeps the menu's entries in a vector that only grows by appending, and answers lookups by
 * position or by command ID.
 */
#include "framework/menu.h"

bool CMenu::AppendMenu(unsigned flags, unsigned id, const std::string& text) {
  // A separator ignores the given ID and text and is stored with ID 0.
  if (flags & MF_SEPARATOR) {
    m_items.push_back({MF_SEPARATOR, 0, {}});
    return true;
  }
  if (text.empty()) return false;
  m_items.push_back({MF_STRING, id, text});
  return true;
}

unsigned CMenu::GetMenuItemID(int position) const {
  if (position < 0 || position >= GetMenuItemCount()) return static_cast<unsigned>(-1);
  return m_items[static_cast<std::size_t>(position)].id;
}

std::string CMenu::GetMenuString(int position) const {
  if (position < 0 || position >= GetMenuItemCount()) return {};
  return m_items[static_cast<std::size_t>(position)].text;
}

// Separators are skipped, so ID 0 never matches one.
bool CMenu::HasCommand(unsigned id) const {
  for (const Item& item : m_items) {
    if (!(item.flags & MF_SEPARATOR) && item.id == id) return true;
  }
  return false;
}
