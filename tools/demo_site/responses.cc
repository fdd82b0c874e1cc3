/*
 * Builds replies for the handlers and prepares the text that goes into them. Respond sets the
 * status and the body, and the two refusals end in it, one of them after adding its own header.
 * Page texts come from the resources linked into the program, and FillPlaceholders works on its
 * own copy of a text, so a loaded page can be altered before it is sent.
 */
#include "tools/demo_site/responses.h"

#include <string>

extern "C" GResource* demo_site_resources_get_resource();

namespace demo_site {

void Respond(SoupServerMessage* message, guint status, const char* content_type,
             std::string_view body) {
  soup_server_message_set_status(message, status, nullptr);
  // Copying lets callers pass temporaries, such as the string that RespondMethodNotAllowed builds
  // within its call.
  soup_server_message_set_response(message, content_type, SOUP_MEMORY_COPY, body.data(),
                                   body.size());
}

void RespondNotFound(SoupServerMessage* message) {
  Respond(message, SOUP_STATUS_NOT_FOUND, kHtmlType, ResourceText("not_found.html"));
}

void RespondMethodNotAllowed(SoupServerMessage* message, const char* allowed) {
  soup_message_headers_replace(soup_server_message_get_response_headers(message), "Allow", allowed);
  Respond(message, SOUP_STATUS_METHOD_NOT_ALLOWED, "text/plain; charset=utf-8",
          std::string("This address takes ") + allowed + ".\n");
}

bool IsGetOrHead(SoupServerMessage* message) {
  const char* method = soup_server_message_get_method(message);
  // Interned method names make comparing pointers sufficient.
  return method == SOUP_METHOD_GET || method == SOUP_METHOD_HEAD;
}

void SetAttachmentName(SoupServerMessage* message, const char* file_name) {
  // The table has no free functions, so it owns neither string; file_name only has to last until
  // this function returns.
  g_autoptr(GHashTable) parameters = g_hash_table_new(g_str_hash, g_str_equal);
  g_hash_table_insert(parameters, const_cast<char*>("filename"), const_cast<char*>(file_name));
  soup_message_headers_set_content_disposition(soup_server_message_get_response_headers(message),
                                               "attachment", parameters);
}

std::string ResourceText(const char* name) {
  std::string path = std::string("/orvalt/demo-site/") + name;
  g_autoptr(GBytes) bytes = g_resource_lookup_data(demo_site_resources_get_resource(), path.c_str(),
                                                   G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
  // A missing resource gives an empty string, which callers can't tell from an empty file.
  if (bytes == nullptr) return {};
  gsize size = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  return std::string(data, size);
}

std::string FillPlaceholders(
    std::string text, std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
  for (const auto& [name, value] : values) {
    const std::string placeholder = "{{" + std::string(name) + "}}";
    // The search resumes behind the inserted value, so a value containing its own placeholder
    // can't cause an endless loop. Values are handled in list order, however, so a later name is
    // also replaced inside text that an earlier value brought in.
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
      text.replace(at, placeholder.size(), value);
    }
  }
  return text;
}

}  // namespace demo_site
