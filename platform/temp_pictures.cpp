#include "platform/temp_pictures.h"

#include "platform/files.h"

namespace platform {
namespace {

TextValue ImagesFolder() { return GetRunDirectory() + "\\images"; }

}  // namespace

TextValue WriteTemporaryPicture(std::string_view name, const ByteSet& bytes)
{
    const TextValue folder = ImagesFolder();
    if (!CheckFileExists(folder))
        MakeDirectory(folder);
    TextValue path = folder + "\\" + TextValue(name);
    if (WriteBytesToFile(path, bytes))
        return path;
    RemoveFile(path);
    return {};
}

void RemoveTemporaryPicture(std::string_view name) { RemoveFile(ImagesFolder() + "\\" + TextValue(name)); }

}  // namespace platform
