/*
 * Looks up a GError's domain and code in a fixed table, read from the top, and returns the error
 * number of the first row that fits. A row can name one code or stand for its whole domain, so the
 * order of rows matters.
 */
#include "platform/cef/webkit/load_errors.h"

#include <gio/gio.h>
#include <webkit2/webkit2.h>

namespace cef_webkit {
namespace {

struct ErrorRow {
  // A function and not a quark, because GLib hands out quark numbers at run time.
  GQuark (*domain)();
  int code;
  cef_errorcode_t error;
};

// G_RESOLVER_ERROR and the macros in the next two functions expand to calls, so these wrappers
// give the table something whose address it can take.
GQuark ResolverDomain() { return G_RESOLVER_ERROR; }
GQuark IoDomain() { return G_IO_ERROR; }
GQuark TlsDomain() { return G_TLS_ERROR; }

constexpr int kAnyCode = -1;

// Rows for a single code must stand above the kAnyCode row of their domain:
// G_TLS_ERROR_BAD_CERTIFICATE gives ERR_CERT_INVALID, and the other TLS codes fall through to
// ERR_SSL_PROTOCOL_ERROR.
const ErrorRow kErrors[] = {
    {&webkit_network_error_quark, WEBKIT_NETWORK_ERROR_CANCELLED, ERR_ABORTED},
    {&webkit_network_error_quark, WEBKIT_NETWORK_ERROR_FILE_DOES_NOT_EXIST, ERR_FILE_NOT_FOUND},
    {&webkit_network_error_quark, WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL, ERR_UNKNOWN_URL_SCHEME},
    {&webkit_network_error_quark, WEBKIT_NETWORK_ERROR_TRANSPORT, ERR_CONNECTION_FAILED},
    {&webkit_policy_error_quark, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE,
     ERR_ABORTED},
    {&webkit_policy_error_quark, WEBKIT_POLICY_ERROR_CANNOT_SHOW_URI, ERR_INVALID_URL},
    {&webkit_policy_error_quark, WEBKIT_POLICY_ERROR_CANNOT_SHOW_MIME_TYPE, ERR_BLOCKED_BY_RESPONSE},
    {&webkit_policy_error_quark, WEBKIT_POLICY_ERROR_CANNOT_USE_RESTRICTED_PORT, ERR_UNSAFE_PORT},
    {&IoDomain, G_IO_ERROR_CANCELLED, ERR_ABORTED},
    {&IoDomain, G_IO_ERROR_CONNECTION_REFUSED, ERR_CONNECTION_REFUSED},
    {&IoDomain, G_IO_ERROR_TIMED_OUT, ERR_TIMED_OUT},
    {&IoDomain, G_IO_ERROR_HOST_NOT_FOUND, ERR_NAME_NOT_RESOLVED},
    {&IoDomain, G_IO_ERROR_HOST_UNREACHABLE, ERR_ADDRESS_UNREACHABLE},
    {&IoDomain, G_IO_ERROR_NETWORK_UNREACHABLE, ERR_ADDRESS_UNREACHABLE},
    {&IoDomain, G_IO_ERROR_CONNECTION_CLOSED, ERR_CONNECTION_CLOSED},
    {&IoDomain, G_IO_ERROR_BROKEN_PIPE, ERR_CONNECTION_RESET},
    {&IoDomain, G_IO_ERROR_NOT_FOUND, ERR_FILE_NOT_FOUND},
    {&IoDomain, G_IO_ERROR_PERMISSION_DENIED, ERR_ACCESS_DENIED},
    {&ResolverDomain, kAnyCode, ERR_NAME_NOT_RESOLVED},
    {&TlsDomain, G_TLS_ERROR_BAD_CERTIFICATE, ERR_CERT_INVALID},
    {&TlsDomain, kAnyCode, ERR_SSL_PROTOCOL_ERROR},
};

}  // namespace

cef_errorcode_t ErrorCodeOf(const GError* error) {
  if (error == nullptr) return ERR_FAILED;
  for (const ErrorRow& row : kErrors) {
    // Codes are only unique within a domain, so both are compared.
    if (error->domain == row.domain() && (row.code == kAnyCode || error->code == row.code)) {
      return row.error;
    }
  }
  return ERR_FAILED;
}

}  // namespace cef_webkit
