// Sorting the lines, and sorting the pieces of a delimited value.
#include <string>

#include "platform/runtime/case.h"
#include "text/corvex.h"
#include "text/lines/lines_support.h"

namespace {

// −1, 0 or 1 for two texts compared byte by byte (through `fold`), trailing spaces ignored.
template <typename Fold>
int Compare(std::string_view a, std::string_view b, Fold fold) {
  a = Corvex::Clipped(a);
  b = Corvex::Clipped(b);
  size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    // Comparing as unsigned ranks bytes above 127 after the ASCII ones, whatever the sign of char
    // on the platform.
    auto x = static_cast<unsigned char>(fold(a[i]));
    auto y = static_cast<unsigned char>(fold(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // When the common part agrees the shorter text comes first: "ab" before "abc". Trailing spaces
  // are gone by now, so "ab  " and "ab" are equal.
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace

int Corvex::SortCaseInsensitive(const LinesGroupType& a, const LinesGroupType& b) {
  return Compare(a.Line, b.Line, [](char c) { return runtime::Upper(c); });
}

int Corvex::SortCaseSensitive(const LinesGroupType& a, const LinesGroupType& b) {
  return Compare(a.Line, b.Line, [](char c) { return c; });
}

int Corvex::SortLength(const LinesGroupType& a, const LinesGroupType& b) {
  size_t x = Clipped(a.Line).size();
  size_t y = Clipped(b.Line).size();
  // Length decides first, so "b" comes before "aa"; texts of equal length fall back to byte order,
  // which puts "aa" before "ab".
  if (x != y) return x < y ? -1 : 1;
  return SortCaseSensitive(a, b);
}

void Corvex::Sort(int pSortType) {
  if (!Lines) return;
  using Order = int (Corvex::*)(const LinesGroupType&, const LinesGroupType&);
  Order order = pSortType == 1   ? &Corvex::SortCaseInsensitive
                : pSortType == 2 ? &Corvex::SortCaseSensitive
                : pSortType == 4 ? &Corvex::SortLength
                                 : nullptr;
  // A sort type other than 1, 2 or 4 leaves the lines in their present order.
  if (order == nullptr) return;
  // The three-way result becomes a strict "comes before": equal lines give false in both
  // directions, as a sort needs. TextOf makes an empty line compare as empty text.
  Lines->Sort([this, order](const CorvexLine& a, const CorvexLine& b) {
    return (this->*order)({corvex_detail::TextOf(a)}, {corvex_detail::TextOf(b)}) < 0;
  });
}

void Corvex::Sort(int pSortType, std::string_view pSplitStr, std::string_view pQuoteStart,
                  std::string_view pQuoteEnd, int pClip, int pLeft) {
  // Joining rewrites the value, which the texts may lie in.
  StableText separator(*this, pSplitStr);
  StableText quoteStart(*this, pQuoteStart);
  StableText quoteEnd(*this, pQuoteEnd);
  // Quotes are taken off here so that the bare texts are compared, while each line keeps its
  // Quoted mark. Join with 2 then puts them back on the marked lines: with type 1, a comma and
  // double quotes, "b",a becomes a,"b".
  Split(separator.view(), quoteStart.view(), quoteEnd.view(), 1, pClip, pLeft);
  Sort(pSortType);
  Join(separator.view(), quoteStart.view(), quoteEnd.view(), 2);
  // The queue served only as working space. Lines held before the call are gone as well, since
  // Split empties the queue first.
  FreeLines();
}
