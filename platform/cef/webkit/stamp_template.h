// Header and footer templates: small HTML texts in which elements of the classes "title", "url",
// "date", "pageNumber" and "totalPages" receive the page's values. A template is read as the runs
// of text it shows, each with its font size and its place on the line (its block's text-align,
// or its own float); tags, styles and scripts are not shown, and values are drawn as text, never
// read as markup. Plain text processing, any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cef_webkit {

inline constexpr double kDefaultStampFontSize = 10.0;  // points

// Used when the header or footer template is empty: the date and the title above, the address
// and "page/pages" below.
inline constexpr std::string_view kDefaultHeaderTemplate =
    "<div style=\"font-size:8pt;text-align:center\"><span class=\"date\" style=\"float:left\">"
    "</span><span class=\"title\"></span></div>";
inline constexpr std::string_view kDefaultFooterTemplate =
    "<div style=\"font-size:8pt\"><span class=\"url\"></span><span style=\"float:right\">"
    "<span class=\"pageNumber\"></span>/<span class=\"totalPages\"></span></span></div>";

enum class StampAlign { kLeft, kCenter, kRight };

struct StampRun {
  std::string text;
  double font_size = kDefaultStampFontSize;
  StampAlign align = StampAlign::kLeft;
};

struct PageFacts {
  std::string title;
  std::string url;
  std::string date;
  int page_number = 0;
  int total_pages = 0;
};

// The runs `html` shows for one page, in reading order; none are empty.
std::vector<StampRun> StampRuns(std::string_view html, const PageFacts& facts);

}  // namespace cef_webkit
