// The engine against PROJ, one test per cct run. Each prints, for every comparison it
// carries, the largest difference on the ground and the allowance it is held to.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <iostream>
#include <string>

#include "cct.h"
#include "reference_checks.h"

namespace {

using reference::AllRuns;
using reference::CheckResult;

// Holds the cct path, the text cct gives for its version, and that version parsed by ProjRelease.
struct Tool {
  std::string cct;
  std::string version;
  int release = 0;
};

// The function-local static is built on the first call, so the search for cct and the version
// query happen once per process and every test instance reuses the result. When no cct is found,
// the version stays empty and the release stays 0.
const Tool& CctTool() {
  static const Tool tool = [] {
    Tool t;
    t.cct = reference::FindCct();
    if (!t.cct.empty()) {
      t.version = reference::CctVersion(t.cct);
      t.release = reference::ProjRelease(t.version);
    }
    return t;
  }();
  return tool;
}

// to_chars writes no terminator, so the string is built from buf up to r.ptr; the fixed format
// also keeps the output free of locale settings.
std::string Fixed(double v, int decimals) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  return std::string(buf, r.ptr);
}

std::string Mm(double v) { return Fixed(v, 4) + " mm"; }

// The north and east part is guarded by largestNorthMm >= 0, so it also appears for cartesian
// points, where both values are 0. Height is appended only when it was compared, since -1 marks
// "not compared".
std::string Summary(const CheckResult& c) {
  std::string s = c.name + ": largest " + Mm(c.largestMm) + " at " + Fixed(c.whereLat, 1) + " N " +
                  Fixed(c.whereLon, 1) + " E";
  if (c.largestNorthMm >= 0)
    s += " (north " + Mm(c.largestNorthMm) + ", east " + Mm(c.largestEastMm) + ")";
  if (c.largestHeightMm >= 0) s += ", height " + Mm(c.largestHeightMm);
  s += "; allowance " + reference::DescribeAllowance(c.allowance);
  return s;
}

// The parameter is an index into AllRuns().
class AgainstProj : public ::testing::TestWithParam<size_t> {};

TEST_P(AgainstProj, WithinAllowance) {
  const Tool& tool = CctTool();
  if (tool.cct.empty()) {
    GTEST_SKIP() << "PROJ's cct was not found ($TANJOVA_CCT, or cct on PATH; install Debian "
                    "proj-bin): the cross-check against PROJ is skipped";
  }
  // An unparsed version gives release 0, so it is skipped here as well.
  if (tool.release < reference::kOldestProj) {
    GTEST_SKIP() << "the cross-check needs PROJ 9.1.1 or later; " << tool.cct << " reports \""
                 << tool.version << "\"";
  }

  // Each test starts its own cct run. An error, or a run that yields no checks, stops the test
  // before any comparison is reported.
  const reference::RunOutcome outcome = AllRuns()[GetParam()].execute(tool.cct);
  ASSERT_TRUE(outcome.error.empty()) << outcome.error;
  ASSERT_FALSE(outcome.checks.empty());

  // This is the largest difference over all checks in the run, recorded as a property after the
  // loop.
  double largest = 0.0;
  for (const CheckResult& c : outcome.checks) {
    std::cout << "[ reference ] " << Summary(c) << std::endl;
    largest = std::max(largest, c.largestMm);
    EXPECT_GT(c.points, 0) << c.name;
    EXPECT_EQ(c.failures, 0) << c.name << ": " << c.failures << " of " << c.points
                             << " points beyond the allowance of "
                             << reference::DescribeAllowance(c.allowance) << c.firstFailures;
  }
  // Only the first check's allowance is recorded, even when checks in a run are held to different
  // kinds.
  RecordProperty("allowance", reference::DescribeAllowance(outcome.checks.front().allowance));
  RecordProperty("largest_mm", Mm(largest));
}

// One instance is made for each run. Test names come from Run::name, which the header keeps to
// letters, digits and underscores, as test names need.
INSTANTIATE_TEST_SUITE_P(Pipelines, AgainstProj, ::testing::Range<size_t>(0, AllRuns().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           return AllRuns()[info.param].name;
                         });

}  // namespace
