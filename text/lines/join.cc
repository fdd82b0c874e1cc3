// Joining the lines into the value, quoting the lines that need it.
#include "text/corvex.h"
#include "text/lines/lines_support.h"
#include "text/support/text_range.h"

namespace {

using corvex_detail::IsEmptyLine;
using corvex_detail::TextOf;

// How one join writes each line: the boundary, the quotes and when a line gets them.
class JoinRule {
 public:
  JoinRule(std::string_view boundary, std::string_view quoteStart, std::string_view quoteEnd,
           int alwaysQuote)
      : boundary_(boundary),
        start_(quoteStart),
        end_(quoteEnd.empty() ? quoteStart : quoteEnd),
        always_(alwaysQuote) {}

  std::string_view boundary() const { return boundary_; }
  std::string_view start() const { return start_; }
  std::string_view end() const { return end_; }

  // A line is quoted when asked to, or when Split would otherwise not give it back: it holds
  // the boundary, holds a quote start (which would open a quote) or ends with the quote end
  // (which would be taken off).
  bool Quotes(const CorvexLine& line) const {
    if (start_.empty()) return false;
    if (always_ == 1 || (always_ == 2 && line.Quoted != 0)) return true;
    if (IsEmptyLine(line)) return false;
    std::string_view text = TextOf(line);
    return corvex_detail::FindIn(text, boundary_) != std::string_view::npos ||
           corvex_detail::FindIn(text, start_) != std::string_view::npos || text.ends_with(end_);
  }

  // The bytes the line takes in the joined value.
  size_t Size(const CorvexLine& line) const {
    return TextOf(line).size() + (Quotes(line) ? start_.size() + end_.size() : 0);
  }

 private:
  std::string_view boundary_;
  std::string_view start_;
  std::string_view end_;
  int always_;
};

}  // namespace

// The value is sized once for the whole result, so joining stays linear in its length.
void Corvex::Join(std::string_view pBoundary, std::string_view pQuoteStart,
                  std::string_view pQuoteEnd, int pAlwaysQuote) {
  StableText boundary(*this, pBoundary);
  StableText quoteStart(*this, pQuoteStart);
  StableText quoteEnd(*this, pQuoteEnd);
  Free();
  const int records = Records();
  if (records == 0) return;
  const std::uint8_t useBuffer = UseBuffer;
  UseBuffer = 1;
  JoinRule rule(boundary.view(), quoteStart.view(), quoteEnd.view(), pAlwaysQuote);
  size_t total = static_cast<size_t>(records - 1) * rule.boundary().size();
  for (int n = 1; n <= records; ++n) total += rule.Size(Lines->At(n));
  if (total > static_cast<size_t>(INT_MAX)) {
    ErrorTrap("Join", "The joined lines do not fit in a value", 1);
  } else {
    if (!StreamFileName) ReserveCapacity(static_cast<int>(total));
    for (int n = 1; n <= records; ++n) {
      const CorvexLine& line = Lines->At(n);
      if (n > 1) Append(rule.boundary());
      bool quoted = rule.Quotes(line);
      if (quoted) Append(rule.start());
      Append(TextOf(line));
      if (quoted) Append(rule.end());
    }
  }
  if (useBuffer == 0) {
    UseBuffer = 0;
    SetLength(_DataEnd);
  }
}
