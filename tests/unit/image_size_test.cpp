// Picture sizes: every format measured from its first bytes, and everything cut short,
// damaged or unknown measuring 0 without a crash.
#include "platform/files.h"
#include "platform/image_size.h"
#include "tests/support/picture_fixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <jpeglib.h>

namespace {

using platform::ByteSet;
using platform::ImageSize;
using platform::ProbeImageSize;
using test_support::Bmp;
using test_support::ByteBuilder;
using test_support::Gif;
using test_support::Icon;
using test_support::Jpeg;
using test_support::Pcx;
using test_support::Png;

// ---- JPEG oddities only these tests need ----

// A 24 x 16 grey progressive JPEG of exactly `scans` scans (64 to 127): the DC scan,
// one first scan for each AC coefficient at half precision, then refinements.
ByteSet MakeJpegWithScans(int scans)
{
    // The script is one DC scan (Ss = Se = 0), then one first scan per AC coefficient k = 1 to 63
    // at Al = 1, then refinement scans (Ah = 1, Al = 0) from k = 1 until the count is reached; 100
    // scans means 64 plus 36 refinements.
    std::vector<jpeg_scan_info> script;
    script.push_back({1, {0}, 0, 0, 0, 0});
    for (int k = 1; k <= 63; ++k)
        script.push_back({1, {0}, k, k, 0, 1});
    for (int k = 1; static_cast<int>(script.size()) < scans; ++k)
        script.push_back({1, {0}, k, k, 1, 0});
    // The tune hook points the encoder at the script, which stays alive until Jpeg returns the
    // encoded bytes.
    return Jpeg(24, 16, {.components = 1, .tune = [&](jpeg_compress_struct& c) {
                             c.scan_info = script.data();
                             c.num_scans = static_cast<int>(script.size());
                         }});
}

// Offset of the first byte after the marker FF <code>, or 0.
std::size_t AfterMarker(const ByteSet& b, std::uint8_t code)
{
    // The search starts at 2 to skip the FF D8 start marker, so 0 can stand for not found; only
    // the first occurrence is returned.
    for (std::size_t i = 2; i + 1 < b.size(); ++i) {
        if (b[i] == 0xFF && b[i + 1] == code)
            return i + 2;
    }
    return 0;
}

ImageSize Probe(const ByteSet& b) { return ProbeImageSize(b.data(), b.size()); }

// ---- Every format gives its true size; every shorter cut gives 0 ----

struct SizeCase {
    const char* name;
    ByteSet bytes;
    std::size_t measurableFrom;  // the shortest prefix that can be measured
    std::int64_t width, height;
};

std::vector<SizeCase> SizeCases()
{
    std::vector<SizeCase> cases;
    // A GIF measures from 13 bytes: the 6-byte signature and version and the 7-byte screen
    // descriptor.
    cases.push_back({"gif89a", Gif(321, 515, {.withImage = false}), 13, 321, 515});
    cases.push_back({"gif87a", Gif(2560, 1, {.version = "87a", .withImage = false}), 13, 2560, 1});
    // BMP thresholds are the 14-byte file header plus the info header: 54 for 40, 138 for 124, 26
    // for 12; a negative, top-down height measures as positive.
    cases.push_back({"bmp_info_bottom_up", Bmp(769, 258, {.withImage = false}), 54, 769, 258});
    cases.push_back({"bmp_info_top_down", Bmp(769, -258, {.withImage = false}), 54, 769, 258});
    cases.push_back({"bmp_v5_top_down", Bmp(769, -258, {.headerSize = 124, .withImage = false}), 138, 769, 258});
    cases.push_back({"bmp_core", Bmp(769, 258, {.headerSize = 12, .withImage = false}), 26, 769, 258});
    // 33 bytes: the 8-byte signature, then IHDR's length and type (8), its 13 data bytes and its
    // 4-byte CRC, so the CRC has to be present.
    cases.push_back({"png", Png(769, 258, {.rgb = true, .withImage = false}), 33, 769, 258});
    cases.push_back({"ico", Icon(48, 32, {.withImage = false}), 26, 48, 32});
    cases.push_back({"ico_zero_means_256", Icon(0, 16, {.withImage = false}), 26, 256, 16});
    // A cursor gives the same threshold as an icon.
    cases.push_back({"cur", Icon(32, 64, {.cursor = true, .withImage = false}), 26, 32, 64});
    {
        // Two entries: the first one counts, and only its picture has to be present.
        ByteBuilder b;
        // Header: reserved 0, type 1, two entries; entry 1 is 16 x 24 with 2 picture bytes at
        // offset 38, entry 2 is 32 x 32 with 2 bytes at offset 40.
        b.Le16(0).Le16(1).Le16(2);
        b.U8(16).U8(24).U8(0).U8(0).Le16(1).Le16(32).Le32(2).Le32(38);
        b.U8(32).U8(32).U8(0).U8(0).Le16(1).Le16(32).Le32(2).Le32(40);
        b.Raw("AABB");
        // Measurable from 40 = 38 + 2: the first picture must be complete, the second's bytes are
        // never needed.
        cases.push_back({"ico_first_of_two", b.bytes, 40, 16, 24});
    }
    // The size comes from the window, so moving its minimum to (2, 3) still measures 769 x 258;
    // the threshold is the 128-byte header.
    cases.push_back({"pcx", Pcx(769, 258, {.planes = 3, .xMin = 2, .yMin = 3, .withImage = false}), 128, 769, 258});
    cases.push_back({"pcx_single_pixel", Pcx(1, 1, {.version = 0, .bitsPerPixel = 1, .withImage = false}), 128, 1, 1});
    // A JPEG is decoded in full: it measures only when complete.
    for (auto [name, components, progressive] :
         {std::tuple{"jpeg_baseline_rgb", 3, false}, std::tuple{"jpeg_progressive_rgb", 3, true},
          std::tuple{"jpeg_baseline_gray", 1, false}}) {
        // A JPEG's threshold is its whole length, since any cut leaves it undecodable.
        ByteSet jpeg = Jpeg(37, 21, {.components = components, .progressive = progressive});
        std::size_t size = jpeg.size();
        cases.push_back({name, std::move(jpeg), size, 37, 21});
    }
    {
        ByteSet jpeg = Jpeg(37, 21);
        std::size_t size = jpeg.size();
        // The threshold stays at the original length, so the cuts that keep part of the trailing
        // bytes also measure.
        jpeg.insert(jpeg.end(), {0x00, 0x12, 0x34});  // bytes after the end marker are ignored
        cases.push_back({"jpeg_with_trailing_bytes", std::move(jpeg), size, 37, 21});
    }
    return cases;
}

TEST(ProbeImageSizeTest, EveryFormatGivesItsSizeAndEveryShorterCutGivesZero)
{
    for (const SizeCase& c : SizeCases()) {
        SCOPED_TRACE(c.name);
        ASSERT_LE(c.measurableFrom, c.bytes.size());
        ImageSize full = Probe(c.bytes);
        EXPECT_EQ(full.width, c.width);
        EXPECT_EQ(full.height, c.height);
        // Every prefix length from 0 to the whole file is tried.
        for (std::size_t length = 0; length <= c.bytes.size(); ++length) {
            SCOPED_TRACE("first " + std::to_string(length) + " bytes");
            // An exact-size copy, so that a read past the end is a read past the buffer.
            ByteSet cut(c.bytes.begin(), c.bytes.begin() + static_cast<std::ptrdiff_t>(length));
            // An empty prefix is passed as a null pointer, so a call with no bytes is covered too.
            ImageSize s = ProbeImageSize(cut.empty() ? nullptr : cut.data(), cut.size());
            bool measurable = length >= c.measurableFrom;
            EXPECT_EQ(s.width, measurable ? c.width : 0);
            EXPECT_EQ(s.height, measurable ? c.height : 0);
        }
    }
}

// ---- Damaged, implausible and unknown pictures give 0 ----

struct ZeroCase {
    const char* name;
    ByteSet bytes;
};

ByteSet Patched(ByteSet b, std::size_t offset, std::initializer_list<std::uint8_t> values)
{
    // Overwrites consecutive bytes from offset on a copy; at() throws rather than writing past the
    // end.
    for (std::uint8_t v : values)
        b.at(offset++) = v;
    return b;
}

std::vector<ZeroCase> ZeroCases()
{
    std::vector<ZeroCase> cases;
    cases.push_back({"text", ByteBuilder{}.Raw("<html>not a picture</html>").bytes});
    cases.push_back({"single_zero_byte", ByteSet{0}});
    // PNG: IHDR of 769 x 258, 8-bit RGB, then IEND; the IHDR's CRC 29764CC5 ends at byte 32.
    ByteSet png = Png(769, 258, {.rgb = true, .withImage = false});
    // Byte 32 is the last byte of IHDR's CRC, so the checksum no longer matches.
    cases.push_back({"png_bad_crc", Patched(png, 32, {0xC6})});
    // Bytes 12 to 15 are the first chunk's type.
    cases.push_back({"png_first_chunk_not_ihdr", Patched(png, 12, {'I', 'D', 'A', 'T'})});
    // Byte 11 is the low byte of IHDR's length, 13 becoming 12.
    cases.push_back({"png_wrong_ihdr_length", Patched(png, 11, {0x0C})});
    cases.push_back({"png_bad_signature", Patched(png, 7, {0x00})});
    // IHDR of width 0 / width 0x80000000, each with its own correct CRC.
    cases.push_back({"png_zero_width", Png(0, 258, {.rgb = true, .withImage = false})});
    // PNG dimensions must fit in 31 bits, and 0x80000000 does not.
    cases.push_back({"png_width_over_2gb", Png(0x80000000, 258, {.rgb = true, .withImage = false})});
    // GIF
    cases.push_back({"gif_unknown_version", Gif(321, 515, {.version = "88a", .withImage = false})});
    cases.push_back({"gif_zero_width", Gif(0, 515, {.withImage = false})});
    // BMP
    cases.push_back({"bmp_unknown_header_size", Bmp(769, 258, {.headerSize = 20, .withImage = false})});
    cases.push_back({"bmp_zero_planes", Bmp(769, 258, {.planes = 0, .withImage = false})});
    cases.push_back({"bmp_negative_width", Bmp(-769, 258, {.withImage = false})});
    cases.push_back({"bmp_zero_height", Bmp(769, 0, {.withImage = false})});
    // INT32_MIN has no positive 32-bit counterpart, so this height cannot be turned into a
    // top-down size.
    cases.push_back({"bmp_height_int32_min", Bmp(769, INT32_MIN, {.withImage = false})});
    cases.push_back({"bmp_core_zero_width", Bmp(0, 258, {.headerSize = 12, .withImage = false})});
    // ICO / CUR
    const ByteSet ico = Icon(48, 32, {.withImage = false});
    // Reserved 0, type 1, no entries, then 16 zero bytes where an entry would be.
    cases.push_back({"ico_no_entries", ByteBuilder{}.Le16(0).Le16(1).Le16(0).Fill(16).bytes});
    // Byte 2 is the type field: 3 is neither icon (1) nor cursor (2).
    cases.push_back({"ico_unknown_type", Patched(ico, 2, {3})});
    // Byte 18 is the low byte of the first entry's picture offset; 6 puts the picture inside the
    // 22-byte header and directory.
    cases.push_back({"ico_picture_inside_directory", Patched(ico, 18, {6})});
    // Byte 14 is the low byte of the first entry's picture size; 5 reaches past the end of the
    // data.
    cases.push_back({"ico_picture_past_end", Patched(ico, 14, {5})});
    cases.push_back({"ico_empty_picture", Patched(ico, 14, {0})});
    // PCX: a 10 x 10 window unless the case says otherwise
    cases.push_back({"pcx_version_1", Pcx(10, 10, {.version = 1, .withImage = false})});
    cases.push_back({"pcx_version_6", Pcx(10, 10, {.version = 6, .withImage = false})});
    cases.push_back({"pcx_3_bits_per_pixel", Pcx(10, 10, {.bitsPerPixel = 3, .withImage = false})});
    cases.push_back({"pcx_no_planes", Pcx(10, 10, {.planes = 0, .withImage = false})});
    cases.push_back({"pcx_xmax_below_xmin", Pcx(0, 10, {.xMin = 10, .withImage = false})});  // x 10..9
    cases.push_back({"pcx_ymax_below_ymin", Pcx(10, 0, {.yMin = 10, .withImage = false})});  // y 10..9
    // JPEG
    cases.push_back({"jpeg_signature_then_garbage", ByteBuilder{}.Hex("FFD8FF").Raw("garbage garbage garbage").bytes});
    {
        // The scan cut in the middle but the end marker present: corrupt data.
        ByteSet jpeg = Jpeg(37, 21);
        // The data is cut halfway between the start of the scan and the end, and an end marker is
        // added, so the file looks complete but cannot be decoded.
        std::size_t scan = AfterMarker(jpeg, 0xDA);
        EXPECT_GT(scan, 0u);
        std::size_t cut = scan + (jpeg.size() - scan) / 2;
        ByteSet damaged(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(cut));
        damaged.insert(damaged.end(), {0xFF, 0xD9});
        cases.push_back({"jpeg_scan_cut_short_before_end_marker", damaged});
    }
    {
        // A header claiming 10000 x 10000 (100 megapixels) is refused before decoding.
        for (bool progressive : {false, true}) {
            ByteSet jpeg = Jpeg(37, 21, {.progressive = progressive});
            // Offset after the SOF2 or SOF0 marker; skipping length and precision lands on height,
            // and both height and width become 0x2710, which is 10000.
            std::size_t sof = AfterMarker(jpeg, progressive ? 0xC2 : 0xC0);
            EXPECT_GT(sof, 0u);
            // Frame header: length (2), precision (1), height (2), width (2).
            cases.push_back({progressive ? "jpeg_progressive_100_megapixels" : "jpeg_baseline_100_megapixels",
                             Patched(jpeg, sof + 3, {0x27, 0x10, 0x27, 0x10})});
        }
    }
    return cases;
}

TEST(ProbeImageSizeTest, DamagedImplausibleOrUnknownPicturesGiveZero)
{
    for (const ZeroCase& c : ZeroCases()) {
        SCOPED_TRACE(c.name);
        ImageSize s = Probe(c.bytes);
        EXPECT_EQ(s.width, 0);
        EXPECT_EQ(s.height, 0);
    }
    // No bytes at all, as a null pointer with length 0.
    ImageSize none = ProbeImageSize(nullptr, 0);
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.height, 0);
}

