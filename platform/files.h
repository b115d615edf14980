// The run directory and the file operations handlers call.
//
// Handlers build Windows-style paths (GetRunDirectory() + "\\images\\temp_image.jpg")
// in GBK. Every operation here maps such a path to the file system's: GBK becomes
// UTF-8 and each "\\" becomes "/". A path that cannot be mapped (a zero byte inside)
// fails like a missing file.
#pragma once

#include "platform/text.h"

#include <string>
#include <string_view>

namespace platform {

// The program's folder, without a trailing slash. When that folder is not writable
// (an installed program), the per-user data folder $XDG_DATA_HOME/lanque-assistant
// (default ~/.local/share/lanque-assistant) instead, created on first use.
// Computed once per run.
TextValue GetRunDirectory();
// Makes GetRunDirectory() answer `dir` (GBK); an empty text restores the real one.
void SetRunDirectoryForTests(TextValue dir);
// The program's settings file: config.ini in the run directory.
TextValue SettingsFilePath();

// The file system's name (UTF-8, "/" separators) of a program path; empty when the
// path is empty or holds a zero byte.
std::string ToNativePath(std::string_view path);

// True when a file or a folder of that path exists.
bool CheckFileExists(std::string_view path);
// Makes one folder level; the parent must exist. True when the folder exists
// afterwards (made now or already there).
bool MakeDirectory(std::string_view path);
// The whole file; empty when it is missing, unreadable or not a regular file.
ByteSet ReadFileBytes(std::string_view path);
// Creates or truncates the file and writes the bytes (an empty set leaves an empty
// file). False, without a message, when the folder is missing or the write fails.
bool WriteBytesToFile(std::string_view path, const ByteSet& bytes);
// Deletes a file (never a folder). True when it was deleted.
bool RemoveFile(std::string_view path);

// Attribute flags of ChangeFileAttributes.
inline constexpr int FileAttributeReadOnly = 0x01;
inline constexpr int FileAttributeHidden = 0x02;
inline constexpr int FileAttributeSystem = 0x04;
inline constexpr int FileAttributeArchive = 0x20;

// Sets the attributes of a file to exactly `flags`: read-only clears every write
// permission bit, its absence gives the owner write permission back. Hidden, system
// and archive have no meaning here and are accepted without effect. A folder keeps
// its permissions. True when the path exists and its attributes could be set.
bool ChangeFileAttributes(std::string_view path, int flags);

}  // namespace platform
