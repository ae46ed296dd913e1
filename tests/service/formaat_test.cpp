/*
 * Checks FormatBedrag, which writes a whole number of cents as a Dutch amount, and FormatDatum,
 * which turns year-month-day into day-month-year, including what each returns for input it cannot
 * read.
 */
#include "uFormaat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TGeval {
  std::string in, uit;
};

// The last two digits follow a comma and dots group thousands, so "123456" gives "1.234,56". A
// sign, leading zeros and surrounding whitespace are accepted, "-0" loses its sign, and blank
// input gives "".
TEST(FormatBedrag, Cases) {
  const TGeval gevallen[] = {
      {"123456", "1.234,56"},
      {"100000000", "1.000.000,00"},
      {"100", "1,00"},
      {"99", "0,99"},
      {"5", "0,05"},
      {"0", "0,00"},
      {"-5", "-0,05"},
      {"-123456", "-1.234,56"},
      {"-0", "0,00"},
      {"+250", "2,50"},
      {"007", "0,07"},
      {"99999", "999,99"},
      {"100000", "1.000,00"},
      {" 250 ", "2,50"},
      {"\t250\n", "2,50"},
      {"   ", ""},
      {"", ""},
      {"9223372036854775807", "92.233.720.368.547.758,07"},
      // The lowest 64-bit value has no positive counterpart; it is written exactly.
      {"-9223372036854775808", "-92.233.720.368.547.758,08"},
  };
  for (const auto& g : gevallen) EXPECT_EQ(FormatBedrag(g.in), g.uit) << "input [" << g.in << "]";
}

// Anything that is not a single whole number within signed 64 bits comes back untouched, spaces
// included.
TEST(FormatBedrag, NoWholeNumberComesBackUntrimmed) {
  const std::string gevallen[] = {
      "12.50",          " 12.50 ",     "12,50",       "abc",  "12a",  "-",     "+",  "--5", "+-5",
      "1 000",          "0x10",        "1e3",         " - 5", "\xff", "5\x80",
      "9223372036854775808",  // one past the highest
      "-9223372036854775809",  // one past the lowest
      "99999999999999999999999999",
  };
  for (const auto& in : gevallen) EXPECT_EQ(FormatBedrag(in), in) << "input [" << in << "]";
}

// The first ten characters are rearranged only when hyphens split them 4-2-2, whatever the
// characters are ("abcd-ef-gh"). A time after them is dropped, and other input comes back trimmed.
TEST(FormatDatum, Cases) {
  const TGeval gevallen[] = {
      {"2024-03-15", "15-03-2024"},
      {"2024-03-15 10:30:00", "15-03-2024"},
      {"2024-03-15T10:30:00Z", "15-03-2024"},
      {"  2024-03-15  ", "15-03-2024"},
      {"2024-3-5", "2024-3-5"},
      {" 2024-3-5 ", "2024-3-5"},
      {"15-03-2024", "15-03-2024"},
      {"", ""},
      {"  ", ""},
      {"abcd-ef-gh", "gh-ef-abcd"},
      {"2024-03-1", "2024-03-1"},  // nine characters: too short
      {"2024/03/15", "2024/03/15"},
  };
  for (const auto& g : gevallen) EXPECT_EQ(FormatDatum(g.in), g.uit) << "input [" << g.in << "]";
}

TEST(Formaat, AnyBytesNeverRaise) {
  std::string alles;
  for (int b = 0; b < 256; ++b) alles += char(b);
  for (std::size_t n = 0; n <= alles.size(); n += 7) {
    std::string in = alles.substr(n, 13);
    EXPECT_NO_THROW(FormatBedrag(in));
    EXPECT_NO_THROW(FormatDatum(in));
  }
}

}  // namespace
