/*
 * Implements requests, their post data and its elements as counted objects behind C tables, which
 * the constructors fill from the matching Entries struct. Getters find the object through Self and
 * answer a neutral value for a table made elsewhere; setters go through Writable and leave a
 * read-only object unchanged. A request holds a reference to its post data, which holds one for
 * each entry in its list. Objects passed in bring a reference along, so the functions adopt it
 * before any check can return.
 */
#include "platform/cef/request.h"

#include <algorithm>
#include <cstring>

#include "platform/cef/header_list.h"
#include "platform/cef/strings.h"
#include "platform/cef/table_fill.h"

namespace cef_impl {

struct PostDataElementEntries {
  static PostDataElement* Self(cef_post_data_element_t* t) { return PostDataElement::Ours(t); }
  // Null stands for both a foreign table and a read-only element, so each setter needs a single
  // test.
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
      // Emptying first drops what the other kind left behind, so an element never holds a file
      // name and bytes together.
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
      // With null bytes the element still becomes of the bytes type, but holds nothing, whatever
      // `size` says.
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
    // Copies no more than the buffer takes: of 10 bytes, a size of 4 gets the first 4 and a size
    // of 20 gets 10. There is no offset, so a caller who wants everything sizes the buffer by
    // get_bytes_count.
    size_t count = std::min(size, self->bytes_.size());
    std::memcpy(bytes, self->bytes_.data(), count);
    return count;
  }
};

PostDataElement::PostDataElement() {
  CEF_FILL_TABLE(*table(), PostDataElementEntries, _cef_post_data_element_t,
                 CEF_POST_DATA_ELEMENT_MEMBERS);
}

struct PostDataEntries {
  static PostData* Self(cef_post_data_t* t) { return PostData::Ours(t); }
  // This flag guards the list only. Each element has its own, so an element can be writable inside
  // read-only post data, or the reverse.
  static PostData* Writable(cef_post_data_t* t) {
    PostData* self = Self(t);
    return self != nullptr && !self->read_only_ ? self : nullptr;
  }

  static int CEF_CALLBACK is_read_only(cef_post_data_t* t) {
    return Self(t) != nullptr && Self(t)->read_only_ ? 1 : 0;
  }
  // Elements are never left out here, so the answer is fixed.
  static int CEF_CALLBACK has_excluded_elements(cef_post_data_t*) { return 0; }
  static size_t CEF_CALLBACK get_element_count(cef_post_data_t* t) {
    return Self(t) != nullptr ? Self(t)->elements_.size() : 0;
  }
  static void CEF_CALLBACK get_elements(cef_post_data_t* t, size_t* count,
                                        cef_post_data_element_t** elements) {
    // Without a count there is neither a known capacity nor a place to report the result.
    if (count == nullptr) return;
    PostData* self = Self(t);
    if (self == nullptr || elements == nullptr) {
      *count = 0;
      return;
    }
    *count = std::min(*count, self->elements_.size());
    // `count` comes in as the array's capacity and goes out as the number written: capacity 5 with
    // 2 elements gives 2. Each pointer written carries a new reference that the caller must
    // release.
    for (size_t i = 0; i < *count; ++i) elements[i] = self->elements_[i].NewReference();
  }
  static int CEF_CALLBACK remove_element(cef_post_data_t* t, cef_post_data_element_t* element) {
    // Adopted before the checks, so the reference that came with the argument is given back on
    // each way out, failed or not.
    Ref<cef_post_data_element_t> given = Ref<cef_post_data_element_t>::Adopt(element);
    PostData* self = Writable(t);
    if (self == nullptr) return 0;
    // Compares identity, not content: another element with equal bytes isn't found. If the same
    // element was added twice, only its first entry goes.
    auto found = std::find_if(self->elements_.begin(), self->elements_.end(),
                              [&](const auto& held) { return held.get() == given.get(); });
    if (found == self->elements_.end()) return 0;
    // This releases the list's reference; `given` still keeps the element alive until the return.
    self->elements_.erase(found);
    return 1;
  }
  static int CEF_CALLBACK add_element(cef_post_data_t* t, cef_post_data_element_t* element) {
    Ref<cef_post_data_element_t> given = Ref<cef_post_data_element_t>::Adopt(element);
    PostData* self = Writable(t);
    // Only elements made by this API are accepted, because the C++ side can't reach into a foreign
    // table. A null element is refused by the same test.
    if (self == nullptr || PostDataElement::Ours(given.get()) == nullptr) return 0;
    // The move passes the caller's reference on to the list without counting it again. Adding an
    // element twice stores it twice.
    self->elements_.push_back(std::move(given));
    return 1;
  }
  static void CEF_CALLBACK remove_elements(cef_post_data_t* t) {
    if (PostData* self = Writable(t)) self->elements_.clear();
  }
};

