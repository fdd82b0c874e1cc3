// The MD5 digest (RFC 1321) of the value or of a text, through OpenSSL's EVP interface.
#include <openssl/evp.h>

#include <string>

#include "text/corvex.h"

namespace {

constexpr int kDigestBytes = 16;

bool Blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

std::string Hex(const unsigned char* bytes, int count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (int i = 0; i < count; ++i) {
    hex += kDigits[bytes[i] >> 4];
    hex += kDigits[bytes[i] & 0xF];
  }
  return hex;
}

std::string Base64Text(const unsigned char* bytes, int count) {
  unsigned char encoded[4 * ((kDigestBytes + 2) / 3) + 1];
  int length = EVP_EncodeBlock(encoded, bytes, count);
  return std::string(reinterpret_cast<char*>(encoded), static_cast<std::size_t>(length));
}

}  // namespace

std::string Corvex::MD5(int pFormat, std::string_view pStr, int pLength) {
  std::string_view input(Value.Address, static_cast<std::size_t>(_DataEnd));
  if (pStr.data() != nullptr && !(pLength == 0 && Blank(pStr))) {
    std::size_t count =
        pLength <= 0 ? static_cast<std::size_t>(ClipLen(pStr)) : static_cast<std::size_t>(pLength);
    input = pStr.substr(0, count);  // never past the text
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digestLength = 0;
  if (EVP_Digest(input.empty() ? "" : input.data(), input.size(), digest, &digestLength, EVP_md5(),
                 nullptr) != 1) {
    return {};
  }
  int count = static_cast<int>(digestLength);
  if (pFormat == 1) return Hex(digest, count);
  if (pFormat == 2) return Base64Text(digest, count);
  return std::string(reinterpret_cast<char*>(digest), digestLength);
}