// A complete, valid JPEG larger than 64 megapixels (2^26) is not decoded at all.
TEST(ProbeImageSizeTest, JpegAtMost64MegapixelsIsDecoded)
{
    struct Case {
        unsigned width, height;
        std::int64_t expectedWidth, expectedHeight;
    };
    // 8192 x 8192 is 67108864 pixels, exactly 2^26, and decodes; 8192 x 8193 (67116865) and 16385
    // x 4096 (67112960) are just over and give 0.
    const Case cases[] = {
        {8192, 8192, 8192, 8192},  // exactly 2^26 pixels
        {8192, 8193, 0, 0},
        {16385, 4096, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        ImageSize s = Probe(Jpeg(c.width, c.height, {.components = 1, .flat = true}));
        EXPECT_EQ(s.width, c.expectedWidth);
        EXPECT_EQ(s.height, c.expectedHeight);
    }
}

// Each scan passes over the whole picture: at most 100 are decoded.
TEST(ProbeImageSizeTest, JpegOfAtMost100ScansIsDecoded)
{
    // Pairs of scan count and expected width: 64 and 100 scans decode to 24 x 16, 101 and 127 give
    // 0.
    const std::pair<int, std::int64_t> cases[] = {{64, 24}, {100, 24}, {101, 0}, {127, 0}};
    for (auto [scans, width] : cases) {
        SCOPED_TRACE(std::to_string(scans) + " scans");
        ByteSet jpeg = MakeJpegWithScans(scans);
        int sos = 0;
        // Counts FF DA markers to confirm the encoder wrote exactly the scans asked for;
        // entropy-coded data stuffs 00 after each FF, so it cannot contain this pair.
        for (std::size_t i = 0; i + 1 < jpeg.size(); ++i)
            sos += jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA;
        ASSERT_EQ(sos, scans);
        ImageSize s = Probe(jpeg);
        EXPECT_EQ(s.width, width);
        EXPECT_EQ(s.height, width == 0 ? 0 : 16);
    }
}

TEST(ProbeImageSizeTest, RandomBytesGiveZero)
{
    // A fixed seed makes every round repeatable; lengths run from 0 to 2047 bytes.
    std::mt19937 random(20240611);
    for (int round = 0; round < 500; ++round) {
        ByteSet bytes(random() % 2048);
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(random());
        SCOPED_TRACE("round " + std::to_string(round));
        ImageSize s = Probe(bytes);
        EXPECT_EQ(s.width, 0);
        EXPECT_EQ(s.height, 0);
    }
}

// ---- Picture files: program paths, the name telling nothing ----

class ImageFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp creates the folder and writes its name into pattern in place, which dir_ then
        // takes.
        char pattern[] = "/tmp/lq-image-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        std::filesystem::create_directory(dir_ / "images");
        // Program paths resolve under this folder until TearDown clears the run directory.
        platform::SetRunDirectoryForTests(dir_.string());
    }
    void TearDown() override
    {
        platform::SetRunDirectoryForTests({});
        std::error_code ec;
        // The error_code overload keeps a failed cleanup from throwing in TearDown.
        std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path dir_;
};

