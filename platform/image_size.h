// The size in pixels of a picture file.
//
// The format is told by the first bytes only, never by the name: JPEG (decoded in
// full through libjpeg, so a cut or corrupt file measures nothing), and the headers
// of PNG, GIF, BMP, ICO, CUR and PCX. A file that is missing, empty, cut short,
// undecodable, absurdly large or in any other format gives 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

struct ImageSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// The size of the picture in `data`; both 0 when it cannot be measured.
ImageSize ProbeImageSize(const std::uint8_t* data, std::size_t size);

// Width / height of the picture file at `path` (a program path, GBK); 0 on failure.
std::int64_t GetImageWidth(std::string_view path);
std::int64_t GetImageHeight(std::string_view path);

}  // namespace platform
