// The job's conversion in chunks on several threads against its conversion on the
// calling thread: the same output to the byte, whatever the chunks and threads, and
// the same failures.

#include <gtest/gtest.h>
#include <sched.h>

#include <cinttypes>
#include <cstdio>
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

// A view of the window's kind: it takes the records' places only (then the job may
// convert in chunks), or lists their rows too (then it converts on the calling thread).
class PlacesView : public JobView {
 public:
  explicit PlacesView(bool placesOnly) : placesOnly_(placesOnly) {}
  bool TakesRecordPlacesOnly() const override { return placesOnly_; }
  void ClearRecordRows() override { places.clear(); }
  void AddRecordRow(std::int64_t, std::string_view, std::string_view, std::string_view,
                    std::string_view, std::optional<std::string_view>) override {}
  void AddRecordPlace(std::int64_t row, const RecordPlace& place) override {
    EXPECT_EQ(row, static_cast<std::int64_t>(places.size()));
    char text[400];
    std::snprintf(text, sizeof text,
                  "in %" PRIu64 " out %" PRIu64 " x %.17g y %.17g to %.17g %.17g at %.17g %.17g%s",
                  place.inputOffset, place.outputOffset, place.inputX, place.inputY, place.outputX,
                  place.outputY, place.lonDeg, place.latDeg, place.suspect ? " suspect" : "");
    places.emplace_back(text);
    inputOffsets.push_back(place.inputOffset);
  }
  void ShowProgress(const JobProgress& report) override { progress.push_back(report); }
  bool CancelRequested() const override {
    return cancelAfterReports > 0 && static_cast<int>(progress.size()) >= cancelAfterReports;
  }
  void ShowOutputPath(std::string_view path) override { shown = path; }
  void ShowFailure(std::string_view message) override { failure = message; }

  int cancelAfterReports = 0;       // asks to stop once this many progress reports came; 0 never
  std::vector<std::string> places;  // every number of each place, written out
  std::vector<std::uint64_t> inputOffsets;
  std::vector<JobProgress> progress;
  std::string shown, failure;

