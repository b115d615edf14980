#include "platform/image_size.h"

#include "platform/files.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE

#include <jpeglib.h>
#include <jerror.h>

namespace platform {

namespace {

// ---- Bounds-checked reading of little- and big-endian fields ----

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::size_t size() const { return size_; }
    bool Has(std::size_t offset, std::size_t count) const { return offset <= size_ && count <= size_ - offset; }
    bool Matches(std::size_t offset, std::string_view bytes) const
    {
        if (!Has(offset, bytes.size()))
            return false;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (data_[offset + i] != static_cast<std::uint8_t>(bytes[i]))
                return false;
        }
        return true;
    }
    // The readers expect Has() to have been checked.
    std::uint32_t U8(std::size_t offset) const { return data_[offset]; }
    std::uint32_t Le16(std::size_t offset) const { return U8(offset) | U8(offset + 1) << 8; }
    std::uint32_t Le32(std::size_t offset) const { return Le16(offset) | Le16(offset + 2) << 16; }
    std::uint32_t Be32(std::size_t offset) const
    {
        return U8(offset) << 24 | U8(offset + 1) << 16 | U8(offset + 2) << 8 | U8(offset + 3);
    }
    const std::uint8_t* At(std::size_t offset) const { return data_ + offset; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

ImageSize Measured(std::int64_t width, std::int64_t height)
{
    if (width <= 0 || height <= 0)
        return {};
    return {width, height};
}

// ---- PNG: the IHDR chunk right after the signature, its CRC checked ----

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

ImageSize ProbePng(const Bytes& b)
{
    // Signature (8), chunk length (4), "IHDR" (4), 13 bytes of data, CRC (4).
    if (!b.Has(0, 33) || b.Be32(8) != 13 || !b.Matches(12, "IHDR"))
        return {};
    if (Crc32(b.At(12), 17) != b.Be32(29))
        return {};
    std::uint32_t width = b.Be32(16), height = b.Be32(20);
    if (width > 0x7FFFFFFFu || height > 0x7FFFFFFFu)
        return {};
    return Measured(width, height);
}

// ---- GIF: the logical screen descriptor ----

ImageSize ProbeGif(const Bytes& b)
{
    if (!b.Has(0, 13))
        return {};
    return Measured(b.Le16(6), b.Le16(8));
}

// ---- BMP: the core header (12 bytes, 16-bit sizes) or an info header (32-bit) ----

ImageSize ProbeBmp(const Bytes& b)
{
    constexpr std::size_t kFileHeader = 14;
    if (!b.Has(kFileHeader, 4))
        return {};
    std::uint32_t headerSize = b.Le32(kFileHeader);
    if (!b.Has(kFileHeader, headerSize))
        return {};
    if (headerSize == 12) {
        if (b.Le16(kFileHeader + 8) != 1)
            return {};  // planes
        return Measured(b.Le16(kFileHeader + 4), b.Le16(kFileHeader + 6));
    }
    switch (headerSize) {
    case 16:
    case 40:
    case 52:
    case 56:
    case 64:
    case 108:
    case 124: break;
    default: return {};
    }
    if (b.Le16(kFileHeader + 12) != 1)
        return {};  // planes
    auto width = static_cast<std::int32_t>(b.Le32(kFileHeader + 4));
    auto height = static_cast<std::int64_t>(static_cast<std::int32_t>(b.Le32(kFileHeader + 8)));
    if (height < 0)
        height = -height;  // negative: rows stored top-down
    if (height > 0x7FFFFFFF)
        return {};
    return Measured(width, height);
}

// ---- ICO and CUR: the first directory entry, whose picture must be in the file ----

ImageSize ProbeIcon(const Bytes& b)
{
    constexpr std::size_t kHeader = 6, kEntry = 16;
    if (!b.Has(0, kHeader))
        return {};
    std::size_t count = b.Le16(4);
    if (count == 0 || !b.Has(kHeader, count * kEntry))
        return {};
    std::uint32_t dataSize = b.Le32(kHeader + 8);
    std::uint32_t dataOffset = b.Le32(kHeader + 12);
    if (dataSize == 0 || dataOffset < kHeader + count * kEntry || !b.Has(dataOffset, dataSize)) {
        return {};
    }
    std::uint32_t width = b.U8(kHeader), height = b.U8(kHeader + 1);
    return Measured(width == 0 ? 256 : width, height == 0 ? 256 : height);
}

// ---- PCX: the 128-byte header ----

ImageSize ProbePcx(const Bytes& b)
{
    if (!b.Has(0, 128))
        return {};
    std::uint32_t version = b.U8(1), encoding = b.U8(2), bitsPerPixel = b.U8(3), planes = b.U8(65);
    if (version == 1 || version > 5)
        return {};
    if (encoding > 1)
        return {};
    if (bitsPerPixel != 1 && bitsPerPixel != 2 && bitsPerPixel != 4 && bitsPerPixel != 8)
        return {};
    if (planes < 1 || planes > 4)
        return {};
    std::int64_t xMin = b.Le16(4), yMin = b.Le16(6), xMax = b.Le16(8), yMax = b.Le16(10);
    if (xMax < xMin || yMax < yMin)
        return {};
    return Measured(xMax - xMin + 1, yMax - yMin + 1);
}

// ---- JPEG: decoded in full, so that a cut or damaged file measures nothing ----

// Larger pictures are not decoded; libjpeg itself stops at 65500 on a side.
constexpr std::uint64_t kMaxJpegSide = 65535;
constexpr std::uint64_t kMaxJpegPixels = std::uint64_t(1) << 26;  // 64 megapixels
// A progressive picture keeps all its coefficients: past this it is refused.
constexpr long kJpegMemoryLimit = 512L << 20;
// Every scan passes over the whole picture; encoders write about ten. Many thousands
// of tiny scans would hold the window for minutes.
constexpr int kMaxJpegScans = 100;

struct JpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void OnJpegError(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<JpegErrorManager*>(cinfo->err)->jump, 1);
}

// Warnings that mean pixel data is missing or damaged end the decoding like errors;
// others (an unknown JFIF revision, stray bytes between segments) do not. Nothing is
// ever printed.
void OnJpegMessage(j_common_ptr cinfo, int level)
{
    if (level >= 0)
        return;  // trace messages
    switch (cinfo->err->msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL: OnJpegError(cinfo);
    default: break;
    }
}

void OnJpegOutput(j_common_ptr) {}

void OnJpegProgress(j_common_ptr cinfo)
{
    if (cinfo->is_decompressor && reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxJpegScans) {
        OnJpegError(cinfo);
    }
}

// No C++ object with a destructor lives in this frame: libjpeg leaves it by longjmp.
ImageSize ProbeJpeg(const std::uint8_t* data, std::size_t size)
{
    jpeg_decompress_struct cinfo;
    JpegErrorManager errors;
    jpeg_progress_mgr progress{};
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnJpegError;
    errors.base.emit_message = OnJpegMessage;
    errors.base.output_message = OnJpegOutput;
    progress.progress_monitor = OnJpegProgress;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return {};
    }
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = kJpegMemoryLimit;
    cinfo.progress = &progress;
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);

    std::uint64_t width = cinfo.image_width, height = cinfo.image_height;
    if (width == 0 || height == 0 || width > kMaxJpegSide || height > kMaxJpegSide || width * height > kMaxJpegPixels) {
        jpeg_destroy_decompress(&cinfo);
        return {};
    }

    // Only completeness matters: decode at 1/8 scale, the quickest way through the data.
    cinfo.scale_num = 1;
    cinfo.scale_denom = 8;
    cinfo.dct_method = JDCT_IFAST;
    cinfo.do_fancy_upsampling = FALSE;
    cinfo.do_block_smoothing = FALSE;
    jpeg_start_decompress(&cinfo);
    JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                cinfo.output_width * cinfo.output_components, 1);
    bool complete = true;
    while (cinfo.output_scanline < cinfo.output_height) {
        if (jpeg_read_scanlines(&cinfo, row, 1) != 1) {
            complete = false;
            break;
        }
    }
    if (complete)
        jpeg_finish_decompress(&cinfo);  // reads on to the end marker
    jpeg_destroy_decompress(&cinfo);
    if (!complete)
        return {};
    return Measured(static_cast<std::int64_t>(width), static_cast<std::int64_t>(height));
}

ImageSize ProbeFile(std::string_view path)
{
    ByteSet bytes = ReadFileBytes(path);
    return ProbeImageSize(bytes.data(), bytes.size());
}

}  // namespace

ImageSize ProbeImageSize(const std::uint8_t* data, std::size_t size)
{
    if (!data || size == 0)
        return {};
    Bytes b(data, size);
    if (b.Matches(0, "\xFF\xD8\xFF"))
        return ProbeJpeg(data, size);
    if (b.Matches(0, "\x89PNG\r\n\x1A\n"))
        return ProbePng(b);
    if (b.Matches(0, "GIF87a") || b.Matches(0, "GIF89a"))
        return ProbeGif(b);
    if (b.Matches(0, "BM"))
        return ProbeBmp(b);
    if (b.Matches(0, std::string_view("\0\0\1\0", 4)) || b.Matches(0, std::string_view("\0\0\2\0", 4))) {
        return ProbeIcon(b);
    }
    if (b.Matches(0, "\x0A"))
        return ProbePcx(b);
    return {};
}

std::int64_t GetImageWidth(std::string_view path) { return ProbeFile(path).width; }

std::int64_t GetImageHeight(std::string_view path) { return ProbeFile(path).height; }

}  // namespace platform
