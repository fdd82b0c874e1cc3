// The parameters of one context menu as the program reads them: where it was asked for and on
// what, gathered when WebKit asked. Fixed once made: any thread.
#pragma once

#include <string>
#include <vector>

#include "platform/cef/include/cef_context_menu_handler.h"
#include "platform/cef/ref_counted.h"

namespace cef_webkit {

struct ContextMenuFacts {
  int x = 0, y = 0;  // in the view
  cef_context_menu_type_flags_t type_flags = CM_TYPEFLAG_NONE;
  std::u16string link_url;
  std::u16string source_url;  // of the image or media element
  bool has_image_contents = false;
  std::u16string title_text;  // the link's title
  std::u16string page_url;
  std::u16string frame_url;
  cef_context_menu_media_type_t media_type = CM_MEDIATYPE_NONE;
  std::vector<std::u16string> dictionary_suggestions;
  bool editable = false;
  bool spell_check_enabled = false;
  cef_context_menu_edit_state_flags_t edit_state_flags = CM_EDITFLAG_NONE;
};

class ContextMenuParams
    : public cef_impl::CountedObject<cef_context_menu_params_t, ContextMenuParams> {
 public:
  explicit ContextMenuParams(ContextMenuFacts facts);
  const ContextMenuFacts& facts() const { return facts_; }

 private:
  const ContextMenuFacts facts_;
};

}  // namespace cef_webkit
