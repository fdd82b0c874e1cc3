/*
 * Answers the C calls through which a program reads the parameters of one context menu. Entries
 * that have a fact to give turn the table pointer back into its owner through FactsOf, then copy
 * the fact out: plain values through Read, strings through Text. The facts are moved in by the
 * constructor, which also fills the table, and are const from then on. A table that FactsOf does
 * not recognise gives zero or NULL instead of failing.
 */
#include "platform/cef/webkit/context_menu_params.h"

#include <utility>

#include "platform/cef/include/cef_string_list.h"
#include "platform/cef/strings.h"
#include "platform/cef/table_fill.h"

namespace cef_webkit {
namespace {

using Params = cef_context_menu_params_t;

// The result points into the object behind the table, so it must not be kept beyond that object's
// life. Null has to be checked before use.
const ContextMenuFacts* FactsOf(Params* t) {
  ContextMenuParams* self = ContextMenuParams::Ours(t);
  return self != nullptr ? &self->facts() : nullptr;
}

// A fact, or `neutral` for a table not ours.
template <typename T>
T Read(Params* t, T ContextMenuFacts::*member, T neutral = T{}) {
  const ContextMenuFacts* facts = FactsOf(t);
  // The entries leave `neutral` out, so a foreign table reads as T{}: 0 for a coordinate, false
  // for a bool.
  return facts != nullptr ? facts->*member : neutral;
}

// Makes a new string on every call; the caller owns it and has to free it.
cef_string_userfree_t Text(Params* t, std::u16string ContextMenuFacts::*member) {
  const ContextMenuFacts* facts = FactsOf(t);
  return facts != nullptr ? cef_impl::NewUserFree(facts->*member) : nullptr;
}

// The texts WebKit does not tell the browser side (the selection, the misspelled word, the
// frame's character set) answer NULL.
struct ParamsEntries {
  static int CEF_CALLBACK get_xcoord(Params* t) { return Read(t, &ContextMenuFacts::x); }
  static int CEF_CALLBACK get_ycoord(Params* t) { return Read(t, &ContextMenuFacts::y); }
  static cef_context_menu_type_flags_t CEF_CALLBACK get_type_flags(Params* t) {
    return Read(t, &ContextMenuFacts::type_flags);
  }
  static cef_string_userfree_t CEF_CALLBACK get_link_url(Params* t) {
    return Text(t, &ContextMenuFacts::link_url);
  }
  // The facts hold a single link address, so this gives the same text as get_link_url.
  static cef_string_userfree_t CEF_CALLBACK get_unfiltered_link_url(Params* t) {
    return Text(t, &ContextMenuFacts::link_url);
  }
  static cef_string_userfree_t CEF_CALLBACK get_source_url(Params* t) {
    return Text(t, &ContextMenuFacts::source_url);
  }
  static int CEF_CALLBACK has_image_contents(Params* t) {
    return Read(t, &ContextMenuFacts::has_image_contents) ? 1 : 0;
  }
  static cef_string_userfree_t CEF_CALLBACK get_title_text(Params* t) {
    return Text(t, &ContextMenuFacts::title_text);
  }
  static cef_string_userfree_t CEF_CALLBACK get_page_url(Params* t) {
    return Text(t, &ContextMenuFacts::page_url);
  }
  static cef_string_userfree_t CEF_CALLBACK get_frame_url(Params* t) {
    return Text(t, &ContextMenuFacts::frame_url);
  }
  static cef_string_userfree_t CEF_CALLBACK get_frame_charset(Params*) { return nullptr; }
  static cef_context_menu_media_type_t CEF_CALLBACK get_media_type(Params* t) {
    return Read(t, &ContextMenuFacts::media_type);
  }
  // The facts hold no playback state, so no flag is set even where get_media_type names a medium.
  static cef_context_menu_media_state_flags_t CEF_CALLBACK get_media_state_flags(Params*) {
    return 0;
  }
  static cef_string_userfree_t CEF_CALLBACK get_selection_text(Params*) { return nullptr; }
  static cef_string_userfree_t CEF_CALLBACK get_misspelled_word(Params*) { return nullptr; }
  // Appends to the caller's list without clearing it first. Two suggestions add two entries and
  // return 1; none leaves the list as it was and returns 0.
  static int CEF_CALLBACK get_dictionary_suggestions(Params* t, cef_string_list_t suggestions) {
    const ContextMenuFacts* facts = FactsOf(t);
    if (facts == nullptr || suggestions == nullptr) return 0;
    for (const std::u16string& word : facts->dictionary_suggestions) {
      // Borrows the word's buffer: the null destructor means nobody frees it through `arg`, and
      // the cast is there just because the C struct has a non-const pointer.
      cef_string_t arg{const_cast<char16_t*>(word.data()), word.size(), nullptr};
      cef_string_list_append(suggestions, &arg);
    }
    return facts->dictionary_suggestions.empty() ? 0 : 1;
  }
  static int CEF_CALLBACK is_editable(Params* t) { return Read(t, &ContextMenuFacts::editable) ? 1 : 0; }
  static int CEF_CALLBACK is_spell_check_enabled(Params* t) {
    return Read(t, &ContextMenuFacts::spell_check_enabled) ? 1 : 0;
  }
  static cef_context_menu_edit_state_flags_t CEF_CALLBACK get_edit_state_flags(Params* t) {
    return Read(t, &ContextMenuFacts::edit_state_flags);
  }
  static int CEF_CALLBACK is_custom_menu(Params*) { return 0; }
};

}  // namespace

ContextMenuParams::ContextMenuParams(ContextMenuFacts facts) : facts_(std::move(facts)) {
  CEF_FILL_TABLE(*table(), ParamsEntries, _cef_context_menu_params_t,
                 CEF_CONTEXT_MENU_PARAMS_MEMBERS);
}

}  // namespace cef_webkit
