// The product file's locator look-ups and page reads over 100,000 products, each beside the same
// query typed straight into SQLite's C API on a connection of its own; then the same through the
// browse list (its queue, its list control and the re-read of the selected record included)
// beside the queries the browse runs, typed straight. After the runs the ratio of each pair is
// printed (ours over SQLite's).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/appkit/browse_class.h"
#include "platform/appkit/error_class.h"
#include "platform/appkit/file_manager.h"
#include "platform/appkit/product_file.h"
#include "platform/appkit/window_manager.h"
#include "platform/runtime/record.h"

namespace {

constexpr int kProducts = 100000;
constexpr int kPage = 30;
constexpr int kInputs = 1024;

std::string folder;
std::vector<std::string> prefixes;                         // typed into the locator
std::vector<std::pair<std::string, std::int64_t>> starts;  // (name, row) of records to page from

std::string FileName() { return folder + "/Product.Tps"; }

// The product file as the browse reaches it: through its file manager.
struct Products {
  Products() : product(FileName()) {
    manager.Init();
    manager.Init(product.File, errors);
    manager.Create = true;
    manager.LockRecover = 10;
    manager.AddKey(appkit::ProductGuidKey(), "Pro:GuidKey");
    manager.AddKey(appkit::ProductNameKey(), "Pro:NameKey");
    manager.Open();
  }
  ~Products() { manager.Kill(); }

  appkit::ErrorClass errors;
  appkit::ProductFile product;
  appkit::FileManager manager;
};

std::string Word(std::mt19937& random, int least, int most) {
  std::uniform_int_distribution<int> length(least, most);
  std::uniform_int_distribution<int> letter(0, 51);
  std::string word;
  for (int n = length(random); n > 0; --n) {
    int c = letter(random);
    word.push_back(static_cast<char>(c < 26 ? 'a' + c : 'A' + c - 26));
  }
  return word;
}

std::string Guid(int n) { return "G" + std::to_string(100000000000000 + n); }

// Answers whether the file holds every product.
bool MakeFile() {
  Products products;
  appkit::DataFile& file = products.product.File;
  std::mt19937 random(19);
  file.Begin();  // one transaction for the whole load
  for (int i = 0; i < kProducts; ++i) {
    file.Clear();
    runtime::Store(file.Field(appkit::kProductGuid), Guid(i));
    runtime::Store(file.Field(appkit::kProductName),
                   Word(random, 3, 12) + " " + Word(random, 2, 8));
    runtime::Store(file.Field(appkit::kProductDescription),
                   "<p>" + Word(random, 150, 250) + "</p>");
    runtime::Store(file.Field(appkit::kProductWebPage),
                   "https://shop.example/p/" + std::to_string(i));
    if (!file.Add()) return false;
  }
  if (!file.Commit() || file.Records() != kProducts) return false;
  for (int i = 0; i < kInputs; ++i) prefixes.push_back(Word(random, 1, 3));
  std::uniform_int_distribution<int> row(1, kProducts);
  for (int i = 0; i < kInputs; ++i) {
    file.Clear();
    runtime::Store(file.Field(appkit::kProductGuid), Guid(row(random) - 1));
    if (products.manager.Fetch(appkit::ProductGuidKey()) != appkit::kLevelBenign) return false;
    starts.emplace_back(std::string(file.Value(appkit::kProductName)),
                        file.PositionOf(appkit::ProductNameKey()).row);
  }
  return true;
}

// SQLite straight: one connection, one prepared statement, columns copied out.
struct Straight {
  explicit Straight(const char* sql) {
    sqlite3_open_v2(FileName().c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr);
  }
  ~Straight() {
    sqlite3_finalize(statement);
    sqlite3_close(connection);
  }
  // Steps through the rows, copying each column; answers the rows read. The first row's name
  // and row number are kept too.
  int Rows() {
    int rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      row = sqlite3_column_int64(statement, 0);
      for (int c = 0; c < 4; ++c) {
        columns[c].assign(reinterpret_cast<const char*>(sqlite3_column_text(statement, c + 1)),
                          static_cast<std::size_t>(sqlite3_column_bytes(statement, c + 1)));
      }
      if (rows++ == 0) {
        first_row = row;
        first_name = columns[1];
      }
    }
    sqlite3_reset(statement);
    return rows;
  }

