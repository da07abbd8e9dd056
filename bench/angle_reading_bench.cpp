// Cost of reading one X or Y field: a decimal number through the decimal reader and
// through the angle reader of latitude/longitude sources, and degrees, minutes and
// seconds in their forms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "text/decimal_reading.h"
#include "text/dms.h"
#include "text/dms_reading.h"

using namespace tanjova;

namespace {

// Longitudes over the peninsula, so that no field is read twice back to back.
std::vector<std::string> Decimals() {
  std::vector<std::string> texts;
  for (int i = 0; i < 1024; ++i) texts.push_back(std::to_string(99.6 + i * 0.0049117));
  return texts;
}

// The same longitudes as AppendDms writes them (4 seconds decimals), with the degree
// sign and the minutes and seconds marks replaced by `degree`, `minutes` and `seconds`.
std::vector<std::string> DmsTexts(std::string_view degree, std::string_view minutes,
                                  std::string_view seconds) {
  std::vector<std::string> texts;
  for (int i = 0; i < 1024; ++i) {
    std::string written;
    AppendDms(written, 99.6 + i * 0.0049117, 4);
    std::string text;
    for (const char c : written) {
      if (c == kLatin1DegreeSign[0]) {
        text += degree;
      } else if (c == '\'') {
        text += minutes;
      } else if (c == '"') {
        text += seconds;
      } else {
        text.push_back(c);
      }
    }
    texts.push_back(text);
  }
  return texts;
}

template <typename Reader>
void Run(benchmark::State& state, const std::vector<std::string>& texts, Reader read) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(read(texts[i]));
    i = (i + 1) % texts.size();
  }
  state.SetItemsProcessed(state.iterations());
}

void DecimalNumber(benchmark::State& s) {
  Run(s, Decimals(), [](const std::string& t) { return ReadDecimalNumberIfAny(t); });
}
void DecimalAsAngle(benchmark::State& s) {
  Run(s, Decimals(), [](const std::string& t) { return ReadAngleIfAny(t); });
}
void DmsLatin1(benchmark::State& s) {
  Run(s, DmsTexts("\xB0", "'", "\""), [](const std::string& t) { return ReadAngleIfAny(t); });
}
void DmsUtf8Primes(benchmark::State& s) {
  Run(s, DmsTexts("\xC2\xB0", "\xE2\x80\xB2", "\xE2\x80\xB3"),
      [](const std::string& t) { return ReadAngleIfAny(t); });
}
void DmsColons(benchmark::State& s) {
  Run(s, DmsTexts(":", ":", ""), [](const std::string& t) { return ReadAngleIfAny(t); });
}

BENCHMARK(DecimalNumber);
BENCHMARK(DecimalAsAngle);
BENCHMARK(DmsLatin1);
BENCHMARK(DmsUtf8Primes);
BENCHMARK(DmsColons);

}  // namespace
