// The hand-written figures of a stored template (its length in GBK bytes, where its lines
// start and which end in "\r\r\n", where its placeholder words stand) and the one check of
// a template against them. A window's test lists one row of figures per template:
//
//   class CarouselTemplates : public ::testing::TestWithParam<test_support::TemplateFigures> {};
//   TEST_P(CarouselTemplates, HaveTheirFigures) { test_support::ExpectFigures(GetParam()); }
//   INSTANTIATE_TEST_SUITE_P(All, CarouselTemplates, ::testing::Values(TemplateFigures{...}),
//                            test_support::FiguresName);
#pragma once

#include "platform/text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace test_support {

// A template's text: as the program stores it (UTF-8 in the source, GBK when it runs), or
// a function that puts the GBK text together (fills, pictures, a changed copy).
class TemplateText {
public:
    TemplateText(std::string_view utf8);
    TemplateText(const std::string& utf8) : TemplateText(std::string_view(utf8)) {}
    TemplateText(const char* utf8) : TemplateText(std::string_view(utf8)) {}
    template <typename Make>
    requires std::is_invocable_r_v<platform::TextValue, Make> TemplateText(Make make) : make_(std::move(make)) {}

    platform::TextValue Gbk() const { return make_(); }

private:
    std::function<platform::TextValue()> make_;
};

// Every 1-based byte position of `word` in `text`, overlapping ones included.
std::vector<std::int64_t> Positions(std::string_view text, std::string_view word);

// The 1-based first byte of each line of `text`; a line ends after "\n", and a break at the
// very end starts no further line.
std::vector<std::int64_t> LineStarts(std::string_view text);

struct Placeholder {
    std::string word;                     // UTF-8
    std::vector<std::int64_t> positions;  // every place it stands, in order
};

struct WordCount {
    std::string word;  // UTF-8
    std::size_t count;
};

struct TextAt {
    std::string text;  // UTF-8
    std::int64_t at;   // 1-based byte position
};

// Positions count bytes from 1 in the GBK text. Lines break with "\r\n"; a carriage return
// stands nowhere else. Lists left empty are not checked, except `doubleReturnLines`: the
// lines it names are all the lines that end in "\r\r\n".
struct TemplateFigures {
    const char* name;
    TemplateText text;
    std::int64_t length;
    // The lines: every line's first byte; or, where only some are written down, the number
    // of lines and {line, first byte} of those.
    std::vector<std::int64_t> lineStarts;
    std::int64_t lineCount = 0;
    std::vector<std::pair<std::int64_t, std::int64_t>> someLineStarts;
    bool endsWithLineBreak = false;
    std::vector<std::int64_t> doubleReturnLines;
    std::vector<Placeholder> placeholders;
    std::vector<WordCount> wordCounts;  // words whose places are not written down
    std::vector<TextAt> texts;          // fixed texts at their places
    std::string ending;                 // what the template ends with (UTF-8)
    std::vector<std::string> hosts;     // what follows each "http://" up to the next "/", in order
};

// Checks the template against every figure given, each failure naming the figure.
void ExpectFigures(const TemplateFigures& figures);

// Rows print, and name their test, by their name.
void PrintTo(const TemplateFigures& figures, std::ostream* os);
std::string FiguresName(const ::testing::TestParamInfo<TemplateFigures>& info);

}  // namespace test_support