PostData::PostData() {
  CEF_FILL_TABLE(*table(), PostDataEntries, _cef_post_data_t, CEF_POST_DATA_MEMBERS);
}

struct RequestEntries {
  static Request* Self(cef_request_t* t) { return Request::Ours(t); }
  static Request* Writable(cef_request_t* t) {
    Request* self = Self(t);
    return self != nullptr && !self->read_only_ ? self : nullptr;
  }
  // The pointer to member lets the string getters share one body and one null test; Store does the
  // same for the setters.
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
    // Address and policy change together or not at all.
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
    // A request without post data answers null here, since NewReference passes null through.
    // Otherwise the caller owns the reference it gets.
    return Self(t) != nullptr ? Self(t)->post_data_.NewReference() : nullptr;
  }
  static void CEF_CALLBACK set_post_data(cef_request_t* t, cef_post_data_t* post_data) {
    Ref<cef_post_data_t> given = Ref<cef_post_data_t>::Adopt(post_data);
    // The assignment releases the post data held before, and null removes it. When the request is
    // read-only, `given` releases the argument instead.
    if (Request* self = Writable(t)) self->post_data_ = std::move(given);
  }
  static void CEF_CALLBACK get_header_map(cef_request_t* t, cef_string_multimap_t map) {
    if (Request* self = Self(t)) AppendHeaders(self->headers_, map);
  }
  static void CEF_CALLBACK set_header_map(cef_request_t* t, cef_string_multimap_t map) {
    // Replaces the whole list, so headers missing from the map are gone afterwards;
    // set_header_by_name changes a single name.
    if (Request* self = Writable(t)) self->headers_ = HeadersFrom(map);
  }
  static cef_string_userfree_t CEF_CALLBACK get_header_by_name(cef_request_t* t,
                                                               const cef_string_t* name) {
    return Self(t) != nullptr ? FindHeader(Self(t)->headers_, name) : nullptr;
  }
  static void CEF_CALLBACK set_header_by_name(cef_request_t* t, const cef_string_t* name,
                                              const cef_string_t* value, int overwrite) {
    if (Request* self = Writable(t)) SetHeader(self->headers_, name, value, overwrite != 0);
  }
  static void CEF_CALLBACK set(cef_request_t* t, const cef_string_t* url,
                               const cef_string_t* method, cef_post_data_t* post_data,
                               cef_string_multimap_t header_map) {
    Ref<cef_post_data_t> given = Ref<cef_post_data_t>::Adopt(post_data);
    Request* self = Writable(t);
    // All four parts are stored or none. The referrer, the flags and the first party address stay
    // as they were.
    if (self == nullptr) return;
    self->url_ = View(url);
    self->method_ = View(method);
    self->post_data_ = std::move(given);
    self->headers_ = HeadersFrom(header_map);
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
    // The resource type, the transition type and the identifier have getters but no setters here,
    // so a caller of the C API can't change them.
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
  CEF_FILL_TABLE(*table(), RequestEntries, _cef_request_t, CEF_REQUEST_MEMBERS);
}

}  // namespace cef_impl

extern "C" {

// A new object starts with one reference, which Leak passes to the caller; the object lives until
// the last release. The two creators below work alike.
cef_request_t* cef_request_create(void) { return (new cef_impl::Request())->Leak(); }

cef_post_data_t* cef_post_data_create(void) { return (new cef_impl::PostData())->Leak(); }

cef_post_data_element_t* cef_post_data_element_create(void) {
  return (new cef_impl::PostDataElement())->Leak();
}

}  // extern "C"