  sqlite3* connection = nullptr;
  sqlite3_stmt* statement = nullptr;
  std::int64_t row = 0;
  std::string columns[4];
  std::int64_t first_row = 0;
  std::string first_name;
};

// A query is a locator look-up (from a typed prefix, one record) or a page read from a record's
// position; each input is used in turn.
struct Query {
  appkit::Seek seek;
  int count;
  const char* sql;  // the same query typed straight
};
const Query kLocate{appkit::Seek::AtOrAfter, 1,
                    "SELECT _Row, GUID, Name, Description, WebPage FROM Product WHERE Name >= ? "
                    "COLLATE NOCASE ORDER BY Name COLLATE NOCASE, _Row LIMIT ?"};
const Query kPageForward{appkit::Seek::After, kPage,
                         "SELECT _Row, GUID, Name, Description, WebPage FROM Product WHERE "
                         "(Name, _Row) > (? COLLATE NOCASE, ?) ORDER BY Name COLLATE NOCASE, _Row "
                         "LIMIT ?"};
const Query kPageBack{appkit::Seek::Before, kPage,
                      "SELECT _Row, GUID, Name, Description, WebPage FROM Product WHERE "
                      "(Name, _Row) < (? COLLATE NOCASE, ?) ORDER BY Name COLLATE NOCASE DESC, "
                      "_Row DESC LIMIT ?"};

// A record read again at its own place, as the browse reads its selected row.
const char* const kReread =
    "SELECT _Row, GUID, Name, Description, WebPage FROM Product WHERE (Name, _Row) >= (? COLLATE "
    "NOCASE, ?) ORDER BY Name COLLATE NOCASE, _Row LIMIT ?";

appkit::KeyPosition Input(const Query& query, std::size_t i) {
  if (query.seek == appkit::Seek::AtOrAfter) return {{prefixes[i % prefixes.size()]}, INT64_MIN};
  const auto& [name, row] = starts[i % starts.size()];
  return {{name}, row};
}

// Records read per query and per second: a query that finds nothing is not measuring a page.
void Count(benchmark::State& state, std::int64_t rows) {
  state.SetItemsProcessed(rows);
  state.counters["rows"] =
      benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kAvgIterations);
}

void Ours(benchmark::State& state, const Query& query) {
  Products products;
  std::size_t i = 0;
  std::int64_t rows = 0;
  for (auto _ : state) {
    appkit::KeyPosition from = Input(query, i++);
    rows += products.manager.ReadPage(appkit::ProductNameKey(), query.seek, from, query.count, {});
  }
  Count(state, rows);
}

