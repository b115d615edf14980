// Surroundings of a window test that downloads and writes files: an empty run directory
// of its own and HTTP limits short enough for loopback servers.
#pragma once

#include "platform/http.h"

#include <filesystem>
#include <string_view>

namespace test_support {

// A new empty folder in the system's temporary folder that GetRunDirectory() answers
// while this object lives; removed, with all the program wrote there, at the end.
class TemporaryRunDirectory {
public:
    explicit TemporaryRunDirectory(std::string_view prefix);
    ~TemporaryRunDirectory();
    TemporaryRunDirectory(const TemporaryRunDirectory&) = delete;
    TemporaryRunDirectory& operator=(const TemporaryRunDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Connect and total timeouts of a few seconds for every HttpReadFile while this object
// lives; the earlier limits come back at the end.
class ShortHttpLimits {
public:
    ShortHttpLimits();
    ~ShortHttpLimits();
    ShortHttpLimits(const ShortHttpLimits&) = delete;
    ShortHttpLimits& operator=(const ShortHttpLimits&) = delete;

private:
    platform::HttpLimits saved_;
};

}  // namespace test_support
