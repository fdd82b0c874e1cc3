// The control's own scripted HTTP request: building it from the queues and loading it into a
// frame, and putting the queued headers and cookies on it as it leaves. Window thread.
#include <memory>
#include <string>

#include "browser/control/cef_class.h"
#include "browser/control/request_texts.h"
#include "platform/runtime/case.h"

namespace {

constexpr std::string_view kMakeRequest = "CEF_Class.MakeRequest";
constexpr std::string_view kCookieHeader = "Cookie";

// The data of the text forms, trailing spaces removed.
std::unique_ptr<Corvex> ClippedData(std::string_view data) {
  auto text = std::make_unique<Corvex>();
  text->SetValue(data, 1);
  return text;
}

}  // namespace

// GET and DELETE carry the queued fields in the address, other verbs in the body; data goes out as
// the body for every verb but GET. A return before MarkOwnPost leaves the mark of the previous own
// request in place.
void CEF_Class::MakeRequest(std::string_view verb, std::string_view url, const Corvex& data,
                            std::string_view frameName, std::int32_t flags) {
  // Read once, so the test and the calls below use the same pointer.
  CEF_BrowserClass* browser = Browser.load();
  if (browser == nullptr || CreatedBrowser.load() == 0) {
    ErrorTrap(-21, kMakeRequest);
    return;
  }
  std::unique_ptr<CEF_FrameClass> frame;
  if (Corvex::Clipped(frameName).empty()) {
    frame = browser->Get_Main_Frame();
  } else {
    CEF_StringClass name;
    name.SetValue(Corvex::Clipped(frameName), 0, -1);
    frame = std::make_unique<CEF_FrameClass>();
    // A name that yields no frame ends as null, so both ways of finding the frame share the test
    // below.
    if (!frame->Adopt(browser->Get_Frame(name.GetReference()))) frame.reset();
  }
  if (!frame) {
    ErrorTrap(-34, kMakeRequest);
    return;
  }

  const std::string method(Corvex::Clipped(verb));
  // Upper case serves the comparisons here; the request is given the caller's spelling, so "get"
  // stays "get".
  const std::string upper = runtime::Upper(method);
  Corvex body;
  body.SetValue(data);
  std::string address;
  if (upper == "GET" || upper == "DELETE") {
    Corvex fields;
    MakeDataString(fields);
    address = request_texts::AddressWithFields(url, fields.UsedBytes());
  } else {
    // The fields go into the copy, as data belongs to the caller.
    MakeDataString(body);
    address = std::string(Corvex::Clipped(url));
  }

  CEF_RequestClass request;
  if (request.CreateRequest() == 0) {
    Log("Failed to create request or postdata");
    return;
  }
  request.Set_Url(address);
  request.Set_Method(method);
  request.Set_Flags(flags);
  // Marked before loading, so the mark stands when the request comes back through the handlers.
  // The texts are the ones set above, because IsOwnPost compares them exactly.
  MarkOwnPost(address, method);
  CEF_PostDataClass postData;
  CEF_PostDataElementClass element;
  // The tests run in order and stop at the first that fails; the request is then loaded without a
  // body.
  if (upper != "GET" && postData.CreatePostData() != 0 && element.CreatePostDataElement() != 0) {
    element.set_to_bytes(static_cast<std::uint32_t>(body.Len()), body);
    if (postData.add_element(element) != 0) {
      request.Set_Post_Data(postData);
    } else {
      Log("Failed to add postdata element");
    }
  }
  Log("!!loading manual request");
  // NewReference hands over a reference apart from the one the local wrapper holds.
  frame->Load_Request(request.NewReference());
  Log("!!end of loading manual request");
}

void CEF_Class::Post(std::string_view url, std::string_view data, std::string_view frameName,
                     std::int32_t flags) {
  // The dereferenced Corvex selects the overload below, and the temporary lives until that call
  // returns. The other text forms work alike.
  Post(url, *ClippedData(data), frameName, flags);
}
void CEF_Class::Post(std::string_view url, const Corvex& data, std::string_view frameName,
                     std::int32_t flags) {
  MakeRequest("POST", url, data, frameName, flags);
}
void CEF_Class::Put(std::string_view url, std::string_view data, std::string_view frameName,
                    std::int32_t flags) {
  Put(url, *ClippedData(data), frameName, flags);
}
void CEF_Class::Put(std::string_view url, const Corvex& data, std::string_view frameName,
                    std::int32_t flags) {
  MakeRequest("PUT", url, data, frameName, flags);
}
void CEF_Class::Get(std::string_view url, std::string_view data, std::string_view frameName,
                    std::int32_t flags) {
  Get(url, *ClippedData(data), frameName, flags);
}
void CEF_Class::Get(std::string_view url, const Corvex& data, std::string_view frameName,
                    std::int32_t flags) {
  MakeRequest("GET", url, data, frameName, flags);
}
void CEF_Class::Delete(std::string_view url, std::string_view data, std::string_view frameName,
                       std::int32_t flags) {
  Delete(url, *ClippedData(data), frameName, flags);
}
void CEF_Class::Delete(std::string_view url, const Corvex& data, std::string_view frameName,
                       std::int32_t flags) {
  MakeRequest("DELETE", url, data, frameName, flags);
}