void Sqlite(benchmark::State& state, const Query& query) {
  Straight sql(query.sql);
  bool positioned = query.seek != appkit::Seek::AtOrAfter;
  std::size_t i = 0;
  std::int64_t rows = 0;
  for (auto _ : state) {
    appkit::KeyPosition from = Input(query, i++);
    const std::string& name = from.values[0];
    sqlite3_bind_text(sql.statement, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    if (positioned) sqlite3_bind_int64(sql.statement, 2, from.row);
    sqlite3_bind_int(sql.statement, positioned ? 3 : 2, query.count);
    rows += sql.Rows();
  }
  Count(state, rows);
}

// The browse: a list of kPage rows over the file, as the product list has it.
struct BrowseRow {
  std::string Name, Description, WebPage, GUID;
  char ViewPosition[1024] = {};
  static const runtime::RecordType& Type() {
    static const runtime::RecordType type{runtime::Member<&BrowseRow::Name>("Name"),
                                          runtime::Member<&BrowseRow::Description>("Description"),
                                          runtime::Member<&BrowseRow::WebPage>("WebPage"),
                                          runtime::Member<&BrowseRow::GUID>("GUID"),
                                          runtime::Member<&BrowseRow::ViewPosition>("Position")};
    return type;
  }
};

struct Browsing : Products {
  Browsing()
      : view(product.File),
        window({.caption = "Products",
                .at = {0, 0, 300, 200},
                .controls = {runtime::List("?BROWSE", queue, {{"Name", 80, 1}, {"Description", 200, 2}})
                                 .At(4, 4, 292, 190)}}) {
    relate.Init(manager, 1);
    list.Init();
    list.Open(window);
    browse.Init(1, rows.Field(&BrowseRow::ViewPosition), view, rows, relate, list);
    step.Init(appkit::kStepLetters, 3);
    browse.AddSortOrder(step, appkit::ProductNameKey());
    browse.AddField(appkit::kProductName, rows.Field(&BrowseRow::Name));
    browse.AddField(appkit::kProductDescription, rows.Field(&BrowseRow::Description));
    browse.AddField(appkit::kProductWebPage, rows.Field(&BrowseRow::WebPage));
    browse.AddField(appkit::kProductGuid, rows.Field(&BrowseRow::GUID));
    browse.Items = kPage;
  }
  ~Browsing() { list.Kill(); }

  appkit::RelationManager relate;
  appkit::FileView view;
  runtime::Queue<BrowseRow> queue;
  appkit::BrowseQueueOf<BrowseRow> rows{queue};
  runtime::Window window;
  appkit::WindowManager list;
  appkit::StepStringClass step;
  appkit::BrowseClass browse;
};

// What the browse does: locate a typed prefix (a page from it, then the selected record read
// again), or that and the next page (one more page and one more read).
enum class BrowseQuery { Locate, PageDown };

void Ours(benchmark::State& state, BrowseQuery query) {
  Browsing browsing;
  std::size_t i = 0;
  for (auto _ : state) {
    browsing.browse.Locate(prefixes[i++ % prefixes.size()]);
    if (query == BrowseQuery::PageDown) browsing.browse.ScrollBy(appkit::Scroll::PageDown);
  }
}

void Sqlite(benchmark::State& state, BrowseQuery query) {
  Straight locate(kLocate.sql);
  Straight forward(kPageForward.sql);
  Straight reread(kReread);
  // The browse reads its selected row, the page's first, again.
  auto read_again = [&](const Straight& page) {
    sqlite3_bind_text(reread.statement, 1, page.first_name.data(),
                      static_cast<int>(page.first_name.size()), SQLITE_STATIC);
    sqlite3_bind_int64(reread.statement, 2, page.first_row);
    sqlite3_bind_int(reread.statement, 3, 1);
    reread.Rows();
  };
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& prefix = prefixes[i++ % prefixes.size()];
    sqlite3_bind_text(locate.statement, 1, prefix.data(), static_cast<int>(prefix.size()),
                      SQLITE_STATIC);
    sqlite3_bind_int(locate.statement, 2, kPage);
    locate.Rows();
    read_again(locate);
    if (query == BrowseQuery::PageDown) {
      const std::string& last = locate.columns[1];
      sqlite3_bind_text(forward.statement, 1, last.data(), static_cast<int>(last.size()),
                        SQLITE_STATIC);
      sqlite3_bind_int64(forward.statement, 2, locate.row);
      sqlite3_bind_int(forward.statement, 3, kPage);
      forward.Rows();
      read_again(forward);
    }
  }
}

BENCHMARK_CAPTURE(Ours, Locate, kLocate);
BENCHMARK_CAPTURE(Sqlite, Locate, kLocate);
BENCHMARK_CAPTURE(Ours, PageForward, kPageForward);
BENCHMARK_CAPTURE(Sqlite, PageForward, kPageForward);
BENCHMARK_CAPTURE(Ours, PageBack, kPageBack);
BENCHMARK_CAPTURE(Sqlite, PageBack, kPageBack);
BENCHMARK_CAPTURE(Ours, BrowseLocate, BrowseQuery::Locate);
BENCHMARK_CAPTURE(Sqlite, BrowseLocate, BrowseQuery::Locate);
BENCHMARK_CAPTURE(Ours, BrowsePageDown, BrowseQuery::PageDown);
BENCHMARK_CAPTURE(Sqlite, BrowsePageDown, BrowseQuery::PageDown);

// Shows the runs as usual and keeps each one's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration)
        times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
  }
  void PrintRatios() const {
    for (const char* query :
         {"Locate", "PageForward", "PageBack", "BrowseLocate", "BrowsePageDown"}) {
      auto ours = times_.find(std::string("Ours/") + query);
      auto straight = times_.find(std::string("Sqlite/") + query);
      if (ours == times_.end() || straight == times_.end()) continue;
      std::printf("%-12s ours / sqlite3 = %.2f\n", query, ours->second / straight->second);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  char pattern[] = "/tmp/orvalt-bench-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) return 1;
  folder = pattern;
  if (!MakeFile()) {
    std::fprintf(stderr, "the product file could not be made\n");
    return 1;
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  std::filesystem::remove_all(folder);
  return 0;
}
