/*
 * Tests one byte against fixed ranges, unsigned because 0xC3 may be negative as char.
 */
#include "platform/win32/char_class.h"

BOOL IsCharAlphaNumericA(char ch) {
  auto byte = static_cast<unsigned char>(ch);
  bool ascii =
      (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9');
  return ascii || byte >= 0x80 ? TRUE : FALSE;
}
