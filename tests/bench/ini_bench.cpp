// Settings-file benchmark: the customer-service centre window opening with 48 saved rows
// on the headless test host, from a small config.ini and from one that holds a 20 MB
// section of another tool before 客服中心, and its 保存设置 on both.
//
//   usage: ini_bench [runs]     (default 5; each figure is the median of the runs)
//
// Output, one line a case:
//   <case> median_ms=<ms> min_ms=<ms> max_ms=<ms> runs=<n>
//   open_small, open_20mb   the file written anew before each opening (not timed), so
//                           that each opening reads it as after a start of the program
//   open_20mb_unchanged     openings of the 20 MB file left as it is between them
//   save_small, save_20mb   保存设置 after a change to one account, so that each save writes
// and the file sizes and the ratio of the two first openings at the end. Every run
// checks that the window came up with the saved rows, so a fast wrong answer shows.
#include "generators/service_center_module_window.h"
#include "generators/window_state.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/ini.h"
#include "platform/runtime.h"
#include "tests/bench/bench_support.h"
#include "tests/support/run_directory.h"
#include "tests/support/test_host.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace platform;

namespace {

namespace fs = std::filesystem;

constexpr int kRows = 48;
constexpr std::size_t kForeignBytes = 20u << 20;

// The service centre's own section with 48 saved rows and its five fields.
std::string ServiceSection()
{
    std::string out = "[客服中心]\r\n"_gbk;
    for (int n = 1; n <= kRows; ++n) {
        out += "客服昵称"_gbk + std::to_string(n) + "=" + "客服"_gbk + std::to_string(n) + "\r\n";
        out += "旺旺账号"_gbk + std::to_string(n) + "=account" + std::to_string(n) + "\r\n";
    }
    out += "上班时间=周一至周六：8:00—23:00\r\n"_gbk;
    out += "QQ号码=10001\r\n手机号码=13800138000\r\n"_gbk;
    out += "客服中心图片=http://img.example.test/title.jpg\r\n收藏栏图片=http://img.example.test/fav.gif\r\n"_gbk;
    return out;
}

// A section of another tool, some 20 MB of lines of about 70 bytes.
std::string ForeignSection()
{
    std::string out = "[别的工具]\r\n"_gbk;
    out.reserve(kForeignBytes + 100);
    const std::string value = "http://www.example.test/item.htm?id=1234567890&spm=a1z10" + "；备注"_gbk;
    for (int n = 0; out.size() < kForeignBytes; ++n)
        out += "条目"_gbk + std::to_string(n) + "=" + value + "\r\n";
    return out;
}

void Fail(const char* what)
{
    std::fprintf(stderr, "ini_bench: %s\n", what);
    std::exit(1);
}

using bench::Figures;
using bench::Ms;
using bench::Print;
using bench::Summary;

// The time of one opening of the window, checked for its 48 rows.
double TimedOpening()
{
    const auto start = std::chrono::steady_clock::now();
    testing_host::Open(ServiceCenterModuleWindow);
    const auto end = std::chrono::steady_clock::now();
    if (Globals.serviceCenterModule.ServiceRowCount != kRows)
        Fail("the window did not open with the saved rows");
    const TextValue last = ReadUnitText(GetComponentByTag(ServiceCenterModuleWindow, 2 * kRows), PropertyContent);
    if (last != "account" + std::to_string(kRows))
        Fail("the last row did not take its saved account");
    testing_host::CloseWindow(ServiceCenterModuleWindow);
    return Ms(end - start);
}

// Openings of the window on a config.ini of `content`, written anew before each when
// `rewrite` is set.
Figures Openings(int runs, const fs::path& file, const std::string& content, bool rewrite)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (rewrite || i == 0) {
            fs::remove(file);
            std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
        }
        times.push_back(TimedOpening());
    }
    return Summary(times);
}

// The time of 保存设置 on a config.ini of `content` after a change to the last account,
// so that every save writes.
Figures Saves(int runs, const fs::path& file, const std::string& content, const std::string& config)
{
    fs::remove(file);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
    testing_host::Open(ServiceCenterModuleWindow);
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const TextValue account = "changed" + std::to_string(i);
        UserEditedContent(GetComponentByTag(ServiceCenterModuleWindow, 2 * kRows), account);
        const auto start = std::chrono::steady_clock::now();
        if (!testing_host::Click(ServiceCenterModuleWindow, "按钮EX_保存"))
            Fail("the save button is out of reach");
        times.push_back(Ms(std::chrono::steady_clock::now() - start));
        if (ReadIniValue(config, "客服中心"_gbk, "旺旺账号"_gbk + std::to_string(kRows)) != account)
            Fail("the save did not write the changed account");
    }
    testing_host::CloseWindow(ServiceCenterModuleWindow);
    return Summary(times);
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    if (runs < 1)
        Fail("usage: ini_bench [runs]");

    bench::Session session;
    test_support::TemporaryRunDirectory runDirectory("lq_ini_bench");
    const fs::path file = runDirectory.path() / "config.ini";
    const std::string config = SettingsFilePath();
    const std::string small = ServiceSection();
    const std::string large = ForeignSection() + "\r\n" + small;

    const Figures smallOpening = Openings(runs, file, small, true);
    Print("open_small", smallOpening, runs);
    const Figures largeOpening = Openings(runs, file, large, true);
    Print("open_20mb", largeOpening, runs);
    Print("open_20mb_unchanged", Openings(runs, file, large, false), runs);

    Print("save_small", Saves(runs, file, small, config), runs);
    Print("save_20mb", Saves(runs, file, large, config), runs);

    std::printf("small_bytes=%zu large_bytes=%zu open_ratio=%.2f\n", small.size(), large.size(),
                largeOpening.median / smallOpening.median);
    return 0;
}
