#pragma once
// Valid UTF-8 text made safe, in place, for an XML document or a JSON string. Each
// works on the end of `out` from `from`, which holds valid UTF-8 (see AppendAsUtf8),
// and grows it where a character needs more bytes; none allocates while `out` has
// room.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tanjova {

// Text for XML 1.0 element content or attribute values: & < > " ' as entities, CR as
// "&#13;" (so that a parser keeps it), and the characters XML 1.0 does not allow
// (the C0 controls but tab and LF, U+FFFE and U+FFFF) as U+FFFD.
void EscapeXmlText(std::string& out, std::size_t from);

// Text for the inside of an XML comment, which holds no entities: "--" becomes "- -"
// and a "-" at the end "- ", so that the comment neither holds "--" nor ends in "-";
// the characters XML does not allow become U+FFFD as above.
void MakeXmlCommentSafe(std::string& out, std::size_t from);

// Text for the inside of a JSON string: '"' and '\' after a backslash, the C0 controls
// as \u00XX.
void EscapeJsonString(std::string& out, std::size_t from);

// Whether every byte of `text` is ASCII that EscapeXmlText, or EscapeJsonString, keeps
// as it is. Such a text is the same as UTF-8 whatever the input's encoding, and holds
// no double quote (so no quoted field): a field made of it is appended as it stands,
// which spares the usual short identifiers and heights the conversion and the escaping.
bool IsPlainXmlText(std::string_view text);
bool IsPlainJsonText(std::string_view text);

// For each byte, whether it is ASCII that EscapeXmlText (EscapeJsonString) keeps.
using PlainBytes = std::array<bool, 256>;
extern const PlainBytes kPlainXmlBytes;
extern const PlainBytes kPlainJsonBytes;

// Copies `text` to `at` when every byte of it is `plain`, checking each byte as it
// goes, and returns the end; nullptr when one is not (having written part of it).
// Inline: the map formats call it for every short field of a record.
inline char* CopyPlainText(char* at, std::string_view text, const PlainBytes& plain) {
  for (const char c : text) {
    if (!plain[static_cast<unsigned char>(c)]) return nullptr;
    *at++ = c;
  }
  return at;
}
inline char* CopyPlainXmlText(char* at, std::string_view text) {
  return CopyPlainText(at, text, kPlainXmlBytes);
}
inline char* CopyPlainJsonText(char* at, std::string_view text) {
  return CopyPlainText(at, text, kPlainJsonBytes);
}

}  // namespace tanjova