TEST_F(ImageFileTest, FilesAreMeasuredByContentWhateverTheirName)
{
    struct FileCase {
        const char* name;
        std::string fileOnDisk;   // UTF-8 name under images/
        std::string programPath;  // GBK, relative to the run directory
        ByteSet bytes;
        std::int64_t width, height;
    };
    // File names disagree with the content, one program path is GBK naming a UTF-8 file on disk,
    // and an empty file measures 0.
    std::vector<FileCase> cases = {
        {"gif_named_jpg", "temp_image.jpg", "\\images\\temp_image.jpg", Gif(321, 515, {.withImage = false}), 321, 515},
        {"jpeg_named_gif", "temp_image1.gif", "\\images\\temp_image1.gif", Jpeg(37, 21), 37, 21},
        {"png_under_gbk_name", "\xE5\x9B\xBE\xE7\x89\x87.png", "\\images\\\xCD\xBC\xC6\xAC.png",
         Png(769, 258, {.rgb = true, .withImage = false}), 769, 258},
        {"empty_file", "empty.bmp", "\\images\\empty.bmp", {}, 0, 0},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::FILE* f = std::fopen((dir_ / "images" / c.fileOnDisk).c_str(), "wb");
            ASSERT_NE(f, nullptr);
            // For the empty case nothing is written, leaving a zero-byte file.
            if (!c.bytes.empty())
                std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
            std::fclose(f);
        }
        // Program paths use backslashes and are appended to the run directory.
        std::string path = platform::GetRunDirectory() + c.programPath;
        EXPECT_EQ(platform::GetImageWidth(path), c.width);
        EXPECT_EQ(platform::GetImageHeight(path), c.height);
    }
}

TEST_F(ImageFileTest, MissingFilesAndFoldersGiveZero)
{
    // A missing file, a folder, and an empty path, which is used as it is without the run
    // directory in front.
    for (std::string path : {std::string("\\images\\missing.jpg"), std::string("\\images"), std::string()}) {
        SCOPED_TRACE(path);
        std::string full = path.empty() ? path : platform::GetRunDirectory() + path;
        EXPECT_EQ(platform::GetImageWidth(full), 0);
        EXPECT_EQ(platform::GetImageHeight(full), 0);
    }
}

}  // namespace
