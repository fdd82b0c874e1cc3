#include "platform/cef/request.h"

#include <algorithm>
#include <cstring>

#include "platform/cef/strings.h"

namespace cef_impl {

namespace {

// Header names compare without regard to ASCII case.
bool SameName(std::u16string_view a, std::u16string_view b) {
  auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char16_t x, char16_t y) {
           return lower(x) == lower(y);
         });
}

// A record that points at `text` (not owned).
cef_string_t S(const std::u16string& text) {
  return cef_string_t{const_cast<char16_t*>(text.data()), text.size(), nullptr};
}

// The text of an owned record, which is cleared.
std::u16string Text(cef_string_t* s) {
  std::u16string text(View(s));
  cef_string_utf16_clear(s);
  return text;
}

std::vector<Request::Header> HeadersOf(cef_string_multimap_t map) {
  std::vector<Request::Header> headers;
  size_t count = map != nullptr ? cef_string_multimap_size(map) : 0;
  for (size_t i = 0; i < count; ++i) {
    cef_string_t key{}, value{};
    cef_string_multimap_key(map, i, &key);
    cef_string_multimap_value(map, i, &value);
    headers.emplace_back(Text(&key), Text(&value));
  }
  return headers;
}

}  // namespace

struct PostDataElementEntries {
  static PostDataElement* Self(cef_post_data_element_t* t) { return PostDataElement::Ours(t); }
  static PostDataElement* Writable(cef_post_data_element_t* t) {
    PostDataElement* self = Self(t);
    return self != nullptr && !self->read_only_ ? self : nullptr;
  }

  static int CEF_CALLBACK is_read_only(cef_post_data_element_t* t) {
    return Self(t) != nullptr && Self(t)->read_only_ ? 1 : 0;
  }
  static void CEF_CALLBACK set_to_empty(cef_post_data_element_t* t) {
    if (PostDataElement* self = Writable(t)) {
      self->type_ = PDE_TYPE_EMPTY;
      self->file_.clear();
      self->bytes_.clear();
    }
  }
  static void CEF_CALLBACK set_to_file(cef_post_data_element_t* t, const cef_string_t* name) {
    if (PostDataElement* self = Writable(t)) {
      set_to_empty(t);
      self->type_ = PDE_TYPE_FILE;
      self->file_ = View(name);
    }
  }
  static void CEF_CALLBACK set_to_bytes(cef_post_data_element_t* t, size_t size,
                                        const void* bytes) {
    if (PostDataElement* self = Writable(t)) {
      set_to_empty(t);
      self->type_ = PDE_TYPE_BYTES;
      if (bytes != nullptr) self->bytes_.assign(static_cast<const char*>(bytes), size);
    }
  }
  static cef_postdataelement_type_t CEF_CALLBACK get_type(cef_post_data_element_t* t) {
    return Self(t) != nullptr ? Self(t)->type_ : PDE_TYPE_EMPTY;
  }
  static cef_string_userfree_t CEF_CALLBACK get_file(cef_post_data_element_t* t) {
    return Self(t) != nullptr ? NewUserFree(Self(t)->file_) : nullptr;
  }
  static size_t CEF_CALLBACK get_bytes_count(cef_post_data_element_t* t) {
    return Self(t) != nullptr ? Self(t)->bytes_.size() : 0;
  }
  static size_t CEF_CALLBACK get_bytes(cef_post_data_element_t* t, size_t size, void* bytes) {
    PostDataElement* self = Self(t);
    if (self == nullptr || bytes == nullptr) return 0;
    size_t count = std::min(size, self->bytes_.size());
    std::memcpy(bytes, self->bytes_.data(), count);
    return count;
  }
};

PostDataElement::PostDataElement() {
  cef_post_data_element_t& t = *table();
  t.is_read_only = &PostDataElementEntries::is_read_only;
  t.set_to_empty = &PostDataElementEntries::set_to_empty;
  t.set_to_file = &PostDataElementEntries::set_to_file;
  t.set_to_bytes = &PostDataElementEntries::set_to_bytes;
  t.get_type = &PostDataElementEntries::get_type;
  t.get_file = &PostDataElementEntries::get_file;
  t.get_bytes_count = &PostDataElementEntries::get_bytes_count;
  t.get_bytes = &PostDataElementEntries::get_bytes;
}

struct PostDataEntries {
  static PostData* Self(cef_post_data_t* t) { return PostData::Ours(t); }
  static PostData* Writable(cef_post_data_t* t) {
    PostData* self = Self(t);
    return self != nullptr && !self->read_only_ ? self : nullptr;
  }

