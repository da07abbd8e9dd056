/*
 * Checks how an output path is built from an input path and a target's suffix, how a file name's
 * extension is found, and how a target name leads to its suffix. SuffixOf turns a target name into
 * a suffix through SystemFromName and the catalogue, so the path cases use the same lookup as the
 * front-ends.
 */
#include "files/output_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "routes/catalogue.h"

using namespace tanjova;

namespace {

// The suffix of the target a name names, letter case ignored, as the front-ends find it.
std::string_view SuffixOf(std::string_view targetName) {
  const std::optional<SystemId> target = SystemFromName(targetName);
  // A name that matches nothing gives "(no target)", so a failed lookup shows up as that text in
  // the output path of a failing case.
  return target ? SystemOf(*target).outputSuffix : std::string_view("(no target)");
}

TEST(OutputPathFor, NamesTheOutputBesideTheInput) {
  struct Case {
    const char* input;
    const char* target;
    const char* output;
  };
  // For example, "/data/pts.old.csv" to the geocentric Cassini keeps "pts.old" as the stem,
  // because only the name's last dot starts the extension, and puts "-cas" before ".csv".
  const Case cases[] = {
      {"/data/pts.csv", "WGS84", "/data/pts-wgs.csv"},
      {"/data/pts.old.csv", "Cassini-Soldner Geocentric", "/data/pts.old-cas.csv"},
      {"/data/pts.csv", "MRSO(Old)", "/data/pts-mrso.csv"},
      {"/data/pts.csv", "RSO Geocentric for Peninsular", "/data/pts-rso-geo.csv"},
      {"/data/pts.csv", "Cassini-Soldner(Old)", "/data/pts-cas_soldner.csv"},
      {"/data/pts.csv", "GDM2000", "/data/pts-gdm2000.csv"},
      {"/data/pts.csv", "MRT48", "/data/pts-mrt48.csv"},
      {"pts.TXT", "wgs84", "pts-wgs.TXT"},
      {"pts.csv", "cassini-soldner(old)", "pts-cas_soldner.csv"},
      // Only the file name's extension counts; dots in folders never do.
      {"/data/pts", "WGS84", "/data/pts-wgs"},
      {"/data/survey.2024/pts", "MRSO(Old)", "/data/survey.2024/pts-mrso"},
      {"/data/survey.2024/pts.txt", "MRSO(Old)", "/data/survey.2024/pts-mrso.txt"},
      {"./pts", "WGS84", "./pts-wgs"},
      {"a.b.c.d.e.f.g.h.i.j.k.l.m.n.o.p.q.r.s.t.u.v.csv", "WGS84",
       "a.b.c.d.e.f.g.h.i.j.k.l.m.n.o.p.q.r.s.t.u.v-wgs.csv"},
      // Blanks right after the last "." are not part of the extension.
      {"/data/pts. csv", "WGS84", "/data/pts-wgs.csv"},
      {"/data/pts.", "WGS84", "/data/pts-wgs."},
      {"", "WGS84", "-wgs"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OutputPathFor(c.input, SuffixOf(c.target)), c.output)
        << c.input << " to " << c.target;
  }
}

TEST(FileExtensionOf, TakesTheTextAfterTheFileNamesLastDot) {
  EXPECT_EQ(FileExtensionOf("/data/pts.old.csv"), "csv");
  // The dot here is in a folder name, so the file has no extension.
  EXPECT_EQ(FileExtensionOf("/data/v1.2/pts"), "");
  // The tab and blank after the dot are dropped, as with "pts. csv" above.
  EXPECT_EQ(FileExtensionOf("pts.\t csv"), "csv");
  EXPECT_EQ(FileExtensionOf("pts"), "");
}

TEST(OutputSuffix, MatchesTheTargetWithoutRegardToLetterCase) {
  EXPECT_EQ(SuffixOf("WGS84"), "-wgs");
  EXPECT_EQ(SuffixOf("CASSINI-SOLDNER GEOCENTRIC"), "-cas");
  EXPECT_EQ(SuffixOf("mrso(old)"), "-mrso");
  // Any other text names no target.
  EXPECT_FALSE(SystemFromName("WGS84 "));
  // An empty name, like a trailing blank, names no target.
  EXPECT_FALSE(SystemFromName(""));
}

}  // namespace