 private:
  bool placesOnly_;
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

// A view that takes the records' places only gets, in chunks, every place the job gives
// on one thread: input offsets (after a byte-order mark and header lines, across CR LF,
// comments and blank lines), output offsets (after what the document puts first: a mark,
// column names, the KML or GeoJSON header, and GeoJSON's first Feature without its
// separator, whichever chunk holds it), the numbers and what is suspect; and the same
// output. Its progress comes after every chunk, never goes back and ends at the input's end.
TEST_F(ChunkedConversionTest, APlacesOnlyViewGetsTheOneThreadPlacesFromChunks) {
  // Records in the zone and outside it, without numbers, with extra fields; comments,
  // blank and short lines.
  std::string lines;
  for (int i = 0; i < 300; ++i) {
    const std::string id = "P" + std::to_string(i);
    if (i % 50 == 0) lines += "# sheet " + std::to_string(i) + "\r\n";
    if (i % 41 == 0) lines += "\r\n  \n";
    if (i % 37 == 0) lines += "short,line\n";
    if (i % 23 == 0) {
      lines += id + ",abc,5.4,1\r\n";
    } else if (i % 19 == 0) {
      lines += id + ",150.5,50.5,2,far\n";
    } else {
      lines += id + "," + std::to_string(100.3 + i * 1e-4) + "," + std::to_string(5.4 - i * 1e-4) +
               "," + std::to_string(i % 9) + (i % 7 == 0 ? ",note,x\r\n" : "\n");
    }
  }
  lines += "P300,100.31,5.41,3";  // without a line end
  const std::string header = "Station,Long,Lat,h\r\n";
  const std::string mark = "\xEF\xBB\xBF";
  struct Case {
    const char* what;
    std::string input;
    int headerLines;
    OutputFormat format;
    bool writeHeader;
  };
  const Case cases[] = {
      {"CSV after a byte-order mark and a header line", mark + header + lines, 1,
       OutputFormat::kCsv, false},
      {"CSV with column names written", header + lines, 1, OutputFormat::kCsv, true},
      {"KML", mark + lines, 0, OutputFormat::kKml, false},
      {"GeoJSON, the first Feature after comments", header + "#a\n#b\n\n" + lines, 1,
       OutputFormat::kGeoJson, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(dir.File("in.csv"), c.input);
    settings.inputPath = dir.File("in.csv");
    settings.headerLines = c.headerLines;
    settings.outputFormat = c.format;
    settings.writeHeader = c.writeHeader;
    settings.source = c.format == OutputFormat::kCsv ? SystemId::kWgs84 : SystemId::kGdm2000;
    settings.target =
        c.format == OutputFormat::kCsv ? SystemId::kCassiniGeocentric : SystemId::kWgs84;
    PlacesView one(false);
    ASSERT_TRUE(RunConvertJobTo(settings, one, dir.File("one.out"),
                                {.workers = 2, .chunkBytes = 16, .minimumInputBytes = 0}))
        << one.failure;
    const std::string expected = ReadBytes(dir.File("one.out"));
    ASSERT_EQ(one.places.size(), 301u);
    for (std::uint64_t offset : one.inputOffsets) ASSERT_EQ(c.input.at(offset), 'P') << offset;
    std::size_t suspect = 0;
    for (const std::string& place : one.places) suspect += place.ends_with(" suspect");
    EXPECT_GE(suspect, 13u + 15u * (c.format == OutputFormat::kCsv));  // no numbers (+ far)

    for (int workers : {1, 3}) {
      for (std::size_t chunkBytes : {std::size_t{1}, std::size_t{200}, std::size_t{4096}}) {
        SCOPED_TRACE(std::to_string(workers) + " workers, chunks of " + std::to_string(chunkBytes));
        PlacesView chunked(true);
        ASSERT_TRUE(
            RunConvertJobTo(settings, chunked, dir.File("chunked.out"),
                            {.workers = workers, .chunkBytes = chunkBytes, .minimumInputBytes = 0}))
            << chunked.failure;
        EXPECT_EQ(ReadBytes(dir.File("chunked.out")), expected);
        EXPECT_EQ(chunked.places, one.places);
        EXPECT_EQ(chunked.shown, dir.File("chunked.out"));
        // Converted in chunks: progress after each of them, where one thread reports
        // once at the end of so few records.
        ASSERT_GT(chunked.progress.size(), one.progress.size() + 2);
        for (std::size_t i = 1; i < chunked.progress.size(); ++i) {
          EXPECT_GE(chunked.progress[i].inputBytesRead, chunked.progress[i - 1].inputBytesRead);
          EXPECT_GE(chunked.progress[i].records, chunked.progress[i - 1].records);
        }
        EXPECT_EQ(chunked.progress.back().inputBytesRead, c.input.size());
        EXPECT_EQ(chunked.progress.back().inputBytes, c.input.size());
        EXPECT_EQ(chunked.progress.back().records, 301);
      }
    }
  }
}

// Cancel in chunks stops the job after the chunk it was asked in, as on one thread:
// "Cancelled", no output file, the earlier file of that name as it was.
TEST_F(ChunkedConversionTest, CancelStopsAPlacesOnlyViewsJobInChunks) {
  WriteBytes(dir.File("in.csv"), ManyRecords(3000));
  settings.inputPath = dir.File("in.csv");
  WriteBytes(dir.File("out.csv"), "earlier output\n");
  PlacesView view(true);
  view.cancelAfterReports = 2;
  EXPECT_FALSE(RunConvertJobTo(settings, view, dir.File("out.csv"),
                               {.workers = 2, .chunkBytes = 4096, .minimumInputBytes = 0}));
  EXPECT_EQ(view.failure, kCancelledMessage);
  EXPECT_TRUE(view.shown.empty());
  EXPECT_EQ(ReadBytes(dir.File("out.csv")), "earlier output\n");
  EXPECT_EQ(FolderListing(dir.path()), "in.csv\nout.csv\n");
  ASSERT_GE(view.progress.size(), 2u);
  EXPECT_EQ(view.progress.back().records, static_cast<std::int64_t>(view.places.size()));
  EXPECT_LT(view.progress.back().inputBytesRead, view.progress.back().inputBytes)
      << "stopped early";
}

}  // namespace
