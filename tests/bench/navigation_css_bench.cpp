// Navigation-CSS benchmark: the navigation style window's 生成代码 on the headless test
// host with a megabyte pasted into one colour box, the input the window test feeds it as
// hostile. The shipped build has done it in well under a second.
//
//   usage: navigation_css_bench [runs]     (default 5; the figure is the median of the runs)
//
// Output:
//   generate_1mb median_ms=<ms> min_ms=<ms> max_ms=<ms> runs=<n>
//   value_bytes=<n> code_bytes=<n>
// Every run checks that the code holds the pasted value once and has the length the
// window's defaults give it, so a fast wrong answer shows.
#include "generators/navigation_style_window.h"
#include "platform/controls.h"
#include "platform/text.h"
#include "tests/bench/bench_support.h"
#include "tests/support/test_host.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace platform;

namespace {

const WindowClass& Nav = NavigationStyleWindow;

// The code for the window's defaults is 3891 bytes; the pasted value stands in place of
// one 7-byte colour.
constexpr std::int64_t kDefaultCodeBytes = 3891;
constexpr std::int64_t kColourBytes = 7;

void Fail(const char* what)
{
    std::fprintf(stderr, "navigation_css_bench: %s\n", what);
    std::exit(1);
}

// The window keeps its boxes on two pages; the buttons between them reach the other one.
void TurnPage()
{
    const bool onPage2 = testing_host::Int(Nav, "选择夹EX1", PropertyCurrentPage) == 2;
    if (!testing_host::Click(Nav, onPage2 ? "按钮EX_上一页" : "按钮EX_下一页"))
        Fail("the page buttons are out of reach");
}

void TypeInto(std::string_view box, const TextValue& gbk)
{
    if (testing_host::Type(Nav, box, gbk))
        return;
    TurnPage();
    if (!testing_host::Type(Nav, box, gbk))
        Fail("the colour box is out of reach");
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    if (runs < 1)
        Fail("usage: navigation_css_bench [runs]");

    bench::Session session;
    testing_host::Open(Nav);
    std::string pasted;
    while (pasted.size() < (1u << 20))
        pasted += "红色 #FF0000; ";
    const TextValue value = Utf8ToGbk(pasted);
    TypeInto("编辑框EX_类目栏文本色", value);
    if (testing_host::Int(Nav, "选择夹EX1", PropertyCurrentPage) != 2)
        TurnPage();

    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        session.host.clipboard.reset();
        const auto start = std::chrono::steady_clock::now();
        if (!testing_host::Click(Nav, "按钮EX_生成代码"))
            Fail("the generate button is out of reach");
        times.push_back(bench::Ms(std::chrono::steady_clock::now() - start));
        if (!session.host.clipboard)
            Fail("no code reached the clipboard");
        const TextValue& css = *session.host.clipboard;
        if (GetTextLength(css) != kDefaultCodeBytes - kColourBytes + GetTextLength(value))
            Fail("the code has not the length the defaults and the value give");
        const std::int64_t at = FindText(css, value);
        if (at < 1 || FindText(css, value, at + 1) != -1)
            Fail("the code does not hold the pasted value once");
    }
    bench::Print("generate_1mb", bench::Summary(times), runs);
    std::printf("value_bytes=%lld code_bytes=%lld\n", static_cast<long long>(GetTextLength(value)),
                static_cast<long long>(GetTextLength(*session.host.clipboard)));
    return 0;
}
