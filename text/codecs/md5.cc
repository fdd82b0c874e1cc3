// The MD5 digest (RFC 1321) of the value or of a text, through OpenSSL's EVP interface.
#include <openssl/evp.h>

#include <string>

#include "text/corvex.h"
#include "text/support/argument_text.h"

using corvex_detail::IsBlank;

std::string Corvex::MD5(int pFormat, std::string_view pStr, int pLength) {
  std::string_view input = UsedBytes();
  if (pStr.data() != nullptr && !(pLength == 0 && IsBlank(pStr))) {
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
  Corvex work;
  work.SetValueByAddress(digest, static_cast<int>(digestLength));
  if (pFormat == 1) work.ToHex();
  if (pFormat == 2) work.Base64Encode(0);
  return work.GetValue();
}
