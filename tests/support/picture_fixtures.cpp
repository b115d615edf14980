/*
 * Builds picture files in memory, byte by byte, for tests. Each ByteBuilder call returns the
 * builder, so a header can be written as one chain of fields. JPEG goes through libjpeg's
 * compressor into a memory buffer. GIF, BMP, PNG, icon and PCX are written field by field, PNG
 * with its chunk CRCs and a zlib stream of stored blocks closed by an Adler-32 sum computed here.
 * Every size and offset inside a file is derived from the width and height passed in.
 */
#include "tests/support/picture_fixtures.h"

#include <algorithm>
#include <cstdio>  // jpeglib.h needs FILE
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace test_support {

ByteBuilder& ByteBuilder::Raw(std::string_view s)
{
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
}

ByteBuilder& ByteBuilder::Raw(const ByteSet& b)
{
    bytes.insert(bytes.end(), b.begin(), b.end());
    return *this;
}

ByteBuilder& ByteBuilder::U8(unsigned v)
{
    // Only the low byte is kept, so Le16 and Be32 can pass shifted values without masking them.
    bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
    return *this;
}

// Low byte first: Le16(0x1234) appends 0x34, then 0x12.
ByteBuilder& ByteBuilder::Le16(unsigned v) { return U8(v).U8(v >> 8); }

ByteBuilder& ByteBuilder::Le32(std::uint32_t v) { return Le16(v & 0xFFFF).Le16(v >> 16); }

ByteBuilder& ByteBuilder::Be32(std::uint32_t v) { return U8(v >> 24).U8(v >> 16).U8(v >> 8).U8(v); }

ByteBuilder& ByteBuilder::Fill(std::size_t n, unsigned v)
{
    bytes.insert(bytes.end(), n, static_cast<std::uint8_t>(v & 0xFF));
    return *this;
}

ByteBuilder& ByteBuilder::Hex(std::string_view hex)
{
    // An odd trailing digit is ignored, and a pair that does not start with a hex digit makes
    // std::stoul throw.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        U8(static_cast<unsigned>(std::stoul(std::string(hex.substr(i, 2)), nullptr, 16)));
    return *this;
}

std::string AsString(const ByteSet& bytes) { return std::string(bytes.begin(), bytes.end()); }

ByteSet Jpeg(unsigned width, unsigned height, const JpegOptions& options)
{
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    // With libjpeg's standard error manager, a fatal error exits the program instead of returning
    // here.
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    // libjpeg allocates and grows `out`; it is copied into the result and freed with std::free
    // after the compressor is destroyed.
    jpeg_mem_dest(&c, &out, &outSize);
    c.image_width = width;
    c.image_height = height;
    c.input_components = options.components;
    // Any components value other than 1 is declared as RGB.
    c.in_color_space = options.components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so the colour space has to be set before this call.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, options.quality, TRUE);
    if (options.progressive)
        jpeg_simple_progression(&c);
    if (options.tune)
        options.tune(c);
    jpeg_start_compress(&c, TRUE);
    // One row buffer is reused for every scanline; its starting value 128 is what stays when
    // options.flat skips the pattern loop.
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * options.components, 128);
    while (c.next_scanline < c.image_height) {
        // A pattern, so that every scan carries real data.
        for (std::size_t i = 0; i < row.size() && !options.flat; ++i)
            row[i] = static_cast<JSAMPLE>((i * 7 + c.next_scanline * 13) ^ (i * c.next_scanline));
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    ByteSet bytes(out, out + outSize);
    jpeg_destroy_compress(&c);
    std::free(out);
    return bytes;
}

ByteSet Gif(unsigned width, unsigned height, const GifOptions& options)
{
    ByteBuilder b;
    // The logical screen width and height follow the signature, both little-endian.
    b.Raw("GIF").Raw(options.version).Le16(width).Le16(height);
    if (!options.withImage)
        return b.Fill(3).Raw(";").bytes;
    // 128 grey levels; LZW codes of 8 bits, a clear code every 100 pixels so the code size
    // never grows: every code is one byte.
    b.U8(0xF6).U8(0).U8(0);
    for (unsigned i = 0; i < 128; ++i)
        b.U8(i * 2).U8(i * 2).U8(i * 2);
    // An image descriptor at 0,0 covering the whole screen, with no local table and no interlace.
    b.U8(0x2C).Le16(0).Le16(0).Le16(width).Le16(height).U8(0);
    ByteSet codes;
    // With a minimum code size of 7, code 128 is clear and 129 is end. Clearing every 100 pixels
    // keeps the next free code below 256, so the code width stays at 8 bits.
    for (unsigned i = 0; i < width * height; ++i) {
        if (i % 100 == 0)
            codes.push_back(128);
        codes.push_back(static_cast<std::uint8_t>(i % 128));
    }
    codes.push_back(129);
    // The minimum code size 7 precedes the data, which is cut into sub-blocks of at most 255
    // bytes, each led by its length.
    b.U8(7);
    for (std::size_t at = 0; at < codes.size(); at += 255) {
        const std::size_t size = std::min<std::size_t>(255, codes.size() - at);
        b.U8(static_cast<unsigned>(size));
        b.bytes.insert(b.bytes.end(), codes.begin() + static_cast<std::ptrdiff_t>(at),
                       codes.begin() + static_cast<std::ptrdiff_t>(at + size));
    }
    // A zero-length sub-block ends the image data, and the trailer follows.
    return b.U8(0).Raw(";").bytes;
}

