// The number text against the standard library's own conversions, side by
// side: formatNumber against std::to_chars(float), parseNumber against
// std::from_chars(float). Each runs over the same fixed inputs; compare the
// time per item of each pair. Apart from the pairs: formatNumber on the
// whole numbers the game prints (its quick way), and parseNumber on
// entries of 19 digits at the ends of the double range (its slowest).

#include <benchmark/benchmark.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "console/number_entry.h"
#include "console/number_text.h"

namespace {

// A fixed mix of singles: the small whole numbers the game prints, short
// fractions, values spread over the whole range by bit pattern, and a few
// denormals.
std::vector<float> mixedSingles() {
  std::vector<float> values;
  for (int i = -10; i <= 100; ++i) values.push_back(static_cast<float>(i));
  for (int i = 1; i <= 100; ++i) values.push_back(static_cast<float>(i) / 8.0F);
  for (int i = 1; i <= 100; ++i) values.push_back(static_cast<float>(i) / 100.0F);
  std::uint32_t state = 12345;
  while (values.size() < 1000) {
    state = state * 1664525U + 1013904223U;  // a fixed sequence, not a random one
    const float value = std::bit_cast<float>(state);
    if (std::isfinite(value)) values.push_back(value);
  }
  for (std::uint32_t bits = 1; bits < 0x0080'0000; bits *= 7) {
    values.push_back(std::bit_cast<float>(bits));
  }
  return values;
}

const std::vector<float>& singles() {
  static const std::vector<float> values = mixedSingles();
  return values;
}

// Scores, tries left and counts: small whole numbers of either sign.
const std::vector<float>& wholeSingles() {
  static const std::vector<float> values = [] {
    std::vector<float> whole;
    for (int i = -10; i <= 100; ++i) whole.push_back(static_cast<float>(i));
    return whole;
  }();
  return values;
}

template <const std::vector<float>& (*Values)()>
void formatNumber(benchmark::State& state) {
  for (auto _ : state) {
    for (const float value : Values()) {
      auto text = qv::formatNumber(value);
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Values().size()));
}

void toCharsFloat(benchmark::State& state) {
  std::array<char, 32> text;
  for (auto _ : state) {
    for (const float value : singles()) {
      const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
      benchmark::DoNotOptimize(written.ptr);
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(singles().size()));
}

// Entries in the common syntax of both readers.
constexpr std::array<std::string_view, 3> TypicalEntries = {"7", "3.5", "-12"};
constexpr std::array<std::string_view, 4> LongEntries = {
    "3.14159265358979323846264338327950288",
    "-0.000000000000000000001234567890123456789e+10",
    "123456789012345678901234567890",
    "6.0221407612345E23",
};
constexpr std::array<std::string_view, 4> ExtremeEntries = {
    "2.225073858507201136E-308",
    "1.797693134862315708E308",
    "4.940656458412465441E-324",
    "-9.999999999999999999E-100",
};

template <const auto& Entries>
void parseNumber(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string_view entry : Entries) {
      auto read = qv::parseNumber(entry, 0);
      benchmark::DoNotOptimize(read);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Entries.size()));
}

template <const auto& Entries>
void fromCharsFloat(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string_view entry : Entries) {
      float value = 0;
      const auto read = std::from_chars(entry.data(), entry.data() + entry.size(), value);
      benchmark::DoNotOptimize(read);
      benchmark::DoNotOptimize(value);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Entries.size()));
}

// In pairs, each beside its standard-library counterpart.
BENCHMARK(formatNumber<singles>)->Name("formatNumber");
BENCHMARK(toCharsFloat);
BENCHMARK(parseNumber<TypicalEntries>)->Name("parseNumber/typical");
BENCHMARK(fromCharsFloat<TypicalEntries>)->Name("fromCharsFloat/typical");
BENCHMARK(parseNumber<LongEntries>)->Name("parseNumber/long");
BENCHMARK(fromCharsFloat<LongEntries>)->Name("fromCharsFloat/long");
// Apart from the pairs.
BENCHMARK(formatNumber<wholeSingles>)->Name("formatNumber/whole");
BENCHMARK(parseNumber<ExtremeEntries>)->Name("parseNumber/extreme");

}  // namespace
