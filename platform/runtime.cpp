/*
 * Holds the run time's process-wide state: the installed host, the exit routine, how often it ran,
 * and a flag marking a fatal error in progress. A fatal error builds its text and shows it through
 * the host, or prints it as UTF-8 to stderr when there is no host. It then runs the end-of-run
 * clean-up once and ends the process with exit code -1. The global allocation operators are
 * replaced so that a failed allocation goes through the same fatal path.
 */
#include "platform/runtime.h"

#include "platform/host.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

namespace platform {
namespace {

Host* g_host = nullptr;
ExitRoutine g_exitRoutine = nullptr;
int g_exitRuns = 0;
bool g_inFatal = false;

}  // namespace

void ResetModelForTests();  // controls.cpp

void RuntimeStartup(Host& host) { g_host = &host; }

Host& CurrentHost()
{
    // Without a host there is nothing to return a reference to, so the process aborts.
    if (!g_host) {
        std::fputs("platform: no host installed\n", stderr);
        std::abort();
    }
    return *g_host;
}

void RegisterExitRoutine(ExitRoutine routine) { g_exitRoutine = routine; }

void RunEndOfRunCleanup()
{
    if (g_exitRuns > 0)
        return;
    // The count rises before the routine is called, so a fatal error raised inside the routine
    // reaches a nested clean-up that returns at once.
    ++g_exitRuns;
    if (g_exitRoutine)
        g_exitRoutine();
}

int ExitRoutineRuns() { return g_exitRuns; }

TextValue RuntimeErrorText(int code, std::string_view message)
{
    TextValue text = "运行时出错!"_gbk;
    if (code != 0)
        text += "\r\n错误代码："_gbk + ConvertToText(code);
    text += "\r\n错误信息："_gbk;
    text += message;
    return text;
}

void RaiseRuntimeError(int code, std::string_view message)
{
    // A fatal error raised while another is being reported, from the box or the exit routine,
    // skips straight to ending the process.
    if (!g_inFatal) {
        g_inFatal = true;
        auto text = RuntimeErrorText(code, message);
        if (g_host)
            g_host->FatalErrorBox(text);
        else
            std::fprintf(stderr, "%s\n", GbkToUtf8(text).c_str());
        RunEndOfRunCleanup();
    }
    // _Exit neither runs atexit handlers nor flushes stdio, so every open stream is flushed first.
    std::fflush(nullptr);
    std::_Exit(-1);
}

void RaiseRuntimeError(std::string_view message) { RaiseRuntimeError(0, message); }

void RaiseIndexOutOfRange(std::int64_t index, std::int64_t count)
{
    RaiseRuntimeError(
        0, "数组成员引用下标超出定义范围 ("_gbk + ConvertToText(index) + "/"_gbk + ConvertToText(count) + ")"_gbk);
}

void ResetRuntimeForTests()
{
    ResetModelForTests();
    g_exitRoutine = nullptr;
    g_exitRuns = 0;
    g_inFatal = false;
}

}  // namespace platform

// ---- Memory ----
//
// Memory that cannot be had ends the run as a fatal error naming the bytes asked for,
// with the end-of-run clean-up, rather than an exception nobody catches.

namespace {

[[noreturn]] void OutOfMemory(std::size_t size)
{
    // Building the box's text needs a little memory itself: a failure inside ends at once.
    static bool failing = false;
    if (failing)
        std::_Exit(-1);
    failing = true;
    platform::RaiseRuntimeError(0, platform::Utf8ToGbk("分配 " + std::to_string(size) + " 字节内存失败!"));
}

void* Allocate(std::size_t size)
{
    // malloc(0) may return null, so a zero-size request asks for one byte and is not taken as a
    // failure.
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    OutOfMemory(size);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// The nothrow forms give null on failure, as the standard requires, instead of ending the run.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size == 0 ? 1 : size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size == 0 ? 1 : size); }
// Every delete form goes to free, matching the malloc behind every new form above.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