  static int CEF_CALLBACK is_read_only(cef_post_data_t* t) {
    return Self(t) != nullptr && Self(t)->read_only_ ? 1 : 0;
  }
  static int CEF_CALLBACK has_excluded_elements(cef_post_data_t*) { return 0; }
  static size_t CEF_CALLBACK get_element_count(cef_post_data_t* t) {
    return Self(t) != nullptr ? Self(t)->elements_.size() : 0;
  }
  static void CEF_CALLBACK get_elements(cef_post_data_t* t, size_t* count,
                                        cef_post_data_element_t** elements) {
    if (count == nullptr) return;
    PostData* self = Self(t);
    if (self == nullptr || elements == nullptr) {
      *count = 0;
      return;
    }
    *count = std::min(*count, self->elements_.size());
    for (size_t i = 0; i < *count; ++i) elements[i] = self->elements_[i].NewReference();
  }
  static int CEF_CALLBACK remove_element(cef_post_data_t* t, cef_post_data_element_t* element) {
    Ref<cef_post_data_element_t> given = Ref<cef_post_data_element_t>::Adopt(element);
    PostData* self = Writable(t);
    if (self == nullptr) return 0;
    auto found = std::find_if(self->elements_.begin(), self->elements_.end(),
                              [&](const auto& held) { return held.get() == given.get(); });
    if (found == self->elements_.end()) return 0;
    self->elements_.erase(found);
    return 1;
  }
  static int CEF_CALLBACK add_element(cef_post_data_t* t, cef_post_data_element_t* element) {
    Ref<cef_post_data_element_t> given = Ref<cef_post_data_element_t>::Adopt(element);
    PostData* self = Writable(t);
    if (self == nullptr || PostDataElement::Ours(given.get()) == nullptr) return 0;
    self->elements_.push_back(std::move(given));
    return 1;
  }
  static void CEF_CALLBACK remove_elements(cef_post_data_t* t) {
    if (PostData* self = Writable(t)) self->elements_.clear();
  }
};

PostData::PostData() {
  cef_post_data_t& t = *table();
  t.is_read_only = &PostDataEntries::is_read_only;
  t.has_excluded_elements = &PostDataEntries::has_excluded_elements;
  t.get_element_count = &PostDataEntries::get_element_count;
  t.get_elements = &PostDataEntries::get_elements;
  t.remove_element = &PostDataEntries::remove_element;
  t.add_element = &PostDataEntries::add_element;
  t.remove_elements = &PostDataEntries::remove_elements;
}

struct RequestEntries {
  static Request* Self(cef_request_t* t) { return Request::Ours(t); }
  static Request* Writable(cef_request_t* t) {
    Request* self = Self(t);
    return self != nullptr && !self->read_only_ ? self : nullptr;
  }
  static cef_string_userfree_t Answer(cef_request_t* t, std::u16string Request::*field) {
    Request* self = Self(t);
    return self != nullptr ? NewUserFree(self->*field) : nullptr;
  }
  static void Store(cef_request_t* t, std::u16string Request::*field, const cef_string_t* value) {
    if (Request* self = Writable(t)) self->*field = View(value);
  }

