/*
 * Answers two lookups for the codecs: the decimal reference of a byte, and the numeric reference
 * of a named HTML entity. Both read one set of tables that is built on the first call and not
 * changed afterwards, so the views handed out point into strings that last as long as the static
 * tables. The entity rows are stored with their "&" and ";" and sorted once, which lets the
 * caller's text be searched for directly, without building a key.
 */
#include "text/codecs/entity_tables.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

struct NamedEntity {
  // Held without "&" and ";". The longest names have seven letters, which makes
  // kLongestNamedEntity 9; a longer name would need that constant raised, or HtmlEntityToDec would
  // not find it.
  std::string_view name;
  int codePoint;
};

// HTML named character references and their code points.
constexpr NamedEntity kNamedEntities[] = {
    {"nbsp", 160},   {"lt", 60},      {"gt", 62},      {"amp", 38},      {"quot", 34},
    {"apos", 39},    {"iexcl", 161},  {"iquest", 191}, {"brvbar", 166},  {"sect", 167},
    {"uml", 168},    {"laquo", 171},  {"raquo", 187},  {"ldquo", 8220},  {"rdquo", 8221},
    {"acute", 180},  {"para", 182},   {"middot", 183}, {"cedil", 184},   {"bull", 8226},
    {"cent", 162},   {"pound", 163},  {"curren", 164}, {"yen", 165},     {"euro", 8364},
    {"copy", 169},   {"reg", 174},    {"trade", 8482}, {"forall", 8704}, {"part", 8706},
    {"exist", 8707}, {"empty", 8709}, {"nabla", 8711}, {"isin", 8712},   {"notin", 8713},
    {"ni", 8715},    {"prod", 8719},  {"sum", 8721},   {"not", 172},     {"deg", 176},
    {"plusmn", 177}, {"sup1", 185},   {"sup2", 178},   {"sup3", 179},    {"micro", 181},
    {"frac14", 188}, {"frac12", 189}, {"frac34", 190}, {"divide", 247},  {"Alpha", 913},
    {"Beta", 914},   {"Gamma", 915},  {"Delta", 916},  {"Epsilon", 917}, {"Zeta", 918},
    {"alpha", 945},  {"beta", 946},   {"gamma", 947},  {"delta", 948},   {"epsilon", 949},
    {"zeta", 950},   {"Agrave", 192}, {"Aacute", 193}, {"Acirc", 194},   {"Atilde", 195},
    {"Auml", 196},   {"Aring", 197},  {"AElig", 198},  {"Ccedil", 199},  {"Egrave", 200},
    {"Eacute", 201}, {"Ecirc", 202},  {"Euml", 203},   {"Igrave", 204},  {"Iacute", 205},
    {"Icirc", 206},  {"Iuml", 207},   {"ETH", 208},    {"Ntilde", 209},  {"Ograve", 210},
    {"Oacute", 211}, {"Ocirc", 212},  {"Otilde", 213}, {"Ouml", 214},    {"times", 215},
    {"Oslash", 216}, {"Ugrave", 217}, {"Uacute", 218}, {"Ucirc", 219},   {"Uuml", 220},
    {"Yacute", 221}, {"THORN", 222},  {"szlig", 223},  {"agrave", 224},  {"aacute", 225},
    {"acirc", 226},  {"atilde", 227}, {"auml", 228},   {"aring", 229},   {"aelig", 230},
    {"ccedil", 231}, {"egrave", 232}, {"eacute", 233}, {"ecirc", 234},   {"euml", 235},
    {"igrave", 236}, {"iacute", 237}, {"icirc", 238},  {"iuml", 239},    {"eth", 240},
    {"ntilde", 241}, {"ograve", 242}, {"oacute", 243}, {"ocirc", 244},   {"otilde", 245},
    {"ouml", 246},   {"oslash", 248}, {"ugrave", 249}, {"uacute", 250},  {"ucirc", 251},
    {"uuml", 252},   {"yacute", 253}, {"thorn", 254},  {"yuml", 255},    {"fnof", 402}};
// Adding or removing an entity means changing this count too.
static_assert(std::size(kNamedEntities) == 125);

struct ReferenceTables {
  std::array<std::string, 256> decimal;
  // Sorted by the entity text, for a binary search.
  std::vector<std::pair<std::string, std::string>> named;

  ReferenceTables() {
    for (int c = 0; c < 256; ++c)
      decimal[static_cast<std::size_t>(c)] = "&#" + std::to_string(c) + ";";
    for (const NamedEntity& e : kNamedEntities) {
      // {"nbsp", 160} becomes the row "&nbsp;" with "&#160;".
      named.emplace_back("&" + std::string(e.name) + ";", "&#" + std::to_string(e.codePoint) + ";");
    }
    // The order is by plain character values, so "&Alpha;" comes well before "&alpha;". The binary
    // search compares the same way and depends on this order.
    std::sort(named.begin(), named.end());
  }
};

const ReferenceTables& Tables() {
  // Built when first needed, so callers don't depend on the order in which static objects of
  // different source files are set up; the language makes this first construction thread-safe.
  static const ReferenceTables tables;
  return tables;
}

}  // namespace

// An unsigned char can't exceed 255, so the index is always inside the 256 entries.
std::string_view corvex_detail::DecimalReference(unsigned char c) { return Tables().decimal[c]; }

std::string_view corvex_detail::NamedEntityReference(std::string_view entity) {
  const auto& named = Tables().named;
  auto it = std::lower_bound(named.begin(), named.end(), entity,
                             [](const auto& row, std::string_view key) { return row.first < key; });
  // The search gives the first row not below the key, which need not be a match: "&foo;" lands on
  // "&forall;", so the text is compared before its reference is handed out.
  return it != named.end() && it->first == entity ? std::string_view(it->second)
                                                  : std::string_view();
}