ByteSet Bmp(std::int32_t width, std::int32_t height, const BmpOptions& options)
{
    // A negative width counts as no columns; a negative height gives its magnitude in rows, so -31
    // gives 31.
    const std::uint32_t columns = width < 0 ? 0 : static_cast<std::uint32_t>(width);
    const std::uint32_t rows =
        height < 0 ? 0u - static_cast<std::uint32_t>(height) : static_cast<std::uint32_t>(height);
    // Rows are padded to a multiple of 4 bytes: 29 columns take 87 bytes, which makes a stride of
    // 88.
    const std::uint32_t stride = (columns * 3 + 3) / 4 * 4;
    const std::uint32_t pixelBytes = options.withImage ? stride * rows : 0;
    ByteBuilder header;
    header.Le32(options.headerSize);
    // The core header stores 16-bit sides, so larger values are truncated here.
    if (options.headerSize == 12) {
        header.Le16(static_cast<unsigned>(width)).Le16(static_cast<unsigned>(height)).Le16(options.planes).Le16(24);
    } else {
        header.Le32(static_cast<std::uint32_t>(width)).Le32(static_cast<std::uint32_t>(height));
        header.Le16(options.planes).Le16(24).Le32(0).Le32(pixelBytes).Le32(2835).Le32(2835).Le32(0).Le32(0);
        header.bytes.resize(options.headerSize);  // cut to a shorter header, or zeros up to a longer one
    }
    // The 14-byte file header comes before the info header, and the pixels start right after both.
    const std::uint32_t offset = 14 + options.headerSize;
    ByteBuilder b;
    b.Raw("BM").Le32(offset + pixelBytes).Le32(0).Le32(offset).Raw(header.bytes);
    // The file size is the offset plus the pixel bytes; with withImage false there are none, and
    // the file ends after the header.
    return b.Fill(pixelBytes, 0x80).bytes;
}

