// Runs every comparison with PROJ and prints one tab-separated line per comparison,
// for scripts/accuracy. Exit status: 0 when every run worked (whatever the
// differences), 1 when a run failed, 2 when cct is missing or too old.

#include <cstdio>
#include <iostream>
#include <string>

#include "cct.h"
#include "reference_checks.h"

namespace {

// Prints with six decimals in fixed form, so every numeric column reads the same way; for example
// 0.0125 becomes 0.012500.
std::string Number(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6f", v);  // the C locale: nothing here sets another
  return buf;
}

// Gives the short key written in the allowance column, one for each of the three kinds; the empty
// string after the switch is reached only for a value outside those enumerators.
const char* AllowanceKey(reference::AllowanceKind kind) {
  switch (kind) {
    case reference::AllowanceKind::kExact:
      return "exact";
    case reference::AllowanceKind::kCassiniReverse:
      return "cassini-inverse";
    case reference::AllowanceKind::kRsoInverse:
      return "rso-inverse";
  }
  return "";
}

}  // namespace

// Both exit-2 checks come before anything reaches stdout, so a missing or too-old cct produces no
// header at all.
int main() {
  const std::string cct = reference::FindCct();
  if (cct.empty()) {
    std::cerr
        << "reference_report: PROJ's cct was not found (install proj-bin or set TANJOVA_CCT)\n";
    return 2;
  }
  const std::string version = reference::CctVersion(cct);
  // ProjRelease returns 0 when it cannot read the version text, and 0 is below kOldestProj, so an
  // unreadable version is refused like an old one.
  if (reference::ProjRelease(version) < reference::kOldestProj) {
    std::cerr << "reference_report: needs PROJ 9.1.1 or later; cct reports \"" << version << "\"\n";
    return 2;
  }
  // The version line and the column header are written once, ahead of every run's rows, and the
  // header names one column for each field printed per check below.
  std::cout << "# cct\t" << version << "\n";
  std::cout << "run\tname\tstep\troute\tzone\tyear\tallowance\tpoints\tfailures\tlargest_mm\t"
               "where_lat\twhere_lon\tnorth_mm\teast_mm\theight_mm\tworst_share\t"
               "allowance_at_largest_mm\tcause\n";
  // A failed run sets status 1 and the loop goes on, so later runs still print. Points beyond an
  // allowance only show in the failures column and never change the exit status.
  int status = 0;
  for (const reference::Run& run : reference::AllRuns()) {
    const reference::RunOutcome outcome = run.execute(cct);
    if (!outcome.error.empty()) {
      std::cerr << "reference_report: " << run.name << ": " << outcome.error << "\n";
      status = 1;
      continue;
    }
    // A check whose heights were not compared prints -1.000000 in height_mm, because
    // largestHeightMm keeps its -1 default.
    for (const reference::CheckResult& c : outcome.checks) {
      std::cout << run.name << '\t' << c.name << '\t' << c.step << '\t' << c.route << '\t' << c.zone
                << '\t' << c.year << '\t' << AllowanceKey(c.allowance) << '\t' << c.points << '\t'
                << c.failures << '\t' << Number(c.largestMm) << '\t' << Number(c.whereLat) << '\t'
                << Number(c.whereLon) << '\t' << Number(c.largestNorthMm) << '\t'
                << Number(c.largestEastMm) << '\t' << Number(c.largestHeightMm) << '\t'
                << Number(c.worstShare) << '\t' << Number(c.allowanceAtLargestMm) << '\t' << c.cause
                << '\n';
    }
  }
  return status;
}
