// Text operations on GBK bytes. Every expectation is worked out by hand from the bytes.
//
// Bytes used below: 啊 B0 A1, 丂 81 40, 中 D6 D0, 文 CE C4, 宽 BF ED, 度 B6 C8,
// full-width space A1 A1, full-width 0-9 A3 B0-B9, ＋ A3 AB, － A3 AD, ． A3 AE,
// 😀 (U+1F600) 94 39 FC 36 in GB18030 and F0 9F 98 80 in UTF-8.
#include "platform/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace platform {
namespace {

// These are the ends that the conversions clamp to or must print in full.
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();

// Passed as the name generator of every suite below, so each case is reported by its name field.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

// ---- FindText ----

struct FindCase {
    const char* name;
    std::string text;
    std::string sought;
    // 1-based byte position where the search begins; values below 1 act as 1.
    std::int64_t start;
    bool ignoreCase;
    // 1-based byte position of the first match, or -1 when there is none.
    std::int64_t expected;
};

class FindTextTest : public testing::TestWithParam<FindCase> {};

TEST_P(FindTextTest, FindsFirstWholeCharacterMatch)
{
    const FindCase& c = GetParam();
    // Character boundaries are counted from start. From 1 in B0 A1 A1 A1, B0 takes the next A1 as
    // its tail, so the next character begins at byte 3, and the A1 A1 at bytes 2-3 is skipped,
    // giving 3. From 2, byte 2 is taken as a character start, giving 2. In 94 39 FC 36, the 39 and
    // 36 are part of one four-byte character, so "9" is found only at 5 and "6" is not found. A
    // lead byte alone at the end still matches itself.
    EXPECT_EQ(FindText(c.text, c.sought, c.start, c.ignoreCase), c.expected);
}

// "\xB0\xA1\xA1\xA1" is 啊 followed by a full-width space; "\xA1\xA1" also sits
// across the two characters (bytes 2-3), where only a search starting there sees it.
INSTANTIATE_TEST_SUITE_P(
    PairRule, FindTextTest,
    testing::Values(FindCase{"SkipsPairAcrossCharacters", "\xB0\xA1\xA1\xA1", "\xA1\xA1", 1, false, 3},
                    FindCase{"PairsCountFromStart2", "\xB0\xA1\xA1\xA1", "\xA1\xA1", 2, false, 2},
                    FindCase{"StartOnSecondCharacter", "\xB0\xA1\xA1\xA1", "\xA1\xA1", 3, false, 3},
                    FindCase{"OneByteLeft", "\xB0\xA1\xA1\xA1", "\xA1\xA1", 4, false, -1},
                    FindCase{"AsciiTrailByteSkipped", "\x81\x40@", "@", 1, false, 3},
                    FindCase{"AsciiTrailByteFromItsOwnStart", "\x81\x40@", "@", 2, false, 2},
                    FindCase{"FourByteCharacterKeepsPairs",
                             "\x94\x39\xFC\x36"
                             "9",
                             "9", 1, false, 5},
                    FindCase{"FourByteTailNotMatched",
                             "\x94\x39\xFC\x36"
                             "9",
                             "6", 1, false, -1},
                    FindCase{"LoneLeadByteAtEnd", "ab\xB0", "\xB0", 1, false, 3}),
    CaseName<FindCase>);

// A start past the last byte gives -1. An empty sought text gives 1 whenever start is within the
// text, even from 3 in "abc". It gives -1 from 4 in "abc" and on an empty text.
INSTANTIATE_TEST_SUITE_P(Bounds, FindTextTest,
                         testing::Values(FindCase{"StartZeroCountsAsOne", "\xB0\xA1\xA1\xA1", "\xA1\xA1", 0, false, 3},
                                         FindCase{"NegativeStartCountsAsOne", "\xB0\xA1\xA1\xA1", "\xA1\xA1", -7, false,
                                                  3},
                                         FindCase{"StartPastEnd", "\xB0\xA1\xA1\xA1", "\xA1\xA1", 5, false, -1},
                                         FindCase{"StartFarPastEnd", "abc", "a", 1000, false, -1},
                                         FindCase{"LaterOccurrence", "abcabc", "bc", 3, false, 5},
                                         FindCase{"MatchEndsAtLastByte", "abc", "c", 3, false, 3},
                                         FindCase{"SoughtRunsPastEnd", "abcd", "cde", 1, false, -1},
                                         FindCase{"EmptyText", "", "a", 1, false, -1},
                                         FindCase{"EmptySoughtGivesOne", "abc", "", 1, false, 1},
                                         FindCase{"EmptySoughtLaterStartStillOne", "abc", "", 3, false, 1},
                                         FindCase{"EmptySoughtNothingLeft", "abc", "", 4, false, -1},
                                         FindCase{"EmptySoughtEmptyText", "", "", 1, false, -1}),
                         CaseName<FindCase>);

// Folding covers ASCII letters only and leaves the trail-byte rule in force. In 81 61 41, the 'a'
// is the tail of one character, so "a" matches the 'A' at 3.
INSTANTIATE_TEST_SUITE_P(IgnoreCase, FindTextTest,
                         testing::Values(FindCase{"AsciiLettersFolded", "Hello", "LL", 1, true, 3},
                                         FindCase{"ExactWithoutFlag", "Hello", "LL", 1, false, -1},
                                         // 81 61 is one character: its 'a' tail is not a match.
                                         FindCase{"TrailByteStillSkipped",
                                                  "\x81"
                                                  "aA",
                                                  "a", 1, true, 3},
                                         // C1/E1 differ like 'A'/'a' but are not ASCII letters.
                                         FindCase{"HighBytesNotFolded", "\xC1\xA1", "\xE1\xA1", 1, true, -1}),
                         CaseName<FindCase>);

// ---- ReplaceTextAt ----

struct ReplaceCase {
    const char* name;
    std::string text;
    // 1-based byte position where the replacement begins.
    std::int64_t start;
    // Number of bytes removed before value is put in.
    std::int64_t count;
    std::string value;
    std::string expected;
};

class ReplaceTextAtTest : public testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceTextAtTest, Replaces)
{
    const ReplaceCase& c = GetParam();
    // ReplaceTextAt clamps instead of failing. A start below 1 acts as 1, so -1 (FindText's
    // not-found result) replaces from the front. Any start past the last byte appends. A count
    // below 1 inserts without removing, and a count past the end stops at the last byte. "Middle":
    // from 3, two bytes "cd" go out and "XY" comes in, giving "abXYef". "ChineseWordReplaced"
    // removes bytes 2-5, the two two-byte characters.
    EXPECT_EQ(ReplaceTextAt(c.text, c.start, c.count, c.value), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplaceTextAtTest,
                         testing::Values(ReplaceCase{"Middle", "abcdef", 3, 2, "XY", "abXYef"},
                                         ReplaceCase{"StartZeroCountsAsOne", "abcdef", 0, 2, "X", "Xcdef"},
                                         ReplaceCase{"NotFoundPositionCountsAsOne", "abcdef", -1, 3, "X", "Xdef"},
                                         ReplaceCase{"StartJustPastEndAppends", "abcdef", 7, 3, "X", "abcdefX"},
                                         ReplaceCase{"StartFarPastEndAppends", "abcdef", 100, 0, "X", "abcdefX"},
                                         ReplaceCase{"CountZeroInserts", "abcdef", 3, 0, "X", "abXcdef"},
                                         ReplaceCase{"CountStopsAtEnd", "abcdef", 5, 100, "X", "abcdX"},
                                         ReplaceCase{"NegativeCountInserts", "abcdef", 2, -3, "X", "aXbcdef"},
                                         ReplaceCase{"EmptyText", "", 1, 3, "X", "X"},
                                         ReplaceCase{"EmptyValueDeletes", "abcdef", 2, 3, "", "aef"},
                                         ReplaceCase{"WholeTextDeleted", "abc", 1, 3, "", ""},
                                         ReplaceCase{"ChineseWordReplaced", "<\xBF\xED\xB6\xC8>", 2, 4, "100",
                                                     "<100>"}),
                         CaseName<ReplaceCase>);

// ---- Left / Right / Middle ----

struct SliceCase {
    const char* name;
    // Chooses which of GetTextLeft, GetTextRight or GetTextMiddle a case calls.
    enum Kind { Left, Right, Middle } kind;
    // 1-based byte position.
    std::int64_t start;  // Middle only
    std::int64_t n;
    std::string expected;
};

class SliceTest : public testing::TestWithParam<SliceCase> {};

TEST_P(SliceTest, CutsBytes)
{
    const SliceCase& c = GetParam();
    // Every case cuts these same six bytes. Left and Right take n bytes from their end: n below 1
    // gives "", and n past the length gives the whole text. Middle takes n bytes from a 1-based
    // start: 2 and 3 give "bcd", and 5 and 10 stop at the end with "ef". Unlike FindText and
    // ReplaceTextAt, a Middle start of 0 gives "" rather than acting as 1.
    const std::string text = "abcdef";
    switch (c.kind) {
    case SliceCase::Left: EXPECT_EQ(GetTextLeft(text, c.n), c.expected); break;
    case SliceCase::Right: EXPECT_EQ(GetTextRight(text, c.n), c.expected); break;
    case SliceCase::Middle: EXPECT_EQ(GetTextMiddle(text, c.start, c.n), c.expected); break;
    }
}

INSTANTIATE_TEST_SUITE_P(OfAbcdef, SliceTest,
                         testing::Values(SliceCase{"LeftTwo", SliceCase::Left, 0, 2, "ab"},
                                         SliceCase{"LeftZero", SliceCase::Left, 0, 0, ""},
                                         SliceCase{"LeftNegative", SliceCase::Left, 0, -1, ""},
                                         SliceCase{"LeftExactLength", SliceCase::Left, 0, 6, "abcdef"},
                                         SliceCase{"LeftPastLength", SliceCase::Left, 0, 10, "abcdef"},
                                         SliceCase{"RightTwo", SliceCase::Right, 0, 2, "ef"},
                                         SliceCase{"RightZero", SliceCase::Right, 0, 0, ""},
                                         SliceCase{"RightNegative", SliceCase::Right, 0, -5, ""},
                                         SliceCase{"RightPastLength", SliceCase::Right, 0, 10, "abcdef"},
                                         SliceCase{"MiddleInside", SliceCase::Middle, 2, 3, "bcd"},
                                         SliceCase{"MiddleCutAtEnd", SliceCase::Middle, 5, 10, "ef"},
                                         SliceCase{"MiddleLastByte", SliceCase::Middle, 6, 1, "f"},
                                         SliceCase{"MiddleStartZero", SliceCase::Middle, 0, 2, ""},
                                         SliceCase{"MiddleStartPastEnd", SliceCase::Middle, 7, 1, ""},
                                         SliceCase{"MiddleCountZero", SliceCase::Middle, 2, 0, ""},
                                         SliceCase{"MiddleCountNegative", SliceCase::Middle, 2, -1, ""}),
                         CaseName<SliceCase>);

TEST(TextLengthTest, CountsBytes)
{
    EXPECT_EQ(GetTextLength(""), 0);
    EXPECT_EQ(GetTextLength("\xD6\xD0\xCE\xC4"
                            "ab"),
              6);
    // Lengths count bytes, not characters. Two GBK characters plus "ab" give 6, and the zero byte
    // in "a\0b" counts as one.
    EXPECT_EQ(GetTextLength(std::string("a\0b", 3)), 3);
}

// ---- SplitText ----

struct SplitCase {
    const char* name;
    std::string text;
    std::string delimiter;
    // A negative value keeps every part; 0 keeps none.
    int maxParts;
    std::vector<std::string> expected;
};

class SplitTextTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTextTest, Splits)
{
    const SplitCase& c = GetParam();
    // Empty parts between, before and after delimiters are kept, but an empty text gives no part
    // at all. A limit keeps only the first maxParts parts and drops the rest, so 2 gives {"a",
    // "b"} for "a,b,c". A delimiter counts only where it begins a character. In 81 7C 7C 78, the
    // first '|' is the tail of 81 7C, so the split falls at the second '|'. An empty delimiter
    // splits at ','.
    EXPECT_EQ(SplitText(c.text, c.delimiter, c.maxParts), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitTextTest,
    testing::Values(
        SplitCase{"AllParts", "a,b,c", ",", -1, {"a", "b", "c"}},
        SplitCase{"OnePartBeforeFirstDelimiter", "a,b,c", ",", 1, {"a"}},
        SplitCase{"TwoParts", "a,b,c", ",", 2, {"a", "b"}}, SplitCase{"OnePartNoDelimiter", "abc", ",", 1, {"abc"}},
        SplitCase{"OnePartQuoteAtStart", "\"x\"", "\"", 1, {""}}, SplitCase{"EmptyTextNoPart", "", ",", -1, {}},
        SplitCase{"EmptyTextNoPartWithLimit", "", ",", 1, {}}, SplitCase{"ZeroPartsAsked", "a,b", ",", 0, {}},
        SplitCase{"EmptyPartsKept", "a,,b,", ",", -1, {"a", "", "b", ""}},
        SplitCase{"LeadingDelimiter", ",a", ",", -1, {"", "a"}}, SplitCase{"OnlyDelimiter", ",", ",", -1, {"", ""}},
        SplitCase{"LineBreaks", "1\r\n2\r\n3", "\r\n", -1, {"1", "2", "3"}},
        // 81 7C is one character whose tail byte is '|'.
        SplitCase{"DelimiterNotTakenFromTrailByte", "\x81||x", "|", -1, {"\x81|", "x"}},
        SplitCase{"OnlyTrailBytesNoSplit", "\x81|\x81|", "|", -1, {"\x81|\x81|"}},
        SplitCase{"ChineseDelimiter",
                  "a\xA1\xA1"
                  "b",
                  "\xA1\xA1",
                  -1,
                  {"a", "b"}},
        SplitCase{"EmptyDelimiterSplitsAtComma", "a,b c", "", -1, {"a", "b c"}}),
    CaseName<SplitCase>);

// ---- TrimBothEnds ----

struct TrimCase {
    const char* name;
    std::string text;
    std::string expected;
};

class TrimBothEndsTest : public testing::TestWithParam<TrimCase> {};

// Only ASCII spaces and the full-width space A1 A1 are removed, in any mix, from both ends. A tab
// or line break stops the trim, so " \tabc\n " keeps "\tabc\n". Full-width spaces are read on
// character boundaries. In B0 A1 A1, the A1 A1 across the two characters is not a space, and the
// final lone A1 stays. In A1 A1 A1, the leading pair is a real space and is removed, leaving the
// lone A1.
TEST_P(TrimBothEndsTest, Trims) { EXPECT_EQ(TrimBothEnds(GetParam().text), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Cases, TrimBothEndsTest,
                         testing::Values(TrimCase{"AsciiSpaces", "  abc  ", "abc"},
                                         TrimCase{"FullWidthSpaces", "\xA1\xA1 abc\xA1\xA1 \xA1\xA1", "abc"},
                                         TrimCase{"InnerSpacesStay",
                                                  " a b\xA1\xA1"
                                                  "c ",
                                                  "a b\xA1\xA1"
                                                  "c"},
                                         TrimCase{"TabsAndLineBreaksStay", "\tabc\r\n", "\tabc\r\n"},
                                         TrimCase{"SpaceThenTab", " \tabc\n ", "\tabc\n"},
                                         TrimCase{"OnlySpaces", " \xA1\xA1  ", ""}, TrimCase{"Empty", "", ""},
                                         // 啊 ends in A1: it and the next A1 are not a full-width space.
                                         TrimCase{"CharacterEndingInA1ThenFullWidthSpace", " \xB0\xA1\xA1\xA1",
                                                  "\xB0\xA1"},
                                         TrimCase{"CharacterEndingInA1ThenSpace", "\xB0\xA1 ", "\xB0\xA1"},
                                         TrimCase{"CharacterEndingInA1ThenLoneA1", "\xB0\xA1\xA1", "\xB0\xA1\xA1"},
                                         TrimCase{"FullWidthSpaceThenLoneA1", "\xA1\xA1\xA1", "\xA1"}),
                         CaseName<TrimCase>);

// ---- IsUnsignedDigits / IsSignedDigits ----

struct DigitsCase {
    const char* name;
    std::string text;
    bool isUnsigned;
    bool isSigned;
};

class DigitsTest : public testing::TestWithParam<DigitsCase> {};

// IsUnsignedDigits accepts one or more ASCII digits and nothing else. IsSignedDigits also allows
// one leading '+' or '-', so "-0" passes. No length limit applies, so 23 digits pass. Spaces, a
// point, units, full-width forms and an embedded zero byte all fail both checks.
TEST_P(DigitsTest, AsciiDigitsWithOrWithoutOneSign)
{
    EXPECT_EQ(IsUnsignedDigits(GetParam().text), GetParam().isUnsigned);
    EXPECT_EQ(IsSignedDigits(GetParam().text), GetParam().isSigned);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DigitsTest,
    testing::Values(DigitsCase{"Plain", "580", true, true}, DigitsCase{"OneDigit", "0", true, true},
                    DigitsCase{"LeadingZeros", "007", true, true},
                    DigitsCase{"LongerThanAnyInteger", "99999999999999999999999", true, true},
                    DigitsCase{"Plus", "+5", false, true}, DigitsCase{"Minus", "-300", false, true},
                    DigitsCase{"MinusZero", "-0", false, true}, DigitsCase{"Empty", "", false, false},
                    DigitsCase{"SignAlone", "-", false, false}, DigitsCase{"TwoSigns", "+-5", false, false},
                    DigitsCase{"SignAfter", "5-", false, false}, DigitsCase{"LeadingSpace", " 5", false, false},
                    DigitsCase{"TrailingSpace", "5 ", false, false}, DigitsCase{"SignThenSpace", "- 5", false, false},
                    DigitsCase{"DecimalPoint", "5.0", false, false}, DigitsCase{"Unit", "12px", false, false},
                    DigitsCase{"FullWidthDigit", "\xA3\xB5", false, false},
                    DigitsCase{"FullWidthMinus",
                               "\xA3\xAD"
                               "5",
                               false, false},
                    DigitsCase{"ChineseNumber", "\xCE\xE5\xB0\xD9", false, false},  // 五百
                    DigitsCase{"ZeroByteInside",
                               std::string("5\0"
                                           "5",
                                           3),
                               false, false}),
    CaseName<DigitsCase>);

// ---- JoinTexts / CompareTexts ----

TEST(JoinTextsTest, ConcatenatesBytes)
{
    EXPECT_EQ(JoinTexts({}), "");
    // Bytes are copied as they are, including zero bytes. The string_view with an explicit length
    // 2 keeps its leading zero.
    EXPECT_EQ(JoinTexts({"a", "", "\xD6\xD0", std::string_view("\0b", 2)}), std::string("a\xD6\xD0\0b", 5));
}

struct CompareCase {
    const char* name;
    std::string a;
    std::string b;
    bool ignoreCase;
    // Only the sign of the result is checked.
    int expectedSign;
};

class CompareTextsTest : public testing::TestWithParam<CompareCase> {};

TEST_P(CompareTextsTest, OrdersBytes)
{
    const CompareCase& c = GetParam();
    const int r = CompareTexts(c.a, c.b, c.ignoreCase);
    // (r > 0) - (r < 0) maps any result to -1, 0 or 1, so the cases don't depend on its size.
    // Bytes compare as unsigned, so B0 sorts after 'a' (0x61), and 'A' (0x41) sorts before 'a'
    // unless case is ignored. Folding is ASCII-only, so C1 stays below E1.
    EXPECT_EQ((r > 0) - (r < 0), c.expectedSign);
}

INSTANTIATE_TEST_SUITE_P(Cases, CompareTextsTest,
                         testing::Values(CompareCase{"Equal", "abc", "abc", false, 0},
                                         CompareCase{"Less", "abc", "abd", false, -1},
                                         CompareCase{"Greater", "abd", "abc", false, 1},
                                         CompareCase{"PrefixIsLess", "ab", "abc", false, -1},
                                         CompareCase{"HighBytesAreUnsigned", "\xB0", "a", false, 1},
                                         CompareCase{"CaseCounts", "ABC", "abc", false, -1},
                                         CompareCase{"CaseIgnored", "ABC", "abc", true, 0},
                                         CompareCase{"HighBytesNotFolded", "\xC1", "\xE1", true, -1}),
                         CaseName<CompareCase>);

// ---- ConvertToText ----

struct RealTextCase {
    const char* name;
    double value;
    std::string expected;
};

class RealToTextTest : public testing::TestWithParam<RealTextCase> {};

// Values are rounded to 13 significant digits and written as plain digits, with no exponent,
// trailing zeros or bare point. 0.1 + 0.2 prints 0.3, and 2/3 rounds up at the 13th digit to
// 0.6666666666667. 12345678901234 keeps 13 digits and pads one zero to 12345678901230. The largest
// double, about 1.797693134862e308, has 309 integer digits: 13 significant ones then 296 zeros.
// -0.0 prints "0", and NaN and the infinities print "nan", "inf" and "-inf".
TEST_P(RealToTextTest, ThirteenSignificantDigits) { EXPECT_EQ(ConvertToText(GetParam().value), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Cases, RealToTextTest,
    testing::Values(RealTextCase{"Whole", 490.0, "490"}, RealTextCase{"Half", 485.5, "485.5"},
                    RealTextCase{"NegativeWhole", -100.0, "-100"}, RealTextCase{"OneTenth", 0.1, "0.1"},
                    RealTextCase{"ThirteenDigits", 1234567890123.0, "1234567890123"},
                    RealTextCase{"ThirteenDigitsNegative", -1234567890123.0, "-1234567890123"},
                    RealTextCase{"FourteenthDigitRoundedAway", 1234567890123.4, "1234567890123"},
                    RealTextCase{"BinaryNoiseRemoved", 0.1 + 0.2, "0.3"},
                    RealTextCase{"OneThird", 1.0 / 3.0, "0.3333333333333"},
                    RealTextCase{"TwoThirdsRoundsUp", 2.0 / 3.0, "0.6666666666667"},
                    RealTextCase{"HundredThirds", 100.0 / 3.0, "33.33333333333"},
                    RealTextCase{"RoundsUpToWhole", 9.99999999999999, "10"}, RealTextCase{"Zero", 0.0, "0"},
                    RealTextCase{"NegativeZero", -0.0, "0"}, RealTextCase{"SmallPlain", 0.0001, "0.0001"},
                    // Never an exponent: plain digits, rounded to 13 significant ones.
                    RealTextCase{"FourteenDigitsRoundedToPlain", 12345678901234.0, "12345678901230"},
                    RealTextCase{"Huge", 1e20, "100000000000000000000"}, RealTextCase{"Tiny", 0.00001, "0.00001"},
                    RealTextCase{"TinyNegativeFraction", -1.5e-7, "-0.00000015"},
                    RealTextCase{"Largest", std::numeric_limits<double>::max(),
                                 "1797693134862" + std::string(296, '0')},
                    RealTextCase{"NotANumber", std::nan(""), "nan"},
                    RealTextCase{"Infinity", std::numeric_limits<double>::infinity(), "inf"},
                    RealTextCase{"NegativeInfinity", -std::numeric_limits<double>::infinity(), "-inf"}),
    CaseName<RealTextCase>);

TEST(TruncateToInt64Test, TowardZeroAndHeldAtTheEnds)
{
    struct Case {
        const char* name;
        double value;
        std::int64_t expected;
    };
    // 2^63 is the first double above kInt64Max, so it clamps, while 2^63 - 1024 is the next double
    // below and converts exactly. -2^63 is exactly kInt64Min. NaN gives 0, and fractions are cut
    // toward zero.
    const Case cases[] = {
        {"PositiveFraction", 45.9, 45},
        {"NegativeFraction", -45.9, -45},
        {"Zero", 0.0, 0},
        {"NotANumber", std::nan(""), 0},
        {"TwentyNines", 99999999999999999999.0, kInt64Max},
        {"TwoToThe63", 9223372036854775808.0, kInt64Max},
        {"LargestBelow2To63", 9223372036854774784.0, 9223372036854774784},
        {"SmallestAboveMinus2To63", -9223372036854774784.0, -9223372036854774784},
        {"MinusTwoToThe63", -9223372036854775808.0, kInt64Min},
        {"FarBelow", -1e300, kInt64Min},
        {"Infinity", std::numeric_limits<double>::infinity(), kInt64Max},
        {"NegativeInfinity", -std::numeric_limits<double>::infinity(), kInt64Min},
    };
    for (const auto& c : cases) {
        // Adds the case name to any failure reported inside the loop.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TruncateToInt64(c.value), c.expected);
    }
}

TEST(ConvertToTextTest, Integers)
{
    EXPECT_EQ(ConvertToText(std::int64_t{0}), "0");
    EXPECT_EQ(ConvertToText(std::int64_t{-5}), "-5");
    // kInt64Min has no positive counterpart and must still print in full.
    EXPECT_EQ(ConvertToText(kInt64Min), "-9223372036854775808");
    EXPECT_EQ(ConvertToText(kInt64Max), "9223372036854775807");
    EXPECT_EQ(ConvertToText(490), "490");
    EXPECT_EQ(ConvertToText(std::numeric_limits<int>::min()), "-2147483648");
}

TEST(ConvertToTextTest, ByteSetStopsAtFirstZero)
{
    // Bytes are copied up to the first zero, so a leading zero gives "". Bytes above 0x7F pass
    // unchanged.
    EXPECT_EQ(ConvertToText(ByteSet{'a', 'b', 0, 'c'}), "ab");
    EXPECT_EQ(ConvertToText(ByteSet{0, 'a'}), "");
    EXPECT_EQ(ConvertToText(ByteSet{}), "");
    EXPECT_EQ(ConvertToText(ByteSet{0xB0, 0xA1, 'x'}), "\xB0\xA1x");
}

TEST(BytesTest, KeepEveryByte)
{
    const std::string text("a\0\xB0", 3);
    // Unlike ConvertToText on a ByteSet, ToBytes and FromBytes keep zero bytes in both directions.
    EXPECT_EQ(ToBytes(text), (ByteSet{'a', 0, 0xB0}));
    EXPECT_EQ(FromBytes(ByteSet{'a', 0, 0xB0}), text);
    EXPECT_TRUE(ToBytes("").empty());
}

// ---- ConvertToNumber / ConvertToInt ----

struct NumberCase {
    const char* name;
    std::string text;
    double expected;
};

class ConvertToNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(ConvertToNumberTest, ReadsLeadingNumber)
{
    // ConvertToNumber reads the longest leading number and ignores what follows. Leading spaces
    // and tabs are skipped, then one optional sign and digits with an optional point are read.
    // Full-width digits, sign and point (A3 B0-B9, A3 AB, A3 AD, A3 AE) count like their ASCII
    // forms and may be mixed with them. When no number is found the result is 0. Hex, inf, nan and
    // exponents are not read, so "1e3" gives 1. EXPECT_DOUBLE_EQ allows a difference of 4 units in
    // the last place.
    EXPECT_DOUBLE_EQ(ConvertToNumber(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertToNumberTest,
    testing::Values(NumberCase{"FullWidthDigits", "\xA3\xB1\xA3\xB2\xA3\xB3", 123},
                    NumberCase{"FullWidthMinus", "\xA3\xAD\xA3\xB5", -5},
                    NumberCase{"FullWidthPlusAndPoint", "\xA3\xAB\xA3\xB4\xA3\xAE\xA3\xB5", 4.5},
                    NumberCase{"FullWidthThenAscii",
                               "\xA3\xB1"
                               "2",
                               12},
                    NumberCase{"TrailingLetters", "12abc", 12}, NumberCase{"TrailingUnit", "485.5px", 485.5},
                    NumberCase{"NoNumber", "abc", 0}, NumberCase{"LeadingSpace", " 7", 7},
                    NumberCase{"LeadingTabAndSpace", "\t -3.25x", -3.25}, NumberCase{"PlusSign", "+4", 4},
                    NumberCase{"FractionOnly", ".5", 0.5}, NumberCase{"NegativeFractionOnly", "-.25", -0.25},
                    NumberCase{"PointWithoutFraction", "5.", 5}, NumberCase{"StopsAtSpace", "12 34", 12},
                    NumberCase{"SignOnly", "-", 0}, NumberCase{"PointOnly", ".", 0}, NumberCase{"DoubleSign", "--5", 0},
                    NumberCase{"Empty", "", 0}, NumberCase{"NoHex", "0x1F", 0}, NumberCase{"NoInfinity", "inf", 0},
                    NumberCase{"NoNan", "nan", 0}, NumberCase{"NoExponent", "1e3", 1}),
    CaseName<NumberCase>);

TEST(ConvertToNumberRangeTest, OutOfRangeIsHarmless)
{
    // 1 followed by 400 zeros is past the double range, so it gives ±infinity. The fraction with
    // 400 zeros after the point gives 0, and neither fails.
    const std::string huge = "1" + std::string(400, '0');
    EXPECT_EQ(ConvertToNumber(huge), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ConvertToNumber("-" + huge), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(ConvertToNumber("0." + std::string(400, '0') + "1"), 0.0);
}

struct IntCase {
    const char* name;
    std::string text;
    std::int64_t expected;
};

class ConvertToIntTest : public testing::TestWithParam<IntCase> {};

// Reads the text like ConvertToNumber, then truncates toward zero ("-0.5" gives 0) and clamps to
// the int64 ends. Values next to the ends come back exact: "9223372036854775806" gives kInt64Max -
// 1. Twenty nines after the point stay 0, although the nearest double to that value is 1.0.
TEST_P(ConvertToIntTest, TruncatesAndClamps) { EXPECT_EQ(ConvertToInt(GetParam().text), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertToIntTest,
    testing::Values(IntCase{"TruncatesPositive", "3.9", 3}, IntCase{"TruncatesTowardZero", "-3.9", -3},
                    IntCase{"NegativeHalfIsZero", "-0.5", 0}, IntCase{"FullWidthMinus", "\xA3\xAD\xA3\xB5", -5},
                    IntCase{"LeadingSpace", " 42", 42}, IntCase{"TrailingUnit", "12px", 12},
                    IntCase{"NoNumber", "abc", 0}, IntCase{"NinesBelowOneStayZero", "0.99999999999999999999", 0},
                    IntCase{"OneBelowLargest", "9223372036854775806", kInt64Max - 1},
                    IntCase{"Largest", "9223372036854775807", kInt64Max},
                    IntCase{"OnePastLargest", "9223372036854775808", kInt64Max},
                    IntCase{"FarPastLargest", "99999999999999999999999", kInt64Max},
                    IntCase{"OneAboveSmallest", "-9223372036854775807", kInt64Min + 1},
                    IntCase{"Smallest", "-9223372036854775808", kInt64Min},
                    IntCase{"FarPastSmallest", "-99999999999999999999999", kInt64Min}),
    CaseName<IntCase>);

// ---- Colours, hex, bits ----

TEST(ConvertToBytesTest, RedGreenBlueZero)
{
    // The colour is laid out low byte first, 11 22 33, with a zero fourth byte.
    EXPECT_EQ(ConvertToBytes(0x00332211u), (ByteSet{0x11, 0x22, 0x33, 0x00}));
    EXPECT_EQ(ConvertToBytes(0x00FFFF00u), (ByteSet{0x00, 0xFF, 0xFF, 0x00}));
    EXPECT_EQ(ConvertToBytes(0u), (ByteSet{0, 0, 0, 0}));
    // A top byte outside the colour is not passed on.
    EXPECT_EQ(ConvertToBytes(0xAA332211u), (ByteSet{0x11, 0x22, 0x33, 0x00}));
}

struct HexCase {
    const char* name;
    std::int64_t n;
    std::string expected;
};

class FormatHexTextTest : public testing::TestWithParam<HexCase> {};

// Digits are upper case, with no leading zeros. A negative value within 32 bits prints as 8 digits
// of its 32-bit two's complement: -1 gives FFFFFFFF. A smaller value prints as 16 digits:
// -2147483649 gives FFFFFFFF7FFFFFFF. Positive values past 32 bits print in full.
TEST_P(FormatHexTextTest, UpperCaseNoPadding) { EXPECT_EQ(FormatHexText(GetParam().n), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatHexTextTest,
    testing::Values(HexCase{"Zero", 0, "0"}, HexCase{"OneDigit", 10, "A"}, HexCase{"Byte", 255, "FF"},
                    HexCase{"NoLeadingZeros", 0x00FFFF, "FFFF"}, HexCase{"SixDigits", 0xFF8000, "FF8000"},
                    HexCase{"Mixed", 0x1234ABCD, "1234ABCD"}, HexCase{"Past32Bits", 0x100000000, "100000000"},
                    HexCase{"MinusOne32Bit", -1, "FFFFFFFF"}, HexCase{"Smallest32Bit", -2147483648LL, "80000000"},
                    HexCase{"Below32Bit", -2147483649LL, "FFFFFFFF7FFFFFFF"},
                    HexCase{"Smallest64Bit", kInt64Min, "8000000000000000"},
                    HexCase{"Largest64Bit", kInt64Max, "7FFFFFFFFFFFFFFF"}),
    CaseName<HexCase>);

struct HexColorCase {
    const char* name;
    std::int64_t colour;
    std::string expected;
};

class HexColorFromBgrTest : public testing::TestWithParam<HexColorCase> {};

TEST_P(HexColorFromBgrTest, RedFirstSixUpperCaseDigits)
{
    // The low byte becomes red, the next green and the third blue, each written as two upper-case
    // digits after '#'. 0x010203 gives #030201. Bits above the low 24 are ignored, so -1 gives
    // #FFFFFF and kInt64Min gives #000000.
    EXPECT_EQ(HexColorFromBgr(GetParam().colour), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HexColorFromBgrTest,
    testing::Values(HexColorCase{"Black", 0, "#000000"}, HexColorCase{"Red", 0x0000FF, "#FF0000"},
                    HexColorCase{"Green", 0x00FF00, "#00FF00"}, HexColorCase{"Blue", 0xFF0000, "#0000FF"},
                    HexColorCase{"White", 0xFFFFFF, "#FFFFFF"}, HexColorCase{"BytesSwapped", 0x010203, "#030201"},
                    HexColorCase{"LowDigitsKeepTheirZeros", 0x0A0B0C, "#0C0B0A"},
                    HexColorCase{"UpperCase", 0xABCDEF, "#EFCDAB"},
                    HexColorCase{"TopByteIgnored", 0xAA332211, "#112233"},
                    HexColorCase{"AboveThirtyTwoBits", 0x1234FFFFFF00LL, "#00FFFF"},
                    HexColorCase{"MinusOne", -1, "#FFFFFF"}, HexColorCase{"Negative", -0x1000000LL, "#000000"},
                    HexColorCase{"Smallest64Bit", kInt64Min, "#000000"}),
    CaseName<HexColorCase>);

TEST(BitsTest, AndAndRemainder)
{
    EXPECT_EQ(AndBits(0xFF00, 0x0FF0), 0x0F00);
    EXPECT_EQ(AndBits(-1, 0xFF), 0xFF);
    EXPECT_EQ(ComputeRemainder(7, 3), 1);
    // The remainder takes the sign of the dividend, as C++ % does: -7, 3 gives -1, and 7, -3 gives
    // 1.
    EXPECT_EQ(ComputeRemainder(-7, 3), -1);
    EXPECT_EQ(ComputeRemainder(7, -3), 1);
    EXPECT_EQ(ComputeRemainder(6, 3), 0);
    // Zero divisor and the overflowing division give 0 rather than a trap.
    EXPECT_EQ(ComputeRemainder(5, 0), 0);
    EXPECT_EQ(ComputeRemainder(kInt64Min, 0), 0);
    EXPECT_EQ(ComputeRemainder(kInt64Min, -1), 0);
}

// ---- Random numbers ----

TEST(RandomTest, FixedSeedRepeats)
{
    // Seeding twice with the same value must reproduce the same 20 draws.
    SetRandomSeed(12345);
    std::vector<std::int64_t> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(GetRandomNumber(0, 1000000));
    SetRandomSeed(12345);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(GetRandomNumber(0, 1000000), first[static_cast<std::size_t>(i)]);
}

TEST(RandomTest, BothEndsIncludedAndSwapped)
{
    SetRandomSeed(7);
    // Indexed by the drawn value 1-6, so slot 0 stays unused. 2000 draws make it a near certainty
    // that every value appears.
    bool seen[7] = {};
    for (int i = 0; i < 2000; ++i) {
        // Bounds given high first are swapped, and both ends stay reachable.
        const std::int64_t n = GetRandomNumber(6, 1);  // reversed bounds
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 6);
        seen[n] = true;
    }
    for (int v = 1; v <= 6; ++v)
        EXPECT_TRUE(seen[v]) << v;
    EXPECT_EQ(GetRandomNumber(9, 9), 9);
    EXPECT_EQ(GetRandomNumber(-3, -3), -3);
}

TEST(RandomTest, ClockSeedAndFullRange)
{
    // With no argument, the seed comes from the clock, so only the range can be checked.
    SetRandomSeed();
    for (int i = 0; i < 100; ++i) {
        const std::int64_t n = GetRandomNumber(-5, 5);
        ASSERT_GE(n, -5);
        ASSERT_LE(n, 5);
    }
    // The span from kInt64Min to kInt64Max is 2^64 - 1, wider than any int64 difference.
    GetRandomNumber(kInt64Min, kInt64Max);  // must not overflow
}

// A test sets the numbers a handler draws and sees the bounds it asked for; seeding
// from the clock in between changes neither.
TEST(RandomTest, ScriptAnswersInOrderRecordsBoundsAndOutlivesSeeding)
{
    // While a script is set, each draw returns the next value from results and appends its bounds
    // to calls. Seeding, from the clock or from a value, leaves both untouched. Once results is
    // empty, draws come from the generator again but are still recorded.
    RandomNumberScript script;
    script.results = {3, 12};
    SetRandomNumberScriptForTests(&script);
    SetRandomSeed();
    EXPECT_EQ(GetRandomNumber(1, 7), 3);
    SetRandomSeed(99);
    EXPECT_EQ(GetRandomNumber(8, 12), 12);
    const std::int64_t drawn = GetRandomNumber(1, 5);  // script used up: the generator
    EXPECT_GE(drawn, 1);
    EXPECT_LE(drawn, 5);
    // script is a local object, so it is unset before the test returns and later draws don't reach
    // it.
    SetRandomNumberScriptForTests(nullptr);
    GetRandomNumber(0, 1);  // not recorded any more
    const std::vector<std::pair<std::int64_t, std::int64_t>> bounds{{1, 7}, {8, 12}, {1, 5}};
    EXPECT_EQ(script.calls, bounds);
    EXPECT_TRUE(script.results.empty());
}

// ---- GB18030 <-> UTF-8 ----

struct ConversionCase {
    const char* name;
    std::string gbk;
    std::string utf8;
};

class ConversionTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionTest, BothWaysAndBack)
{
    const ConversionCase& c = GetParam();
    EXPECT_EQ(GbkToUtf8(c.gbk), c.utf8);
    EXPECT_EQ(Utf8ToGbk(c.utf8), c.gbk);
    // Every case must convert both ways and survive the round trip. A zero byte passes as an
    // ordinary character, and the four-byte GB18030 form maps to the four-byte UTF-8 form.
    EXPECT_EQ(Utf8ToGbk(GbkToUtf8(c.gbk)), c.gbk);
}

INSTANTIATE_TEST_SUITE_P(Valid, ConversionTest,
                         testing::Values(ConversionCase{"Empty", "", ""},
                                         ConversionCase{"AsciiAndLineBreaks", "a<b>\r\n\t\\\"", "a<b>\r\n\t\\\""},
                                         ConversionCase{"Chinese", "\xD6\xD0\xCE\xC4", "\xE4\xB8\xAD\xE6\x96\x87"},
                                         ConversionCase{"FullWidthSpace", "\xA1\xA1", "\xE3\x80\x80"},
                                         ConversionCase{"FullWidthDigit", "\xA3\xB1", "\xEF\xBC\x91"},
                                         ConversionCase{"EmojiFourBytes", "x\x94\x39\xFC\x36y", "x\xF0\x9F\x98\x80y"},
                                         ConversionCase{"ZeroByteKept", std::string("a\0\xD6\xD0", 4),
                                                        std::string("a\0\xE4\xB8\xAD", 5)}),
                         CaseName<ConversionCase>);

TEST(GbkLiteralTest, SourceLiteralBecomesGbk)
{
    EXPECT_EQ("中文"_gbk, "\xD6\xD0\xCE\xC4");
    EXPECT_EQ("宽度"_gbk, "\xBF\xED\xB6\xC8");
    EXPECT_EQ("高度"_gbk, "\xB8\xDF\xB6\xC8");
    EXPECT_EQ("啊　１"_gbk, "\xB0\xA1\xA1\xA1\xA3\xB1");
}

struct BadInputCase {
    const char* name;
    std::string input;
    std::string expected;
};

class BadGbkTest : public testing::TestWithParam<BadInputCase> {};

// Each bad byte, or each cut-off lead, becomes one U+FFFD, and decoding goes on at the next byte.
// For B0 20 78, the space survives. For 81 30, the 81 is replaced and 30 is read as '0'.
TEST_P(BadGbkTest, BadBytesBecomeReplacementCharacter) { EXPECT_EQ(GbkToUtf8(GetParam().input), GetParam().expected); }

// The UTF-8 bytes of U+FFFD, the replacement character. The macro is undefined after the suite.
#define FFFD "\xEF\xBF\xBD"
INSTANTIATE_TEST_SUITE_P(Cases, BadGbkTest,
                         testing::Values(BadInputCase{"ByteFF",
                                                      "a\xFF"
                                                      "b",
                                                      "a" FFFD "b"},
                                         BadInputCase{"Byte80", "\x80", FFFD},
                                         BadInputCase{"LeadByteCutOff", "a\xB0", "a" FFFD},
                                         BadInputCase{"LeadByteBeforeSpace", "\xB0 x", FFFD " x"},
                                         BadInputCase{"FourByteFormCutOff", "a\x81\x30", "a" FFFD "0"},
                                         BadInputCase{"GoodTextAfterBadByte", "\xFF\xD6\xD0", FFFD "\xE4\xB8\xAD"}),
                         CaseName<BadInputCase>);
#undef FFFD

class BadUtf8Test : public testing::TestWithParam<BadInputCase> {};

TEST_P(BadUtf8Test, BadBytesBecomeQuestionMarks) { EXPECT_EQ(Utf8ToGbk(GetParam().input), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Cases, BadUtf8Test,
    testing::Values(BadInputCase{"ByteFF",
                                 "a\xFF"
                                 "b",
                                 "a?b"},
                    BadInputCase{"StrayContinuation", "\x80", "?"}, BadInputCase{"CharacterCutOff", "\xE4\xB8", "??"},
                    BadInputCase{"OverlongSlash", "\xC0\xAF", "??"},
                    BadInputCase{"OverlongThreeByteSlash", "\xE0\x80\xAF", "???"},
                    BadInputCase{"OverlongFourByte", "\xF0\x8F\xBF\xBF", "????"},
                    BadInputCase{"Surrogate", "\xED\xA0\x80", "???"},
                    BadInputCase{"PastLastCodePoint", "\xF4\x90\x80\x80", "????"},
                    BadInputCase{"GoodTextAroundBadByte", "\xE4\xB8\xAD\xFF\xE6\x96\x87", "\xD6\xD0?\xCE\xC4"}),
    CaseName<BadInputCase>);

}  // namespace
}  // namespace platform
