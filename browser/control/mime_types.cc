/*
 * Finds a MIME type by scanning a constant table in order. Each row pairs one type with a
 * space-separated list of keys, and ForKey asks HoldsKey about row after row until one of them
 * holds the key. The first row that matches wins, so the order of rows decides if a key is ever
 * listed twice. Nothing is allocated or changed by a lookup, and the answer is a view into the
 * table's own text.
 */
#include "browser/control/mime_types.h"

#include <algorithm>

namespace mime_types {
namespace {

// Both views refer to string literals, so they stay valid for as long as the program runs. Keys
// are compared exactly, so they have to be written in lower case, with one space between two keys
// and none doubled: a doubled space would form an empty key, which an empty lookup would then
// match.
struct Row {
  std::string_view mime;
  std::string_view keys;  // separated by single spaces
};

// Keys that are words rather than extensions ("form", "multipart", "related", "mime",
// "jsonapi", "soap11", "soap12") serve callers that name a kind of content.
constexpr Row kRows[] = {
    {"application/acad", "dwg"},
    {"application/andrew-inset", "ez"},
    {"application/clariscad", "ccad"},
    {"application/drafting", "drw"},
    {"application/dsptype", "tsp"},
    {"application/dxf", "dxf"},
    {"application/i-deas", "unv"},
    {"application/json; charset=utf-8", "json"},
    {"application/mac-binhex40", "hqx"},
    {"application/mac-compactpro", "cpt"},
    {"application/manifest+json", "webmanifest"},
    {"application/msi", "msi"},
    {"application/mspowerpoint", "pot pps ppt pptx ppz"},
    {"application/msword", "doc docx"},
    {"application/octet-stream", "bin class dms exe ipa lha lzh"},
    {"application/oda", "oda"},
    {"application/pdf", "pdf"},
    {"application/pkcs7-mime", "p7m"},
    {"application/postscript", "ai eps ps"},
    {"application/pro_eng", "prt"},
    {"application/safereader", "saf"},
    {"application/set", "set"},
    {"application/SLA", "stl"},
    {"application/smil", "smi smil"},
    {"application/soap+xml", "soap12"},
    {"application/solids", "sol"},
    {"application/STEP", "step stp"},
    {"application/vda", "vda"},
    {"application/vnd.android.package-archive", "apk"},
    {"application/vnd.api+json", "jsonapi"},
    {"application/vnd.mif", "mif"},
    {"application/vnd.ms-excel", "xlc xll xlm xls xlw csv"},
    {"application/vnd.ms-outlook", "msg"},
    {"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", "xlsx"},
    {"application/x-bcpio", "bcpio"},
    {"application/x-cdlink", "vcd"},
    {"application/x-chess-pgn", "pgn"},
    {"application/x-cpio", "cpio"},
    {"application/x-csh", "csh"},
    {"application/x-director", "dcr dir dxr"},
    {"application/x-dvi", "dvi"},
    {"application/x-freelance", "pre"},
    {"application/x-futuresplash", "spl"},
    {"application/x-gtar", "gtar"},
    {"application/x-gzip", "gz"},
    {"application/x-hdf", "hdf"},
    {"application/x-ipix", "ipx"},
    {"application/x-ipscript", "ips"},
    {"application/x-javascript", "js"},
    {"application/x-koan", "skd skm skp skt"},
    {"application/x-latex", "latex"},
    {"application/x-lisp", "lsp"},
    {"application/x-lotusscreencam", "scm"},
    {"application/x-netcdf", "cdf nc"},
    {"application/x-pkcs12", "p12 pfx"},
    {"application/x-sh", "sh"},
    {"application/x-shar", "shar"},
    {"application/x-shockwave-flash", "swf"},
    {"application/x-silverlight-app", "xap"},
    {"application/x-stuffit", "sit"},
    {"application/x-sv4cpio", "sv4cpio"},
    {"application/x-sv4crc", "sv4crc"},
    {"application/x-tar", "tar"},
    {"application/x-tcl", "tcl"},
    {"application/x-tex", "tex"},
    {"application/x-texinfo", "texi texinfo"},
    {"application/x-troff", "roff t tr"},
    {"application/x-troff-man", "man"},
    {"application/x-troff-me", "me"},
    {"application/x-troff-ms", "ms"},
    {"application/x-ustar", "ustar"},
    {"application/x-wais-source", "src"},
    {"application/x-www-form-urlencoded", "form"},
    {"application/zip", "zip"},
    {"audio/basic", "au snd"},
    {"audio/midi", "kar mid midi"},
    {"audio/mpeg", "mp2 mp3 mpga"},
    {"audio/TSP-audio", "tsi"},
    {"audio/x-aiff", "aif aifc aiff"},
    {"audio/x-pn-realaudio", "ram rm"},
    {"audio/x-pn-realaudio-plugin", "rpm"},
    {"audio/x-realaudio", "ra"},
    {"audio/x-wav", "wav"},
    {"chemical/x-pdb", "pdb xyz"},
    {"image/cmu-raster", "ras"},
    {"image/gif", "gif"},
    {"image/ief", "ief"},
    {"image/jpeg", "jpe jpeg jpg"},
    {"image/png", "png"},
    {"image/svg+xml", "svg svgz"},
    {"image/tiff", "tif tiff"},
    {"image/x-icon", "ico"},
    {"image/x-portable-anymap", "pnm"},
    {"image/x-portable-bitmap", "pbm"},
    {"image/x-portable-graymap", "pgm"},
    {"image/x-portable-pixmap", "ppm"},
    {"image/x-rgb", "rgb"},
    {"image/x-xbitmap", "xbm"},
    {"image/x-xpixmap", "xpm"},
    {"image/x-xwindowdump", "xwd"},
    {"model/iges", "iges igs"},
    {"model/mesh", "mesh msh silo"},
    {"model/vrml", "vrml wrl"},
    {"multipart/form-data", "multipart"},
    {"multipart/related", "related"},
    {"text/cache-manifest", "appcache"},
    {"text/css", "css"},
    {"text/html", "htm html"},
    {"text/plain", "asc c cc f f90 h hh lic m txt"},
    {"text/richtext", "rtx"},
    {"text/rtf", "rtf"},
    {"text/sgml", "sgm sgml"},
    {"text/tab-separated-values", "tsv"},
    {"text/x-component", "htc"},
    {"text/x-setext", "etx"},
    {"text/xml", "xml xsl soap11"},
    {"video/mp4", "mp4"},
    {"video/mpeg", "mpe mpeg mpg"},
    {"video/quicktime", "mov qt"},
    {"video/vnd.vivo", "viv vivo"},
    {"video/x-fli", "fli"},
    {"video/x-ms-wmv", "wmv"},
    {"video/x-msvideo", "avi"},
    {"video/x-sgi-movie", "movie"},
    {"www/mime", "mime"},
    {"x-conference/x-cooltalk", "ice"},
};

// Compares whole keys, not parts of the text, so "jp" does not match the row "jpe jpeg jpg".
// Looking there for "jpg" first cuts off "jpe" and its space (4 characters), then "jpeg" and its
// space (5), and then matches the rest.
bool HoldsKey(const Row& row, std::string_view key) {
  std::string_view keys = row.keys;
  while (!keys.empty()) {
    // The last key has no space after it and find returns npos; the limit turns that into the
    // length of the rest.
    const std::size_t space = std::min(keys.find(' '), keys.size());
    if (keys.substr(0, space) == key) return true;
    // Steps over the key and its space. After the last key there is no space to skip: with "pdf"
    // left, space + 1 is 4 but only 3 characters remain, and remove_prefix past the end is
    // undefined behaviour.
    keys.remove_prefix(std::min(space + 1, keys.size()));
  }
  // An empty key ends here as well, since no piece of a singly spaced list is empty.
  return false;
}

}  // namespace

// The key is taken as it is: "PDF" and ".pdf" find nothing, while "pdf" gives "application/pdf". A
// key with a space in it, such as "htm html", cannot match either, because the pieces it is
// compared with hold no spaces.
std::string_view ForKey(std::string_view key) {
  for (const Row& row : kRows) {
    if (HoldsKey(row, key)) return row.mime;
  }
  // A default view has a null data pointer, so callers test empty() before they hand data() to
  // anything that expects a C string.
  return {};
}

}  // namespace mime_types
