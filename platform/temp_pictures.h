// Temporary picture files: downloaded pictures go through a file in the run
// directory's images folder to be measured or shown, and are deleted afterwards.
#pragma once

#include "platform/text.h"

#include <string_view>

namespace platform {

// Writes the bytes to images\<name> under the run directory, making the folder first
// when it is missing. The file's path, or the empty text when it could not be written;
// then no older file of that name is left either, so nothing stale is ever measured.
TextValue WriteTemporaryPicture(std::string_view name, const ByteSet& bytes);
// The path images\<name> under the run directory, whether or not the file is there.
TextValue TemporaryPicturePath(std::string_view name);
// Deletes images\<name> under the run directory, if it is there.
void RemoveTemporaryPicture(std::string_view name);

}  // namespace platform
