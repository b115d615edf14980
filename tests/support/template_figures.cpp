#include "tests/support/template_figures.h"

#include <algorithm>

namespace test_support {

using platform::FindText;
using platform::GbkToUtf8;
using platform::GetTextLength;
using platform::GetTextMiddle;
using platform::GetTextRight;
using platform::TextValue;
using platform::Utf8ToGbk;

TemplateText::TemplateText(std::string_view utf8) : make_([text = std::string(utf8)] { return Utf8ToGbk(text); }) {}

std::vector<std::int64_t> Positions(std::string_view text, std::string_view word)
{
    std::vector<std::int64_t> found;
    // Each new search starts one byte after the last match, so overlapping matches count: "aa" in
    // "aaa" stands at 1 and 2.
    for (std::int64_t at = FindText(text, word); at > 0; at = FindText(text, word, at + 1))
        found.push_back(at);
    return found;
}

std::vector<std::int64_t> LineStarts(std::string_view text)
{
    std::vector<std::int64_t> starts{1};
    // A break at byte n starts a line at n+1 unless it is the text's last byte: "a\nb" gives
    // starts 1 and 3, while "a\n" gives only 1.
    for (const std::int64_t at : Positions(text, "\n"))
        if (at < GetTextLength(text))
            starts.push_back(at + 1);
    return starts;
}

namespace {

// Where each line's "\n" stands (0 for a last line without one).
std::vector<std::int64_t> LineEnds(const TextValue& text, const std::vector<std::int64_t>& starts)
{
    std::vector<std::int64_t> ends;
    for (std::size_t line = 1; line < starts.size(); ++line)
        ends.push_back(starts[line] - 1);
    // For "a\r\n" the last line ends at 3; a text without a final break gives 0, which the
    // double-return check skips.
    ends.push_back(text.ends_with('\n') ? GetTextLength(text) : 0);
    return ends;
}

void ExpectLines(const TemplateFigures& f, const TextValue& text)
{
    const std::vector<std::int64_t> starts = LineStarts(text);
    if (!f.lineStarts.empty()) {
        EXPECT_EQ(starts, f.lineStarts) << "the first byte of every line";
    }
    if (f.lineCount != 0) {
        EXPECT_EQ(static_cast<std::int64_t>(starts.size()), f.lineCount) << "lines";
    }
    for (const auto& [line, start] : f.someLineStarts) {
        if (line < 1 || line > static_cast<std::int64_t>(starts.size())) {
            ADD_FAILURE() << "line " << line << " is not there: the template has " << starts.size() << " lines";
            continue;
        }
        EXPECT_EQ(starts[static_cast<std::size_t>(line - 1)], start) << "the first byte of line " << line;
    }
    EXPECT_EQ(text.ends_with('\n'), f.endsWithLineBreak)
        << (f.endsWithLineBreak ? "a line break ends the template" : "no line break after the last line");

    // Lines break with "\r\n", some with "\r\r\n"; a carriage return stands nowhere else.
    for (const std::int64_t at : Positions(text, "\n"))
        EXPECT_TRUE(at > 1 && text[static_cast<std::size_t>(at - 2)] == '\r') << "a bare \"\\n\" at byte " << at;
    for (const std::int64_t at : Positions(text, "\r")) {
        // Because positions are 1-based, substr(at) starts just after the carriage return.
        const std::string_view after = std::string_view(text).substr(static_cast<std::size_t>(at));
        EXPECT_TRUE(after.starts_with("\n") || after.starts_with("\r\n")) << "a stray \"\\r\" at byte " << at;
    }
    const std::vector<std::int64_t> ends = LineEnds(text, starts);
    std::vector<std::int64_t> doubleReturns;
    for (std::size_t line = 0; line < ends.size(); ++line)
        if (ends[line] > 2 && GetTextMiddle(text, ends[line] - 2, 3) == "\r\r\n")
            doubleReturns.push_back(static_cast<std::int64_t>(line + 1));
    EXPECT_EQ(doubleReturns, f.doubleReturnLines) << "the lines that end in \"\\r\\r\\n\"";
}

}  // namespace

void ExpectFigures(const TemplateFigures& f)
{
    SCOPED_TRACE(f.name);
    // Gbk() runs the maker on every call, so the text is built once here and reused by all the
    // checks.
    const TextValue text = f.text.Gbk();
    EXPECT_EQ(GetTextLength(text), f.length) << "bytes";
    ExpectLines(f, text);

    for (const Placeholder& p : f.placeholders)
        EXPECT_EQ(Positions(text, Utf8ToGbk(p.word)), p.positions) << "the places of " << p.word;
    for (const WordCount& w : f.wordCounts)
        EXPECT_EQ(Positions(text, Utf8ToGbk(w.word)).size(), w.count) << "how often " << w.word << " stands";
    for (const TextAt& t : f.texts) {
        const TextValue expected = Utf8ToGbk(t.text);
        // Takes as many bytes as the expected text has, starting at t.at.
        const TextValue found = GetTextMiddle(text, t.at, GetTextLength(expected));
        EXPECT_TRUE(found == expected) << "at byte " << t.at << " stands \"" << GbkToUtf8(found) << "\", not \""
                                       << t.text << "\"";
    }
    if (!f.ending.empty()) {
        const TextValue expected = Utf8ToGbk(f.ending);
        const TextValue found = GetTextRight(text, GetTextLength(expected));
        EXPECT_TRUE(found == expected) << "the template ends with \"" << GbkToUtf8(found) << "\", not \"" << f.ending
                                       << "\"";
    }
    if (!f.hosts.empty()) {
        std::vector<std::string> hosts;
        for (const std::int64_t at : Positions(text, "http://")) {
            const std::int64_t end = FindText(text, "/", at + 7);
            hosts.push_back(GetTextMiddle(text, at + 7, (end > 0 ? end : GetTextLength(text) + 1) - at - 7));
        }
        EXPECT_EQ(hosts, f.hosts) << "the host after each \"http://\"";
    }
}

void PrintTo(const TemplateFigures& figures, std::ostream* os) { *os << figures.name; }

// The row's name becomes the test's name, so it has to be unique and made only of the characters
// googletest allows in parameter names.
std::string FiguresName(const ::testing::TestParamInfo<TemplateFigures>& info) { return info.param.name; }

}  // namespace test_support
