// Picture bytes for tests: a byte builder and one maker per format the program measures.
// Each maker gives a complete, well-formed file by default; `withImage = false` gives the
// headers alone (with at most a few bytes after them), small enough to cut at every length.
#pragma once

#include "platform/text.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct jpeg_compress_struct;

namespace test_support {

using platform::ByteSet;

struct ByteBuilder {
    ByteSet bytes;

    ByteBuilder& Raw(std::string_view s);
    ByteBuilder& Raw(const ByteSet& b);
    ByteBuilder& U8(unsigned v);
    ByteBuilder& Le16(unsigned v);
    ByteBuilder& Le32(std::uint32_t v);
    ByteBuilder& Be32(std::uint32_t v);
    ByteBuilder& Fill(std::size_t n, unsigned v = 0);
    ByteBuilder& Hex(std::string_view hex);  // pairs of hex digits
};

// The same bytes as a std::string (for HTTP bodies and substrings).
std::string AsString(const ByteSet& bytes);

struct JpegOptions {
    int components = 3;  // 1: grey, 3: RGB
    bool progressive = false;
    bool flat = false;  // flat grey, quick to make at any size; otherwise a pattern
    int quality = 85;
    // Called just before compression starts, e.g. to set a scan script.
    std::function<void(jpeg_compress_struct&)> tune;
};
// Made by libjpeg's compressor.
ByteSet Jpeg(unsigned width, unsigned height, const JpegOptions& options = {});

struct GifOptions {
    std::string_view version = "89a";  // what follows "GIF"
    bool withImage = true;             // 128 grey levels, LZW data; otherwise the screen descriptor and ';'
};
ByteSet Gif(unsigned width, unsigned height, const GifOptions& options = {});

struct BmpOptions {
    std::uint32_t headerSize = 40;  // 12: the core header; others: the info header, cut or padded
    unsigned planes = 1;
    bool withImage = true;  // 24-bit rows of grey
};
// A negative height is stored top-down (info header only).
ByteSet Bmp(std::int32_t width, std::int32_t height, const BmpOptions& options = {});

struct PngOptions {
    bool rgb = false;       // 8-bit RGB; otherwise 8-bit grey
    bool withImage = true;  // rows in stored deflate blocks; otherwise IHDR then IEND
};
// The IHDR carries its correct CRC.
ByteSet Png(std::uint32_t width, std::uint32_t height, const PngOptions& options = {});

struct IconOptions {
    bool cursor = false;    // type 2 instead of 1
    bool withImage = true;  // a 32-bit bitmap; otherwise the 4 bytes "DATA"
};
// One entry; a side of 0 means 256.
ByteSet Icon(unsigned width, unsigned height, const IconOptions& options = {});

struct PcxOptions {
    unsigned version = 5;
    unsigned bitsPerPixel = 8;
    unsigned planes = 1;
    unsigned xMin = 0, yMin = 0;  // the window is xMin..xMin+width-1, yMin..yMin+height-1
    bool withImage = true;        // run-length rows (and the 256-colour palette at 8 bits, one plane)
};
ByteSet Pcx(unsigned width, unsigned height, const PcxOptions& options = {});

}  // namespace test_support