  static int CEF_CALLBACK is_read_only(cef_request_t* t) {
    return Self(t) != nullptr && Self(t)->read_only_ ? 1 : 0;
  }
  static cef_string_userfree_t CEF_CALLBACK get_url(cef_request_t* t) {
    return Answer(t, &Request::url_);
  }
  static void CEF_CALLBACK set_url(cef_request_t* t, const cef_string_t* url) {
    Store(t, &Request::url_, url);
  }
  static cef_string_userfree_t CEF_CALLBACK get_method(cef_request_t* t) {
    return Answer(t, &Request::method_);
  }
  static void CEF_CALLBACK set_method(cef_request_t* t, const cef_string_t* method) {
    Store(t, &Request::method_, method);
  }
  static void CEF_CALLBACK set_referrer(cef_request_t* t, const cef_string_t* url,
                                        cef_referrer_policy_t policy) {
    if (Request* self = Writable(t)) {
      self->referrer_ = View(url);
      self->referrer_policy_ = policy;
    }
  }
  static cef_string_userfree_t CEF_CALLBACK get_referrer_url(cef_request_t* t) {
    return Answer(t, &Request::referrer_);
  }
  static cef_referrer_policy_t CEF_CALLBACK get_referrer_policy(cef_request_t* t) {
    return Self(t) != nullptr ? Self(t)->referrer_policy_ : REFERRER_POLICY_DEFAULT;
  }
  static cef_post_data_t* CEF_CALLBACK get_post_data(cef_request_t* t) {
    return Self(t) != nullptr ? Self(t)->post_data_.NewReference() : nullptr;
  }
  static void CEF_CALLBACK set_post_data(cef_request_t* t, cef_post_data_t* post_data) {
    Ref<cef_post_data_t> given = Ref<cef_post_data_t>::Adopt(post_data);
    if (Request* self = Writable(t)) self->post_data_ = std::move(given);
  }
  static void CEF_CALLBACK get_header_map(cef_request_t* t, cef_string_multimap_t map) {
    Request* self = Self(t);
    if (self == nullptr || map == nullptr) return;
    for (const Request::Header& header : self->headers_) {
      cef_string_t key = S(header.first);
      cef_string_t value = S(header.second);
      cef_string_multimap_append(map, &key, &value);
    }
  }
  static void CEF_CALLBACK set_header_map(cef_request_t* t, cef_string_multimap_t map) {
    if (Request* self = Writable(t)) self->headers_ = HeadersOf(map);
  }
  static cef_string_userfree_t CEF_CALLBACK get_header_by_name(cef_request_t* t,
                                                               const cef_string_t* name) {
    Request* self = Self(t);
    if (self == nullptr) return nullptr;
    for (const Request::Header& header : self->headers_) {
      if (SameName(header.first, View(name))) return NewUserFree(header.second);
    }
    return nullptr;
  }
  // With `overwrite` the header replaces every one of that name; without, a present one stays.
  static void CEF_CALLBACK set_header_by_name(cef_request_t* t, const cef_string_t* name,
                                              const cef_string_t* value, int overwrite) {
    Request* self = Writable(t);
    if (self == nullptr || View(name).empty()) return;
    auto named = [&](const Request::Header& header) { return SameName(header.first, View(name)); };
    bool present = std::any_of(self->headers_.begin(), self->headers_.end(), named);
    if (present && overwrite == 0) return;
    std::erase_if(self->headers_, named);
    self->headers_.emplace_back(std::u16string(View(name)), std::u16string(View(value)));
  }
  static void CEF_CALLBACK set(cef_request_t* t, const cef_string_t* url,
                               const cef_string_t* method, cef_post_data_t* post_data,
                               cef_string_multimap_t header_map) {
    Ref<cef_post_data_t> given = Ref<cef_post_data_t>::Adopt(post_data);
    Request* self = Writable(t);
    if (self == nullptr) return;
    self->url_ = View(url);
    self->method_ = View(method);
    self->post_data_ = std::move(given);
    self->headers_ = HeadersOf(header_map);
  }
  static int CEF_CALLBACK get_flags(cef_request_t* t) {
    return Self(t) != nullptr ? Self(t)->flags_ : UR_FLAG_NONE;
  }
  static void CEF_CALLBACK set_flags(cef_request_t* t, int flags) {
    if (Request* self = Writable(t)) self->flags_ = flags;
  }
  static cef_string_userfree_t CEF_CALLBACK get_first_party_for_cookies(cef_request_t* t) {
    return Answer(t, &Request::first_party_);
  }
  static void CEF_CALLBACK set_first_party_for_cookies(cef_request_t* t, const cef_string_t* url) {
    Store(t, &Request::first_party_, url);
  }
  static cef_resource_type_t CEF_CALLBACK get_resource_type(cef_request_t* t) {
    return Self(t) != nullptr ? Self(t)->resource_type_ : RT_MAIN_FRAME;
  }
  static cef_transition_type_t CEF_CALLBACK get_transition_type(cef_request_t* t) {
    return Self(t) != nullptr ? Self(t)->transition_type_ : TT_EXPLICIT;
  }
  static uint64_t CEF_CALLBACK get_identifier(cef_request_t* t) {
    return Self(t) != nullptr ? Self(t)->identifier_ : 0;
  }

};

Request::Request() {
  cef_request_t& t = *table();
  t.is_read_only = &RequestEntries::is_read_only;
  t.get_url = &RequestEntries::get_url;
  t.set_url = &RequestEntries::set_url;
  t.get_method = &RequestEntries::get_method;
  t.set_method = &RequestEntries::set_method;
  t.set_referrer = &RequestEntries::set_referrer;
  t.get_referrer_url = &RequestEntries::get_referrer_url;
  t.get_referrer_policy = &RequestEntries::get_referrer_policy;
  t.get_post_data = &RequestEntries::get_post_data;
  t.set_post_data = &RequestEntries::set_post_data;
  t.get_header_map = &RequestEntries::get_header_map;
  t.set_header_map = &RequestEntries::set_header_map;
  t.get_header_by_name = &RequestEntries::get_header_by_name;
  t.set_header_by_name = &RequestEntries::set_header_by_name;
  t.set = &RequestEntries::set;
  t.get_flags = &RequestEntries::get_flags;
  t.set_flags = &RequestEntries::set_flags;
  t.get_first_party_for_cookies = &RequestEntries::get_first_party_for_cookies;
  t.set_first_party_for_cookies = &RequestEntries::set_first_party_for_cookies;
  t.get_resource_type = &RequestEntries::get_resource_type;
  t.get_transition_type = &RequestEntries::get_transition_type;
  t.get_identifier = &RequestEntries::get_identifier;
}

}  // namespace cef_impl

extern "C" {

cef_request_t* cef_request_create(void) { return (new cef_impl::Request())->Leak(); }

cef_post_data_t* cef_post_data_create(void) { return (new cef_impl::PostData())->Leak(); }

cef_post_data_element_t* cef_post_data_element_create(void) {
  return (new cef_impl::PostDataElement())->Leak();
}

}  // extern "C"
