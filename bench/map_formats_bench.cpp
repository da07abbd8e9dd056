// Cost of one output record as KML, as GeoJSON and as a CSV line of latitude and
// longitude, and the speed of the UTF-8 check and conversion over a point file's text.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "formats/geojson_writer.h"
#include "formats/kml_writer.h"
#include "formats/record_writers.h"
#include "text/dms.h"
#include "text/utf8_text.h"

using namespace tanjova;

namespace {

// Each runner wraps its record index at this count, so the same 1024 records are visited in turn,
// over and over.
constexpr int kRecords = 1024;

// Records as a survey file has them: identifier, Z and, for `extra`, two extra fields.
struct Records {
  // These are parallel vectors: index i of identifiers, longitudes and latitudes together make one
  // record.
  std::vector<std::string> identifiers;
  std::vector<double> longitudes, latitudes;
  // extraFields and joinedExtra hold the same two fields. KML and GeoJSON take them as separate
  // views, while the CSV writer takes the joined line. The first field carries quotes and a comma
  // inside it.
  std::vector<std::string_view> extraFields = {"\"Bench mark, Jalan Ampang\"", "2026-12-13"};
  std::string joinedExtra = "\"Bench mark, Jalan Ampang\",2026-12-13";
  // Record 2, for example, is "CP10002" at longitude 101.0 + 2 × 1.2345678e-4 = 101.00024691356
  // and latitude 3.0 + 2 × 0.9876543e-4 = 3.00019753086.
  Records() {
    for (int i = 0; i < kRecords; ++i) {
      identifiers.push_back("CP" + std::to_string(10000 + i));
      longitudes.push_back(101.0 + i * 1.2345678e-4);
      latitudes.push_back(3.0 + i * 0.9876543e-4);
    }
  }
};

// The records are built once, on the first call, so building them is never timed and every
// benchmark shares them.
const Records& TheRecords() {
  static const Records records;
  return records;
}

// The span views records.extraFields, so the returned record must not outlive the Records it came
// from. Without extra, the span is empty.
MapRecord RecordAt(const Records& records, int i, bool extra) {
  return {records.identifiers[i],
          "45.123",
          extra ? std::span<const std::string_view>(records.extraFields)
                : std::span<const std::string_view>(),
          5,
          records.longitudes[i],
          records.latitudes[i]};
}

template <typename Write>
void RunRecords(benchmark::State& state, Write write) {
  const Records& records = TheRecords();
  std::string out;
  // The string reserves 1 MiB and is cleared once past 512 KiB, so appends stay within the
  // reserved capacity during timing.
  out.reserve(1 << 20);
  int i = 0;
  for (auto _ : state) {
    if (out.size() > (1 << 19)) out.clear();
    write(out, records, i);
    i = (i + 1) % kRecords;
  }
  // Touching the output after the loop keeps the appends from being dropped as unused.
  benchmark::DoNotOptimize(out.data());
  state.SetItemsProcessed(state.iterations());
}

void Csv(benchmark::State& state) {
  const bool extra = state.range(0) != 0;
  RunRecords(state, [extra](std::string& out, const Records& records, int i) {
    // The field count passed grows by the two extra fields, from 4 to 6, and the extras go in as
    // the already joined text.
    WriteGeographicRecord(out, records.identifiers[i], "45.123", extra ? 6 : 4,
                          extra ? std::string_view(records.joinedExtra) : std::string_view(),
                          records.longitudes[i], records.latitudes[i], false, 4, 7, ',',
                          kLatin1DegreeSign);
  });
}

void Kml(benchmark::State& state) {
  const bool extra = state.range(0) != 0;
  // The second argument is the TextEncoding's integer value as registered below, cast back to the
  // enum.
  const auto encoding = static_cast<TextEncoding>(state.range(1));
  RunRecords(state, [extra, encoding](std::string& out, const Records& records, int i) {
    AppendKmlPlacemark(out, RecordAt(records, i, extra), encoding, 7);
  });
}

void GeoJson(benchmark::State& state) {
  const bool extra = state.range(0) != 0;
  const auto encoding = static_cast<TextEncoding>(state.range(1));
  RunRecords(state, [extra, encoding](std::string& out, const Records& records, int i) {
    AppendGeoJsonFeature(out, RecordAt(records, i, extra), encoding, 7);
  });
}

// 64 MiB of point-file lines; with `accented`, every line holds a UTF-8 "e acute".
std::string PointFileText(bool accented) {
  // Both lines end in CRLF. The accented line differs only by a two-byte é.
  const std::string line = accented ? "CP10001,101.1234567,3.1234567,45.123,Caf\xC3\xA9 corner\r\n"
                                    : "CP10001,101.1234567,3.1234567,45.123,Cafe corner\r\n";
  std::string text;
  text.reserve(64 << 20);
  while (text.size() + line.size() <= (64 << 20)) text += line;
  return text;
}

void ScanUtf8(benchmark::State& state) {
  const std::string text = PointFileText(state.range(0) != 0);
  for (auto _ : state) {
    // Each iteration uses a fresh scanner, fed consecutive 1 MiB slices and then finished. The
    // last slice may be shorter, since substr clamps at the end of the text.
    Utf8Scan scan;
    for (std::size_t at = 0; at < text.size(); at += 1 << 20) {
      scan.Feed(std::string_view(text).substr(at, 1 << 20));
    }
    scan.Finish();
    benchmark::DoNotOptimize(scan.Valid());
  }
  // Bytes are counted per pass over the text, so the reported rate is text throughput.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void ConvertToUtf8(benchmark::State& state) {
  const std::string text = PointFileText(state.range(0) != 0);
  const auto encoding = static_cast<TextEncoding>(state.range(1));
  // The buffer is twice the text, enough for Latin-1 where each byte becomes at most two UTF-8
  // bytes. clear() keeps that capacity, so timed appends write into memory already touched.
  std::string out(text.size() * 2, ' ');  // its pages touched before timing
  for (auto _ : state) {
    out.clear();
    AppendAsUtf8(out, text, encoding);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Args takes integers, so the encodings are passed as their enum values.
constexpr int kUtf8 = static_cast<int>(TextEncoding::kUtf8);
constexpr int kLatin1 = static_cast<int>(TextEncoding::kLatin1);

}  // namespace

BENCHMARK(Csv)->ArgName("extra")->Arg(0)->Arg(1);
// The argument named "latin1" holds the encoding's integer value, whichever encoding it is.
BENCHMARK(Kml)
    ->ArgNames({"extra", "latin1"})
    ->Args({0, kUtf8})
    ->Args({1, kUtf8})
    ->Args({1, kLatin1});
BENCHMARK(GeoJson)
    ->ArgNames({"extra", "latin1"})
    ->Args({0, kUtf8})
    ->Args({1, kUtf8})
    ->Args({1, kLatin1});
// Milliseconds are used because each iteration covers the whole 64 MiB text.
BENCHMARK(ScanUtf8)->ArgName("accented")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ConvertToUtf8)
    ->ArgNames({"accented", "latin1"})
    ->Args({0, kUtf8})
    ->Args({1, kUtf8})
    ->Args({0, kLatin1})
    ->Unit(benchmark::kMillisecond);