namespace {

std::uint32_t Crc32(const ByteSet& data)
{
    // Bitwise reflected CRC-32 as PNG uses it: it starts from all ones and is inverted at the end.
    // 0u - (crc & 1) is all ones only when the low bit is set, so the polynomial is applied only
    // then.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t c : data) {
        crc ^= c;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

ByteSet PngChunk(std::string_view type, const ByteSet& data)
{
    ByteBuilder body;
    body.Raw(type).Raw(data);
    // The length counts the data alone, while the CRC covers both the type and the data.
    return ByteBuilder{}.Be32(static_cast<std::uint32_t>(data.size())).Raw(body.bytes).Be32(Crc32(body.bytes)).bytes;
}

}  // namespace

ByteSet Png(std::uint32_t width, std::uint32_t height, const PngOptions& options)
{
    ByteBuilder ihdr;
    // A depth of 8 bits, colour type 2 (RGB) or 0 (grey), then compression, filter and interlace
    // methods, all 0.
    ihdr.Be32(width).Be32(height).U8(8).U8(options.rgb ? 2 : 0).U8(0).U8(0).U8(0);
    ByteBuilder b;
    b.Raw("\x89PNG\r\n\x1A\n").Raw(PngChunk("IHDR", ihdr.bytes));
    if (options.withImage) {
        ByteSet rows;
        for (std::uint32_t y = 0; y < height; ++y) {
            rows.push_back(0);  // filter: none
            // Every pixel of row y holds y*9, wrapping past 255, and each row starts with its
            // filter byte.
            rows.insert(rows.end(), static_cast<std::size_t>(width) * (options.rgb ? 3 : 1),
                        static_cast<std::uint8_t>(y * 9));
        }
        // The Adler-32 of the uncompressed rows, needed at the end of the zlib stream.
        std::uint32_t a = 1, s = 0;
        for (std::uint8_t c : rows) {
            a = (a + c) % 65521;
            s = (s + a) % 65521;
        }
        // zlib around stored (uncompressed) deflate blocks.
        ByteBuilder zlib;
        zlib.U8(0x78).U8(0x01);
        std::size_t at = 0;
        do {
            const auto n = static_cast<unsigned>(std::min<std::size_t>(65535, rows.size() - at));
            // Each stored block carries a final-block flag, its length and that length's one's
            // complement; with no rows, the do loop still writes one empty final block.
            zlib.U8(at + n == rows.size() ? 1 : 0).Le16(n).Le16(~n & 0xFFFF);
            zlib.bytes.insert(zlib.bytes.end(), rows.begin() + static_cast<std::ptrdiff_t>(at),
                              rows.begin() + static_cast<std::ptrdiff_t>(at + n));
            at += n;
        } while (at < rows.size());
        // The Adler-32 is written big-endian, with the second sum in the upper half.
        zlib.Be32(s << 16 | a);
        b.Raw(PngChunk("IDAT", zlib.bytes));
    }
    // With withImage false, IHDR is followed directly by IEND.
    return b.Raw(PngChunk("IEND", {})).bytes;
}

ByteSet Icon(unsigned width, unsigned height, const IconOptions& options)
{
    // The bitmap is of double height: colours, then the mask.
    const unsigned columns = width == 0 ? 256 : width, rows = height == 0 ? 256 : height;
    // The 1-bit mask's rows are padded to 4 bytes: 24 columns take 4, and 40 columns would take 8.
    const unsigned maskStride = (columns + 31) / 32 * 4;
    // A 40-byte header, 4 bytes per colour pixel, then the mask; without an image, only the 4
    // bytes written after the entry.
    const unsigned size = options.withImage ? 40 + columns * rows * 4 + maskStride * rows : 4;
    ByteBuilder b;
    b.Le16(0).Le16(options.cursor ? 2 : 1).Le16(1);
    // The entry stores each side in one byte, so 256 wraps to 0, which is the rule above read
    // backwards. The data offset 22 is the 6-byte directory plus this 16-byte entry.
    b.U8(width).U8(height).U8(0).U8(0).Le16(1).Le16(32).Le32(size).Le32(22);
    if (!options.withImage)
        return b.Raw("DATA").bytes;
    b.Le32(40).Le32(columns).Le32(rows * 2).Le16(1).Le16(32).Le32(0).Le32(columns * rows * 4);
    b.Le32(0).Le32(0).Le32(0).Le32(0);
    b.Fill(columns * rows * 4, 0xC0);
    return b.Fill(maskStride * rows, 0).bytes;
}

ByteSet Pcx(unsigned width, unsigned height, const PcxOptions& options)
{
    // Bytes per line per plane, rounded up to an even count: 61 pixels at 8 bits give
    // (488+15)/16*2 = 62.
    const unsigned lineBytes = (width * options.bitsPerPixel + 15) / 16 * 2;
    ByteBuilder b;
    b.U8(0x0A).U8(options.version).U8(1).U8(options.bitsPerPixel);
    b.Le16(options.xMin).Le16(options.yMin);
    // The window's last column and last row, kept to 16 bits.
    b.Le16((options.xMin + width - 1) & 0xFFFF).Le16((options.yMin + height - 1) & 0xFFFF);
    b.Le16(72).Le16(72);
    b.Fill(48).U8(0).U8(options.planes).Le16(lineBytes).Le16(1);
    // Zeros pad the header out to 128 bytes.
    b.Fill(128 - b.bytes.size());
    if (!options.withImage)
        return b.Raw(std::string_view("\xC1\x00\xC1\x00", 4)).bytes;  // a little RLE data after the header
    for (unsigned y = 0; y < height; ++y) {
        // A scanline's bytes over all planes go out as runs of at most 63, each written as
        // 0xC0|count followed by the value y (its low byte); 62 bytes make a single run.
        for (unsigned left = lineBytes * options.planes; left > 0;) {
            const unsigned run = left < 63 ? left : 63;
            b.U8(0xC0 | run).U8(y);
            left -= run;
        }
    }
    // Only this combination gets the trailing 256-entry grey palette, led by the byte 0x0C.
    if (options.version == 5 && options.bitsPerPixel == 8 && options.planes == 1) {
        b.U8(0x0C);
        for (unsigned i = 0; i < 256; ++i)
            b.U8(i).U8(i).U8(i);
    }
    return b.bytes;
}

}  // namespace test_support
