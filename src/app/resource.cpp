/*
 * Looks up a string resource's text by linear search of a fixed ID-to-text table; an ID not in the
 * table gives an empty string.
 */
#include "app/resource.h"

#include <string_view>

namespace tanjova {

namespace {

struct StringResource {
  unsigned id;
  std::string_view text;
};

// The About menu item is added to the system menu only when this lookup returns text, so removing
// this entry drops that item.
constexpr StringResource kStringTable[] = {
    {IDS_ABOUTBOX, "&About Tanjova..."},
};

}  // namespace

std::string LoadResourceString(unsigned id) {
  for (const StringResource& entry : kStringTable) {
    if (entry.id == id) return std::string(entry.text);
  }
  return {};
}

}  // namespace tanjova
