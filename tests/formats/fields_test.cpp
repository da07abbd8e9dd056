#include "formats/fields.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace tanjova;

namespace {

struct SplitCase {
  std::string line;
  char separator;
  std::vector<std::string> fields;
};

TEST(SplitFields, CutsAtSeparatorsAndDropsBlanksAfterThem) {
  const SplitCase cases[] = {
      {"a, ,b", ',', {"a", "", "b"}},
      {"a,b,", ',', {"a", "b", ""}},
      {"a,,b", ',', {"a", "", "b"}},
      {",", ',', {"", ""}},
      {"", ',', {}},
      {" \t  ", ',', {}},
      {"  a ,\t b  ,c ", ',', {"a ", "b  ", "c "}},
      {"P1,101.5,3.5,10", ',', {"P1", "101.5", "3.5", "10"}},
      {"a,  ", ',', {"a", ""}},
      {"# x, y", ',', {"# x", "y"}},
      {"pts.old.csv", '.', {"pts", "old", "csv"}},
      {"pts. csv", '.', {"pts", "csv"}},
      {std::string("a\0b,c", 5), ',', {std::string("a\0b", 3), "c"}},
      // Quoted fields keep their quotes; separators inside them do not split.
      {R"("P1","100.3","5.4","1")", ',', {R"("P1")", R"("100.3")", R"("5.4")", R"("1")"}},
      {R"("a,b", "c""d,e" ,f)", ',', {R"("a,b")", R"("c""d,e" )", "f"}},
      {R"("a"x,y)", ',', {R"("a"x)", "y"}},
      {R"(a"b,c)", ',', {R"(a"b)", "c"}},
      {R"("a,""b)", ',', {R"("a,""b)"}},
      {R"("",",")", ',', {R"("")", R"(",")"}},
      // Semicolons, with the quote rule.
      {R"(P1;"101,5";3,5; 10;"a;b")", ';', {"P1", R"("101,5")", "3,5", "10", R"("a;b")"}},
      // Tabs: two tabs hold an empty field; blanks after a tab are dropped, tabs are not.
      {"P1\t\t3.5\t 10", '\t', {"P1", "", "3.5", "10"}},
      {"\tP1\t\"a\tb\"", '\t', {"", "P1", "\"a\tb\""}},
      {" \t \t", '\t', {}},
      // Column files: runs of blanks and tabs, no empty field, no quote rule.
      {"  P1   101.5\t 3.5 10  ", ' ', {"P1", "101.5", "3.5", "10"}},
      {"\"a b\" c", ' ', {"\"a", "b\"", "c"}},
      {" \t ", ' ', {}},
  };
  std::vector<std::string_view> fields;
  for (const SplitCase& c : cases) {
    const std::size_t n = SplitFields(c.line, c.separator, fields);
    EXPECT_EQ(n, c.fields.size()) << "line \"" << c.line << "\"";
    EXPECT_EQ(std::vector<std::string>(fields.begin(), fields.end()), c.fields)
        << "line \"" << c.line << "\"";
  }
}

TEST(SplitFields, KeepsEveryFieldOfALongRecord) {
  std::string line;
  for (int i = 0; i < 3000; ++i) {
    if (i > 0) line += ',';
    line += std::to_string(i);
  }
  std::vector<std::string_view> fields;
  ASSERT_EQ(SplitFields(line, ',', fields), 3000u);
  EXPECT_EQ(fields[1999], "1999");
  EXPECT_EQ(fields[2000], "2000");
  EXPECT_EQ(fields[2999], "2999");
}

TEST(FieldValue, ReadsInsideTheQuotes) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"100.3", "100.3"},           {R"("100.3")", "100.3"},
      {R"("1,5" )", "1,5"},         {R"("a""b"x)", R"(a""b)"},
      {R"("open,end)", "open,end"}, {R"(")", ""},
      {R"(x"y")", R"(x"y")"},       {"", ""},
  };
  for (const auto& [field, value] : cases) EXPECT_EQ(FieldValue(field), value) << field;
}

TEST(FieldAt, ColumnsOutsideTheRecordReadAsEmptyText) {
  const std::vector<std::string_view> fields = {"id", "x", "y", "z"};
  EXPECT_EQ(FieldAt(fields, 1), "id");
  EXPECT_EQ(FieldAt(fields, 4), "z");
  for (int column : {0, -1, 5, 1000, -2147483647 - 1, 2147483647}) {
    EXPECT_EQ(FieldAt(fields, column), "") << column;
  }
}

TEST(JoinExtraFields, JoinsTheFifthAndLaterFieldsByPosition) {
  std::string extra = "stale";
  std::vector<std::string_view> fields;
  SplitFields("a,b,c,d", ',', fields);
  JoinExtraFields(fields, extra);
  EXPECT_EQ(extra, "");
  SplitFields("a,b,c,d, e ,  f,", ',', fields);
  JoinExtraFields(fields, extra);
  EXPECT_EQ(extra, "e ,f,");
  SplitFields("a b c d  e\tf ", ' ', fields);
  JoinExtraFields(fields, extra, ' ');
  EXPECT_EQ(extra, "e f");
}