// There is one slot: a new mark replaces the last.
void CEF_Class::MarkOwnPost(std::string_view url, std::string_view method) {
  _OwnPostUrl = std::string(url);
  _OwnPostMethod = std::string(method);
  _OwnPost = 1;
}

// Address and method must both match byte for byte, case included; the _OwnPost flag is not
// consulted.
bool CEF_Class::IsOwnPost(CEF_RequestClass& request) {
  Corvex url, method;
  request.Get_Url(url);
  request.Get_Method(method);
  return url.GetValue() == _OwnPostUrl && method.GetValue() == _OwnPostMethod;
}

// A queued header replaces the request's headers of its name (keeping the request's spelling);
// the rest are added; the queued cookies replace the request's cookie header. A request that
// needs no change is left as CEF gave it. Headers or cookies the HTTP rules refuse never go.
void CEF_Class::UpdateHeaders(CEF_EA_BeforeResourceLoadEventArgsClass& args) {
  if (args.Request == nullptr) return;
  CEF_RequestClass& request = *args.Request;
  CEF_StringMultiMapClass source;
  request.Get_Header_Map(source);
  // The flags outlive a call; left uncleared, headers merged into an earlier request would be
  // skipped in the second loop. The queue counts from 1, the header map from 0.
  for (std::int32_t n = 1; n <= _Headers->Records(); ++n) _Headers->At(n).Merged = 0;
  Corvex cookies;
  _MakeCookies(cookies);
  const std::string cookieText = cookies.GetValue();
  CEF_StringMultiMapClass target;
  bool changed = false;
  bool cookiesDone = false;
  for (int i = 0; i < source.GetCount(); ++i) {
    Corvex key, value;
    source.GetKey(i, key);
    source.GetValue(i, value);
    const std::string name = key.GetValue();
    // With no queued cookies, the request's cookie header falls through and is treated like any
    // other.
    if (runtime::Upper(name) == runtime::Upper(kCookieHeader) && !cookieText.empty()) {
      target.Append(name, cookieText);
      cookiesDone = changed = true;
      continue;
    }
    std::int32_t queued = 0;
    for (std::int32_t n = 1; n <= _Headers->Records() && queued == 0; ++n) {
      if (_Headers->At(n).UpperName == runtime::Upper(name)) queued = n;
    }
    if (queued == 0) {
      target.Append(key, value);
      continue;
    }
    CEF_HeaderQType& header = _Headers->At(queued);
    if (request_texts::IsHeaderValue(header.Value)) {
      // A request's "user-agent: A" with "User-Agent: B" queued becomes "user-agent: B".
      target.Append(name, std::string(Corvex::Clipped(header.Value)));
      changed = true;
    } else {
      // A refused value leaves the request's own header in place.
      target.Append(key, value);
    }
    // Keeps the loop below from adding the header a second time.
    header.Merged = 1;
  }
  for (std::int32_t n = 1; n <= _Headers->Records(); ++n) {
    const CEF_HeaderQType& header = _Headers->At(n);
    if (header.Merged != 0 || !request_texts::IsToken(header.Name) ||
        !request_texts::IsHeaderValue(header.Value)) {
      continue;
    }
    target.Append(std::string(Corvex::Clipped(header.Name)), std::string(Corvex::Clipped(header.Value)));
    changed = true;
  }
  // Cookies are still waiting here only when the request had no cookie header to replace.
  if (!cookiesDone && !cookieText.empty()) {
    target.Append(kCookieHeader, cookieText);
    changed = true;
  }
  if (changed) request.Set_Header_Map(target);
}

std::int32_t CEF_Class::IsLanAddress(const Corvex& url) {
  // Only the host part is judged, so path and query have no say.
  return request_texts::LooksLocal(Corvex().UrlHostOnly(url.UsedBytes(), 0)) ? 1 : 0;
}

std::int32_t CEF_Class::IsAllowed(const Corvex& url, std::string_view domain) {
  const std::string host = Corvex().UrlHostOnly(url.UsedBytes(), 0);
  return runtime::Upper(Corvex::Clipped(host)) == runtime::Upper(Corvex::Clipped(domain)) ? 1 : 0;
}
