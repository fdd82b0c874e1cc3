// The texts of the editor page calls as the editor control writes and reads them.
#pragma once

#include <glib.h>

#include <string>
#include <string_view>

namespace testing_support {

inline std::string Base64(std::string_view text) {
  g_autofree char* encoded =
      g_base64_encode(reinterpret_cast<const guchar*>(text.data()), text.size());
  return encoded;
}

// Base64 of the UTF-8 text with every byte but ASCII letters, digits and the space as %XX.
inline std::string EncodeForPage(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  for (unsigned char c : text) {
    if (g_ascii_isalnum(c) || c == ' ') {
      escaped += static_cast<char>(c);
    } else {
      escaped += '%';
      escaped += kHex[c >> 4];
      escaped += kHex[c & 15];
    }
  }
  return Base64(escaped);
}

// The five XML entities back to their characters, as the control reads a saved text.
inline std::string XmlDecode(std::string_view text) {
  static constexpr std::pair<std::string_view, char> kEntities[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  std::string out;
  for (size_t i = 0; i < text.size();) {
    bool replaced = false;
    for (const auto& [entity, c] : kEntities) {
      if (text.substr(i, entity.size()) == entity) {
        out += c;
        i += entity.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += text[i++];
  }
  return out;
}

}  // namespace testing_support