TEST(IsCommentLine, OnlyAHashAsTheVeryFirstCharacter) {
  EXPECT_TRUE(IsCommentLine("#"));
  EXPECT_TRUE(IsCommentLine("# note,1,2,3"));
  EXPECT_FALSE(IsCommentLine(" # note,1,2,3"));
  EXPECT_FALSE(IsCommentLine(""));
  EXPECT_FALSE(IsCommentLine("P1,#,2,3"));
}

// The one-pass reading of a record gives what splitting it whole gives: the count,
// the fields at the chosen columns and the extra fields joined.
void ExpectScanAgreesWithSplitting(const std::string& line, char separator,
                                   const std::array<int, 4>& columns) {
  SCOPED_TRACE("line \"" + line + "\" separator '" + separator + "'");
  std::vector<std::string_view> fields;
  RecordFields scanned;
  // Left over from another line: every member is written anew.
  scanned.count = 99;
  scanned.chosen.fill("stale");
  scanned.tail = "stale";
  scanned.tailHasBlanksAfterSeparators = true;
  const std::size_t n = SplitFields(line, separator, fields);
  ScanRecordFields(line, separator, columns, scanned);
  EXPECT_EQ(scanned.count, n);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    EXPECT_EQ(scanned.chosen[i], FieldAt(fields, columns[i])) << "column " << columns[i];
  }
  std::string joined;
  JoinExtraFields(fields, joined, separator);
  std::string fromTail;
  AppendJoinedTail(scanned.tail, separator, fromTail);
  EXPECT_EQ(fromTail, joined);
  EXPECT_EQ(scanned.tailHasBlanksAfterSeparators, joined != scanned.tail);
}

const std::array<int, 4> kColumnChoices[] = {{1, 2, 3, 4}, {1, 3, 2, 9}, {0, 5, 7, 1}, {4, 4, 4, 4}};

TEST(ScanRecordFields, AgreesWithSplittingTheWholeLine) {
  const std::string lines[] = {
      "P1,101.5,3.5,10",
      "P1,101.5,3.5,10,extra",
      "  P1 , 101.5,\t3.5,10,  a, \tb,c ,, ",
      "a,b,c",
      "",
      " \t ",
      ",,,,",
      "a,b,c,d,e,f,g,h,i,j",
      "a,b,c,d,e, f",
      "a,b,c,d, e,f",
      std::string("P\0,1,2,3,\0 ,x", 13),
      "\"P,1\",\"101.5\",3.5,10,\"a, b\", c,\"d\"\"e, f\"",
      "P1,1,2,3,\"open, never closed",
      "P1\t1\t2\t3\t\t e\t\"f\tg\"\t",
      "P1;1;2;3;  e; f;\"g;h\"",
      "  P1 1  2\t3 e  f\tg ",
      "P1 1 2 3 e f",
      "\t\t\t\t\t",
      "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t",
      "\tP1\t103.411518055\t1.516508211\t324.271",
      // Fields of eight bytes and more, separators at every place of an eight-byte word.
      "Point-0001,101.123456789,3.987654321,12.345,an extra field of some length",
      "abcdefgh,abcdefg,abcdefghi,a,bcdefghijklmnop,ab,abcdefghijklmnopq,abc",
      "\"a long, quoted field\",101.123456789,3.987654321,\"12,5\",x",
      "J1,103.411518055,1.516508211,324.271",
      "J1,-16643.9585716,-58171.9074328,324.2710000,a,b,,c,",
      "J1,103.411518055,1.516508211,324.271,\"a\"\"b\",c",
      "J1,103.411518055,\"1.516508211\",324.271",
      "J1,103.411518055,1.516508211 ,324.271 ",
      "J1,103.411518055,1.516508211,324.271,  ",
  };
  for (const std::string& line : lines) {
    for (const char separator : {',', ';', '\t', ' '}) {
      for (const std::array<int, 4>& columns : kColumnChoices) {
        ExpectScanAgreesWithSplitting(line, separator, columns);
      }
    }
  }
}

// Lines of every length around those read at once (16 to 64 bytes), with a quote, a
// blank, a tab or a separator put at every place in turn: after a separator, at the
// start, at the edges of the 16-byte blocks and as the last byte.
TEST(ScanRecordFields, AgreesWithSplittingAtEveryLengthAndPlace) {
  for (std::size_t length = 12; length <= 70; ++length) {
    std::string plain(length, 'x');
    for (std::size_t i = 3; i < length; i += 7) plain[i] = ',';
    for (std::size_t place = 0; place < length; ++place) {
      for (const char put : {'"', ' ', '\t', ',', ';'}) {
        std::string line = plain;
        line[place] = put;
        for (const char separator : {',', ';', '\t'}) {
          for (const std::array<int, 4>& columns : kColumnChoices) {
            ExpectScanAgreesWithSplitting(line, separator, columns);
          }
        }
      }
    }
  }
}

}  // namespace
