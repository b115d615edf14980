// The settings file: keys in sections of an INI file, in GBK.
//
// File paths are program paths, as in platform/files.h. A section starts at a line
// "[name]" and runs to the next such line; a key line is "name=value". Names are
// found with the blanks (spaces, tabs) around them ignored and ASCII letters compared
// without case; the second byte of a two-byte character is compared exactly, so
// "癆" (B0 41) and "癮" (B0 61) are two names. Only the first section of a name counts,
// and in it the first line of a key. A value is every byte after the line's first "="
// up to its line break, exactly as written. A line ends at "\n" or at the end of the
// file, and the run of "\r" right before that end belongs to its line break, so
// "k=v\r\r\n" holds "v"; a "\r" anywhere else is part of the line ("k=a\rb" holds
// "a\rb").
//
// A file is read and split once, and every lookup is answered from that while the file
// stays as it was: the same device, inode, size and modification time to the
// nanosecond. A change in place that keeps all four (at the same size within one tick
// of a coarse file-system clock) is not seen. The program's own writes replace the
// file and are seen at once.
#pragma once

#include "platform/text.h"

#include <string_view>

namespace platform {

// The key's value; the empty text when the file, the section or the key is missing.
TextValue ReadIniValue(std::string_view file, std::string_view section, std::string_view key);

// Sets the key's value and keeps every other byte of the file. The key's line gets
// the new value after its "="; a new key goes right after the last key line of its
// section (after the "[name]" line when it has none), so that blank lines ending the
// section stay after it; a new section goes at the end of the file.
// A line break inside the value ("\r\n", "\r" or "\n") is written as one space; new
// lines end in "\r\n". A missing file is created. The new content goes to a temporary
// file in the same folder, flushed to disk and renamed over the old file with its
// permission bits, so a failed write leaves the old file whole. False, without a
// message, when the file has no write permission, is a folder or cannot be written,
// and for an empty section or key name or one that would not read back (a line
// break in it, "=" in the key or "[" leading it, "]" in the section or a first byte
// of a two-byte character ending it, which would take the closing "]" for its second).
bool WriteIniValue(std::string_view file, std::string_view section, std::string_view key, std::string_view value);

// True when the section holds the key, even with an empty value.
bool IniKeyExists(std::string_view file, std::string_view section, std::string_view key);

// Removes the key's lines from its section, in the same safe way as WriteIniValue,
// so that it reads as missing afterwards. True when a line was removed; false when
// the key was not there or the file could not be rewritten.
bool RemoveIniKey(std::string_view file, std::string_view section, std::string_view key);

// Groups the changes of one save into one write of the file. While a batch of a file
// lives, WriteIniValue and RemoveIniKey change a copy of that file in memory (reads
// see it), with the same rules and answers as without a batch; the batch reads the
// file once when it starts and writes it once, in the same safe way, when it ends,
// unless its content came out the same. A save of many keys then costs one read and
// one flush to disk instead of one a key. One batch at a time.
class IniWriteBatch {
public:
    explicit IniWriteBatch(std::string_view file);
    ~IniWriteBatch();
    IniWriteBatch(const IniWriteBatch&) = delete;
    IniWriteBatch& operator=(const IniWriteBatch&) = delete;
};

}  // namespace platform
