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
// stays as it was: the same device, inode, size, and modification and change times to
// the nanosecond. The program's own writes replace the file and are seen at once. A
// reading that the file changed under is made again; a file that changes under every
// reading (another program appending to it) is read once plainly, from start to end,
// so that a lookup never takes a changing file for a missing key.
//
// Runs of the program save one at a time: each read-change-write of a file (a single
// change, or a whole batch from its start to its end) holds an exclusive lock on the
// file's folder, waited for up to 3 seconds; a change that does not get it in time
// answers false and writes nothing. Where no lock can be taken (a file system without
// locks, or a folder this process may not open for reading), saves go on unlocked. The
// file is read for a change with the same check as for lookups, and read again when it
// changed meanwhile; when it changes under every reading, the change answers false and
// writes nothing. Right before the new file replaces the old, the old one is checked
// once more: when another program changed it since it was read, it is read anew and
// the changes are made again on that.
// What no check can see: a program that takes no lock and rewrites the file from a
// reading it made before ours (its write then replaces ours), a change between that
// last check and the rename, and, where the file system keeps coarse times, a change in
// place that keeps the size within one tick of its clock.
#pragma once

#include "platform/text.h"

#include <chrono>
#include <functional>
#include <string>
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
// file in the same folder, flushed to disk and renamed over the old file, so a failed
// write leaves the old file whole. The new file keeps the old one's permission bits,
// and its owner and group where the process may set them (a run as root sets both);
// when its group cannot be kept, it has no permission bits for the group it gets
// instead. The temporary file is never open to more users than the old file. A file
// that is a symbolic link (or a chain of them) is saved through it: the file the chain
// ends at is replaced in its own folder, under that folder's lock, and the links stay;
// a link to a missing file creates that file when its folder exists. A link is followed
// only where the system's rule for shared folders would follow it, whatever this
// machine's setting: in a folder that is sticky and writable by all (as /tmp), only a
// link of this process's user or of the folder's owner; through another, the change
// answers false and writes nothing. False, without a message, when the file has no
// write permission, is a folder or cannot be written, is a chain of links that never
// ends (a loop), and for an empty section or key name or one that would not read back
// (a line break in it, "=" in the key or "[" leading it, "]" in the section or a first
// byte of a two-byte character ending it, which would take the closing "]" for its
// second).
bool WriteIniValue(std::string_view file, std::string_view section, std::string_view key, std::string_view value);

// True when the section holds the key, even with an empty value.
bool IniKeyExists(std::string_view file, std::string_view section, std::string_view key);

// Removes the key's lines from its section, in the same safe way as WriteIniValue,
// so that it reads as missing afterwards. True when a line was removed; false when
// the key was not there or the file could not be rewritten.
bool RemoveIniKey(std::string_view file, std::string_view section, std::string_view key);

// Groups the changes of one save into one write of the file. While a batch of a file
// lives, WriteIniValue and RemoveIniKey change a copy of that file in memory (reads see
// it), with the same rules and answers as without a batch; the batch reads the file
// once when it starts and writes it once, in the same safe way, when it ends, unless
// its content came out the same. A save of many keys then costs one read and one flush
// to disk instead of one a key. The batch's file is the one its save replaces, however
// it is named: a change or lookup through any path of it (another spelling, a link to
// it or to its folder) goes to the batch's copy; a second hard link of the file does
// not, as a save replaces the file under one name only. The batch holds the folder's
// lock from its start to its end. When it starts, it finds out what a save finds out
// before it writes: the lock, where the chain of links ends, whether the file may be
// written, whether a temporary file can be made beside it (one is made and removed at
// once: the folder may be written, exists, and takes the name), and, as the rename
// would, whether the file may be replaced (in a sticky folder, only by the file's
// owner, the folder's owner or root); where a save would fail there, the batch's
// changes answer false and nothing is written. Only what the write at its end alone
// meets (a full disk, or another program's change to the file or its folder meanwhile)
// can leave a change that answered true unsaved. Batches nest without waiting: a batch
// made while no other holds a file holds its own, and one made while another holds a
// file joins that one. Of the same file, its changes go into that batch's copy, and the
// file is written, and its folder's lock released, when the last batch of that file
// ends, whatever batches of other files still live. Of another file, it holds none: its
// changes are written one by one as without a batch (under the lock the holding batch
// has when the file is in the same folder).
class IniWriteBatch {
public:
    explicit IniWriteBatch(std::string_view file);
    ~IniWriteBatch();
    IniWriteBatch(const IniWriteBatch&) = delete;
    IniWriteBatch& operator=(const IniWriteBatch&) = delete;

private:
    bool counted_ = false;  // it holds its file, or joined the batch holding the same file
};

// How long a change waits for another run's lock (3 seconds unless a test sets it);
// gives back the wait it replaces.
std::chrono::milliseconds SetIniLockWaitForTests(std::chrono::milliseconds wait);
// Runs `hook` in every checked reading of the file, after its first look at the file
// and before it reads the bytes, as another program changing the file right then would:
// a save's reading of the whole file, and a lookup's reading of one section of a file
// read in pieces. An empty hook ends that, here and below. A hook must not call the
// functions of this file.
void SetIniReadingHookForTests(std::function<void()> hook);
// Runs `hook` with the temporary file's name (the file system's) once a save has
// written its content, before it gets the old file's owner, group and permission bits.
void SetIniTemporaryFileHookForTests(std::function<void(const std::string& native)> hook);
// Makes every try at a folder's lock fail with `error` (ENOLCK, EOPNOTSUPP), as on a
// file system without locks; 0 ends that.
void SetIniLockErrorForTests(int error);

}  // namespace platform
