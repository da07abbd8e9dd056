// The job's conversion in chunks on several threads against its conversion on the
// calling thread: the same output to the byte, whatever the chunks and threads, and
// the same failures.

#include <gtest/gtest.h>
#include <sched.h>

#include <filesystem>
#include <string>
#include <vector>

#include "job/convert_job.h"
#include "job/job_settings.h"
#include "temp_dir.h"

using namespace tanjova;

namespace {

using namespace std::string_literals;

class View : public JobView {
 public:
  explicit View(bool listsRows) : listsRows_(listsRows) {}
  bool ListsRecordRows() const override { return listsRows_; }
  void ClearRecordRows() override { rows.clear(); }
  void AddRecordRow(std::int64_t row, std::string_view identifier, std::string_view,
                    std::string_view, std::string_view, std::optional<std::string_view>) override {
    rows.push_back(std::to_string(row) + ":" + std::string(identifier));
  }
  void ShowOutputPath(std::string_view path) override { shown = path; }
  void ShowFailure(std::string_view message) override { failure = message; }
  void ShowProgress(const JobProgress&) override { ++progressReports; }

  int progressReports = 0;  // the job on one thread reports its progress; in chunks it does not
  std::vector<std::string> rows;
  std::string shown, failure;

 private:
  bool listsRows_;
};

std::string ManyRecords(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += "P" + std::to_string(i) + "," + std::to_string(100.0 + i * 1e-4) + "," +
            std::to_string(5.0 + i * 1e-4) + "," + std::to_string(i % 50) +
            (i % 7 == 0 ? ",note,x\r\n" : "\n");
    if (i % 97 == 0) text += "# sheet " + std::to_string(i) + "\r\n";
    if (i % 89 == 0) text += "short,line\n\n";
  }
  return text;
}

class ChunkedConversionTest : public ::testing::Test {
 protected:
  // Every test starts from the defaults.
  JobSettings settings;
  TempDir dir;
};

TEST_F(ChunkedConversionTest, OutputIsTheOneThreadOutputWhateverTheChunks) {
  const std::string longLine = "L1,100.3,5.4,1," + std::string(100000, 'x') + "\n";
  struct Case {
    const char* what;
    std::string input;
    int headerLines;
  };
  const Case cases[] = {
      {"an empty file", "", 0},
      {"header lines only", "ID,Long,Lat,h\nsecond\n", 3},
      {"header lines longer than a chunk", std::string(5000, 'h') + "\n" + ManyRecords(50), 1},
      {"many records, comments and odd lines", ManyRecords(3000), 2},
      {"a line longer than a chunk", "P1,100.3,5.4,1\n" + longLine + longLine + "# end\n", 0},
      {"CR LF, a lone CR line, a last line ending in CR without LF",
       "P1,100.3,5.4,1\r\n\r\n#c\r\nP2,100.4,5.5,2\r", 0},
      {"a last comment without line end", ManyRecords(20) + "#last", 0},
      {"NUL bytes", "P\0 1,100.3,5.4,1\n#\0\n\0,\0,\0,\0\n"s, 0},
  };
  const JobThreading oneThread;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(dir.File("in.csv"), c.input);
    settings.inputPath = dir.File("in.csv");
    settings.headerLines = c.headerLines;
    // A view that lists the records gets them in order from the calling thread, even
    // when chunks are asked for.
    View listing(true);
    ASSERT_TRUE(RunConvertJobTo(settings, listing, dir.File("one.csv"),
                                {.workers = 2, .chunkBytes = 16, .minimumInputBytes = 0}));
    const std::string expected = ReadBytes(dir.File("one.csv"));
    // One row per record line of the output, numbered in order.
    std::size_t recordLines = 0;
    for (std::size_t at = 0; at < expected.size(); at = expected.find("\r\n", at) + 2) {
      if (expected[at] != '#') ++recordLines;
    }
    ASSERT_EQ(listing.rows.size(), recordLines);
    for (std::size_t i = 0; i < listing.rows.size(); ++i) {
      ASSERT_EQ(listing.rows[i].substr(0, listing.rows[i].find(':')), std::to_string(i));
    }
    for (int workers : {1, 2, 4}) {
      for (std::size_t chunkBytes : {std::size_t{1}, std::size_t{5}, std::size_t{64},
                                     std::size_t{4096}, std::size_t{1} << 20}) {
        View view(false);
        ASSERT_TRUE(
            RunConvertJobTo(settings, view, dir.File("chunked.csv"),
                            {.workers = workers, .chunkBytes = chunkBytes, .minimumInputBytes = 0}))
            << view.failure;
        EXPECT_TRUE(view.rows.empty());
        EXPECT_EQ(view.shown, dir.File("chunked.csv"));
        ASSERT_EQ(ReadBytes(dir.File("chunked.csv")), expected)
            << workers << " workers, chunks of " << chunkBytes;
      }
    }
  }
}

