/*
 * Checks that committed records survive two kinds of stress: two threads adding to one file at
 * once, and a writer process killed while it adds. In both, the writers hand back the identifiers
 * of their records, and a fresh connection then looks each one up by the identifier key.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/product_fixture.h"
#include "tests/support/sqlite_script.h"

namespace {

using appkit::kLevelBenign;
using appkit_testing::ProductThread;

class FileWritersTest : public appkit_testing::ProductTest {
 protected:
  // Whether a record with the identifier is in the file.
  static bool Holds(ProductThread& t, const std::string& guid) {
    // The lookup takes its key from the record buffer, so the identifier has to be stored there
    // first.
    runtime::Store(t.product.File.Field(appkit::kProductGuid), guid);
    return t.access.TryFetch(appkit::ProductGuidKey()) == kLevelBenign;
  }
};

TEST_F(FileWritersTest, TwoThreadsWritingAtOnceLoseNoRecord) {
  constexpr int kEach = 150;
  // One list per thread, so the pushes need no lock; the lists are read after both joins.
  std::vector<std::string> added[2];
  auto writer = [&](int n) {
    ProductThread t(FileName());  // its own buffer, managers and connection
    ASSERT_EQ(t.relate.Open(), kLevelBenign);
    for (int i = 0; i < kEach; ++i) {
      ASSERT_EQ(t.Add("Thread " + std::to_string(n) + " item " + std::to_string(i)), kLevelBenign);
      added[n].push_back(t.Value(appkit::kProductGuid));
    }
  };
  std::thread a(writer, 0);
  std::thread b(writer, 1);
  a.join();
  b.join();

  ProductThread t(FileName());
  ASSERT_EQ(t.relate.Open(), kLevelBenign);
  EXPECT_EQ(t.access.Records(), 2 * kEach);
  for (const auto& guids : added) {
    // A failed ASSERT inside the writer just returns from the lambda, so a thread that stopped
    // early would also show here as a short list.
    ASSERT_EQ(guids.size(), static_cast<std::size_t>(kEach));
    for (const std::string& guid : guids) EXPECT_TRUE(Holds(t, guid)) << guid;
  }
}

TEST_F(FileWritersTest, AWriterKilledMidWayLosesNoCommittedRecord) {
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    // The writer reports each identifier once its insert has committed, and writes until killed.
    ::close(pipe_ends[0]);
    ProductThread t(FileName());
    if (t.relate.Open() != kLevelBenign) ::_exit(1);
    std::string description(2000, 'd');
    for (int i = 0;; ++i) {
      if (t.Add("Item " + std::to_string(i), description, description) != kLevelBenign) ::_exit(2);
      std::string line = t.Value(appkit::kProductGuid) + "\n";
      // A line is 17 bytes, far below the size up to which a pipe write is atomic, so the reader
      // never gets half an identifier.
      if (::write(pipe_ends[1], line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        ::_exit(3);
      }
    }
  }
  ::close(pipe_ends[1]);
  // The parent's copy of the write end must be closed by now, or fgets would never see end of file
  // after the child dies.
  FILE* reports = ::fdopen(pipe_ends[0], "r");
  std::vector<std::string> committed;
  char line[64];
  while (committed.size() < 40 && std::fgets(line, sizeof line, reports) != nullptr) {
    committed.emplace_back(line, 16);
  }
  ::kill(writer, SIGKILL);
  int status = 0;
  ::waitpid(writer, &status, 0);
  while (std::fgets(line, sizeof line, reports) != nullptr) committed.emplace_back(line, 16);
  std::fclose(reports);
  // An exit by itself means a failure in the child: code 1 for opening, 2 for adding, 3 for
  // reporting. The raw status is printed, so code 2 appears as 512 on Linux.
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
  ASSERT_GE(committed.size(), 40u);

  ProductThread t(FileName());
  ASSERT_EQ(t.relate.Open(), kLevelBenign);
  for (const std::string& guid : committed) EXPECT_TRUE(Holds(t, guid)) << guid;
  // There may be more records than reports, because the kill can fall between a commit and the
  // write to the pipe.
  EXPECT_GE(t.access.Records(), static_cast<std::int64_t>(committed.size()));
  t.relate.Close();
  EXPECT_EQ(appkit_testing::RunSql(FileName(), "PRAGMA integrity_check"), "ok");
}

}  // namespace
