#include "formats/markup_escapes.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "text/utf8_text.h"

namespace tanjova {

namespace {

// What each byte becomes; empty where it stays as it is.
class ByteEscapes {
 public:
  constexpr void Set(unsigned char byte, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) text_[byte][i] = text[i];
    length_[byte] = static_cast<std::uint8_t>(text.size());
  }
  constexpr std::string_view operator[](unsigned char byte) const {
    return {text_[byte].data(), length_[byte]};
  }

 private:
  std::array<std::array<char, 8>, 256> text_{};
  std::array<std::uint8_t, 256> length_{};
};

// The C0 controls XML 1.0 allows: tab, LF and CR.
constexpr bool XmlAllows(unsigned char byte) {
  return byte >= 0x20 || byte == '\t' || byte == '\n' || byte == '\r';
}

constexpr ByteEscapes MakeXmlCommentEscapes() {
  ByteEscapes escapes;
  for (int byte = 0; byte < 0x20; ++byte) {
    if (!XmlAllows(static_cast<unsigned char>(byte))) {
      escapes.Set(static_cast<unsigned char>(byte), kReplacementCharacter);
    }
  }
  return escapes;
}

constexpr ByteEscapes MakeXmlTextEscapes() {
  ByteEscapes escapes = MakeXmlCommentEscapes();
  escapes.Set('&', "&amp;");
  escapes.Set('<', "&lt;");
  escapes.Set('>', "&gt;");
  escapes.Set('"', "&quot;");
  escapes.Set('\'', "&apos;");
  escapes.Set('\r', "&#13;");
  return escapes;
}

constexpr ByteEscapes MakeJsonEscapes() {
  ByteEscapes escapes;
  constexpr char kHex[] = "0123456789ABCDEF";
  for (int byte = 0; byte < 0x20; ++byte) {
    const char text[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]};
    escapes.Set(static_cast<unsigned char>(byte), std::string_view(text, sizeof text));
  }
  escapes.Set('"', "\\\"");
  escapes.Set('\\', "\\\\");
  return escapes;
}

constexpr ByteEscapes kXmlTextEscapes = MakeXmlTextEscapes();
constexpr ByteEscapes kXmlCommentEscapes = MakeXmlCommentEscapes();
constexpr ByteEscapes kJsonEscapes = MakeJsonEscapes();

// The bytes that are ASCII and kept as they are by `escapes`.
constexpr PlainBytes MakePlainBytes(const ByteEscapes& escapes) {
  PlainBytes plain{};
  for (int byte = 0; byte < 0x80; ++byte) {
    plain[static_cast<std::size_t>(byte)] = escapes[static_cast<unsigned char>(byte)].empty();
  }
  return plain;
}

bool IsPlain(std::string_view text, const PlainBytes& plain) {
  for (const char c : text) {
    if (!plain[static_cast<unsigned char>(c)]) return false;
  }
  return true;
}

// The noncharacters U+FFFE and U+FFFF, which XML does not allow, become U+FFFD: the
// same length, so in place.
void ReplaceXmlNoncharacters(std::string& out, std::size_t from) {
  for (std::size_t at = out.find('\xEF', from); at != out.npos; at = out.find('\xEF', at + 1)) {
    if (at + 2 < out.size() && out[at + 1] == '\xBF' &&
        (out[at + 2] == '\xBE' || out[at + 2] == '\xBF')) {
      out[at + 2] = '\xBD';
    }
  }
}

// Replaces each byte of `out` from `from` by what `escape(byte, next)` gives for it
// (`next` is the byte after it, -1 at the end; an empty text keeps the byte). Finds
// the length first, then writes from the end backwards, so nothing is copied twice.
template <typename Escape>
void EscapeInPlace(std::string& out, std::size_t from, Escape escape) {
  const auto byteAt = [&out](std::size_t at) { return static_cast<unsigned char>(out[at]); };
  std::size_t added = 0;
  for (std::size_t at = from; at < out.size(); ++at) {
    const int next = at + 1 < out.size() ? byteAt(at + 1) : -1;
    const std::size_t length = escape(byteAt(at), next).size();
    if (length > 1) added += length - 1;
  }
  if (added == 0) return;
  std::size_t read = out.size();
  out.resize(out.size() + added);
  std::size_t write = out.size();
  int next = -1;
  while (read > from) {
    const unsigned char byte = byteAt(--read);
    const std::string_view text = escape(byte, next);
    if (text.empty()) {
      out[--write] = static_cast<char>(byte);
    } else {
      write -= text.size();
      std::memcpy(out.data() + write, text.data(), text.size());
    }
    next = byte;
  }
}

}  // namespace

constinit const PlainBytes kPlainXmlBytes = MakePlainBytes(kXmlTextEscapes);
constinit const PlainBytes kPlainJsonBytes = MakePlainBytes(kJsonEscapes);

void EscapeXmlText(std::string& out, std::size_t from) {
  ReplaceXmlNoncharacters(out, from);
  EscapeInPlace(out, from, [](unsigned char byte, int) { return kXmlTextEscapes[byte]; });
}

void MakeXmlCommentSafe(std::string& out, std::size_t from) {
  ReplaceXmlNoncharacters(out, from);
  EscapeInPlace(out, from, [](unsigned char byte, int next) {
    if (byte == '-' && (next == '-' || next == -1)) return std::string_view("- ");
    return kXmlCommentEscapes[byte];
  });
}

bool IsPlainXmlText(std::string_view text) { return IsPlain(text, kPlainXmlBytes); }

bool IsPlainJsonText(std::string_view text) { return IsPlain(text, kPlainJsonBytes); }

void EscapeJsonString(std::string& out, std::size_t from) {
  EscapeInPlace(out, from, [](unsigned char byte, int) { return kJsonEscapes[byte]; });
}

}  // namespace tanjova