// A job with PROJ steps at both ends (each thread runs its own PROJ objects): the same
// output on any number of threads; an EPSG code the job cannot use fails it before
// anything is written.
TEST_F(ChunkedConversionTest, EpsgStepsGiveTheOneThreadOutputOnEveryThread) {
  std::string input;
  for (int i = 0; i < 4000; ++i) {
    input += "E" + std::to_string(i) + "," + std::to_string(-20000.0 + 7.5 * i) + "," +
             std::to_string(-30000.0 + 11.25 * i) + ",0\n";
  }
  WriteBytes(dir.File("in.csv"), input);
  settings.inputPath = dir.File("in.csv");
  settings.source = SystemId::kGdm2000;
  settings.sourceEpsg = {3377, true};  // GDM2000 / Johor Grid
  settings.target = SystemId::kWgs84;
  settings.targetEpsg = {3168, true};  // Kertau (RSO) / RSO Malaya (m), through PROJ's shift
  View one(false);
  ASSERT_TRUE(RunConvertJobTo(settings, one, dir.File("one.csv"), JobThreading{}));
  const std::string expected = ReadBytes(dir.File("one.csv"));
  ASSERT_EQ(expected.find("nan"), std::string::npos);
  for (int workers : {1, 2, 4}) {
    View view(false);
    ASSERT_TRUE(RunConvertJobTo(settings, view, dir.File("chunked.csv"),
                                {.workers = workers, .chunkBytes = 4096, .minimumInputBytes = 0}))
        << view.failure;
    EXPECT_EQ(ReadBytes(dir.File("chunked.csv")), expected) << workers << " workers";
  }

  settings.targetEpsg = {5703, false};  // a vertical system
  View refused(false);
  EXPECT_FALSE(RunConvertJobTo(settings, refused, dir.File("refused.csv"), JobThreading{}));
  EXPECT_EQ(refused.failure,
            "EPSG:5703 (NAVD88 height) is a vertical system; EPSG names a latitude/longitude "
            "(geographic 2D) or projected system here");
  EXPECT_FALSE(std::filesystem::exists(dir.File("refused.csv")));
}

// A write that fails part way stops the job with the message of the one-thread job,
// whether the output is a device or the standard output, and leaves no file behind.
TEST_F(ChunkedConversionTest, AWriteFailureIsReportedAsOnOneThread) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  WriteBytes(dir.File("in.csv"), ManyRecords(20000));
  settings.inputPath = dir.File("in.csv");
  const JobThreading chunked{.workers = 2, .chunkBytes = 4096, .minimumInputBytes = 0};
  View one(true), view(false);
  EXPECT_FALSE(RunConvertJobTo(settings, one, "/dev/full"));
  EXPECT_FALSE(RunConvertJobTo(settings, view, "/dev/full", chunked));
  EXPECT_EQ(view.failure, one.failure);
  EXPECT_EQ(view.failure, "Cannot write output file \"/dev/full\": No space left on device");
  EXPECT_EQ(FolderListing(dir.path()), "in.csv\n");
}

// The default threading of the command line: a small file stays on the calling thread,
// a large one is chunked; both give the one-thread output.
TEST_F(ChunkedConversionTest, ByDefaultLargeFilesGiveTheOneThreadOutputToo) {
  cpu_set_t allowed;
  if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) < 2) {
    GTEST_SKIP() << "one processor: by default nothing is chunked";
  }
  const std::string records = ManyRecords(80000);  // above the default minimum size
  ASSERT_GT(records.size(), JobThreading{}.minimumInputBytes);
  WriteBytes(dir.File("in.csv"), records);
  settings.inputPath = dir.File("in.csv");
  View one(true), view(false);
  ASSERT_TRUE(RunConvertJobTo(settings, one, dir.File("one.csv")));
  ASSERT_TRUE(RunConvertJobTo(settings, view, dir.File("default.csv")));
  EXPECT_EQ(ReadBytes(dir.File("default.csv")), ReadBytes(dir.File("one.csv")));
  EXPECT_GT(one.progressReports, 0);
  EXPECT_EQ(view.progressReports, 0) << "by default the large file was not converted in chunks";
}

}  // namespace
