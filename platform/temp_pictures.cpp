/*
 * Writes, locates and deletes picture files at the run directory plus "\images\" plus the name.
 */
#include "platform/temp_pictures.h"

#include "platform/files.h"

namespace platform {
namespace {

TextValue ImagesFolder() { return GetRunDirectory() + "\\images"; }

}  // namespace

TextValue WriteTemporaryPicture(std::string_view name, const ByteSet& bytes)
{
    const TextValue folder = ImagesFolder();
    // The folder is made only when missing; whether that succeeds is not checked here, and a
    // failure shows up as a failed write.
    if (!CheckFileExists(folder))
        MakeDirectory(folder);
    TextValue path = TemporaryPicturePath(name);
    if (WriteBytesToFile(path, bytes))
        return path;
    // A failed write removes whatever file is at the path, so no older picture of that name is
    // left.
    RemoveFile(path);
    return {};
}

TextValue TemporaryPicturePath(std::string_view name) { return ImagesFolder() + "\\" + TextValue(name); }

void RemoveTemporaryPicture(std::string_view name) { RemoveFile(TemporaryPicturePath(name)); }

}  // namespace platform
