/*
 * Blanks the four texts in one loop over pointers to equally sized arrays.
 */
#include "app/address_bar_texts.h"

#include "app/text_variables.h"

namespace orvalt {

AddressBarTexts::AddressBarTexts() {
  for (char (*text)[kAddressBarTextLength] : {&CEFUrl, &CEFTitle, &CEFStatus, &CEFSearch}) {
    SetText(*text, "");
  }
}

}  // namespace orvalt
