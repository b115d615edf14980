/*
 * Two scope guards for tests. One creates a unique temporary folder with mkdtemp and points the
 * platform's run directory at it until it is destroyed. The other sets short HTTP timeouts and
 * restores the saved limits on destruction.
 */
#include "tests/support/run_directory.h"

#include "platform/files.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace test_support {

TemporaryRunDirectory::TemporaryRunDirectory(std::string_view prefix)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "_XXXXXX")).string();
    // mkdtemp rewrites the XXXXXX in place, so afterwards pattern holds the path of the folder it
    // created.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("no temporary run directory " + pattern);
    path_ = pattern;
    platform::SetRunDirectoryForTests(path_.string());
}

TemporaryRunDirectory::~TemporaryRunDirectory()
{
    platform::SetRunDirectoryForTests({});
    // Removal errors are swallowed, so a failed cleanup cannot throw from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

ShortHttpLimits::ShortHttpLimits() : saved_(platform::HttpReadFileLimits())
{
    platform::HttpReadFileLimits().connectTimeoutMs = 2000;
    platform::HttpReadFileLimits().totalTimeoutMs = 5000;
}

ShortHttpLimits::~ShortHttpLimits() { platform::HttpReadFileLimits() = saved_; }

}  // namespace test_support
