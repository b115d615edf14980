// HttpReadFile against a real HTTP server on the loopback interface.
#include "platform/http.h"
#include "platform/image_size.h"
#include "platform/resources.h"
#include "tests/support/loopback_server.h"
#include "tests/support/picture_fixtures.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::ByteSet;
using platform::HttpReadFile;
using platform::HttpReadFileLimits;
using test_support::DeadPort;
using test_support::LoopbackServer;
using test_support::SilentListener;
using Clock = std::chrono::steady_clock;

// Body limit installed by both fixtures: bodies of exactly this many bytes must come back whole,
// one byte more must give nothing.
constexpr std::size_t kBodyLimit = 64 * 1024;

// Copies the bytes of a string into a ByteSet so expected bodies compare directly with what
// HttpReadFile returns.
ByteSet Bytes(std::string_view s) { return ByteSet(s.begin(), s.end()); }

// Every byte value, zeros included, twice, and a zero at the end.
std::string BinaryBody()
{
    // 513 bytes in all: 0 to 255 twice, then a zero, so any byte that cut short or altered the
    // body would show.
    std::string body;
    for (int round = 0; round < 2; ++round) {
        for (int b = 0; b < 256; ++b)
            body += static_cast<char>(b);
    }
    body += '\0';
    return body;
}

long long MillisecondsSince(Clock::time_point start)
{
    // Measured on the steady clock, which is what tells a prompt refusal apart from a wait for a
    // timeout.
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Fixture: saves the process-wide limits, installs short timeouts and a small body limit, and
// starts a loopback server with the routes below; TearDown stops the server and then restores the
// limits.
class HttpReadFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // HttpReadFileLimits() returns the shared limits by reference; they are saved here because
        // every later test in the process reads them.
        saved_ = HttpReadFileLimits();
        // With maxRedirects 5, /hop/5 reaches its target and /hop/6 fails; the 3 s total timeout
        // is far above the 500 ms the refusal tests allow, so a refusal by timeout would be
        // caught.
        HttpReadFileLimits() = {
            .connectTimeoutMs = 1000, .totalTimeoutMs = 3000, .maxBodyBytes = kBodyLimit, .maxRedirects = 5};
        // Routes are registered through this callback while the server is built; capturing this
        // lets /to-ftp use silent_'s port.
        server_.emplace([this](httplib::Server& server) { Routes(server); });
        port_ = server_->port();
        ASSERT_GT(port_, 0);
        ASSERT_TRUE(server_->IsRunning());
    }

    void TearDown() override
    {
        // The server is stopped while the test's limits are still in place, and only then are the
        // saved limits put back.
        server_.reset();
        HttpReadFileLimits() = saved_;
    }

    void Routes(httplib::Server& server)
    {
        server.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(BinaryBody(), "application/octet-stream");
        });
        // /status/N answers with status N and a small page naming N, so the body of an error page
        // can be checked.
        server.Get("/status/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("<html>page of status " + std::string(req.matches[1]) + "</html>", "text/html");
        });
        // The redirect carries its own body "moved"; the reader must return the body of /bytes,
        // not this one.
        server.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/bytes", 302);
            res.set_content("moved", "text/plain");
        });
        server.Get("/hop/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            // /hop/N redirects to /hop/N-1 until it reaches 0, so /hop/N takes exactly N
            // redirects: five for /hop/5, six for /hop/6.
            int left = std::stoi(req.matches[1]);
            if (left == 0) {
                res.set_content("arrived", "text/plain");
            } else {
                res.set_redirect("/hop/" + std::to_string(left - 1), 302);
            }
        });
        server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            // A redirect to a file: address, which the reader has to refuse.
            res.set_redirect("file:///etc/passwd", 302);
        });
        server.Get("/to-ftp", [this](const httplib::Request&, httplib::Response& res) {
            // Were it followed, the transfer would wait there for a greeting until the timeout.
            res.set_redirect("ftp://127.0.0.1:" + std::to_string(silent_.port()) + "/bytes", 302);
        });
        // N bytes with a Content-Length.
        server.Get("/sized/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            // N bytes of 'a' sent with their length known in advance.
            res.set_content(std::string(std::stoul(req.matches[1]), 'a'), "application/octet-stream");
        });
        // N bytes in chunks, the length not told in advance.
        server.Get("/chunked/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            // The remaining count lives in a shared_ptr so that it persists across the provider's
            // calls; N = 65537 goes out as 65 chunks of 1000 and one of 537.
            auto left = std::make_shared<std::size_t>(std::stoul(req.matches[1]));
            res.set_chunked_content_provider("application/octet-stream", [left](std::size_t, httplib::DataSink& sink) {
                std::string chunk(std::min<std::size_t>(*left, 1000), 'b');
                *left -= chunk.size();
                // An empty chunk is not written, and a failed write returns false to end the
                // response.
                if (!chunk.empty() && !sink.write(chunk.data(), chunk.size())) {
                    return false;
                }
                // done() ends the body once the count reaches zero; with N = 0 the first call
                // writes nothing and finishes.
                if (*left == 0)
                    sink.done();
                return true;
            });
        });
        server.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
            // Never calls done(): 16384-byte chunks go on until the client stops reading, so only
            // the body limit can end this transfer promptly.
            res.set_chunked_content_provider("application/octet-stream", [](std::size_t, httplib::DataSink& sink) {
                std::string chunk(16384, 'c');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        server.Get("/echo/.*", [](const httplib::Request& req, httplib::Response& res) {
            // Echoes the request target as it arrived, which shows how the reader encoded the
            // address on the wire.
            res.set_content(req.target, "text/plain");
        });
    }

    std::string Url(std::string_view path) const { return server_->Url(path); }

    // Constructed with the fixture, so it is already listening when SetUp registers the /to-ftp
    // route that points at it.
    SilentListener silent_;
    std::optional<LoopbackServer> server_;
    int port_ = 0;
    platform::HttpLimits saved_;
};

TEST_F(HttpReadFileTest, BodiesComeBackExactlyWhateverTheStatus)
{
    struct Case {
        const char* name;
        std::string path;
        std::string body;
    };
    // Error statuses still give their page, redirect chains within the limit are followed to the
    // final body, and bodies exactly at the limit come back whole whether sent with a length or in
    // chunks.
    const std::vector<Case> cases = {
        {"binary_200", "/bytes", BinaryBody()},
        {"page_of_404", "/status/404", "<html>page of status 404</html>"},
        {"page_of_500", "/status/500", "<html>page of status 500</html>"},
        {"redirect_followed", "/moved", BinaryBody()},
        {"five_redirects_followed", "/hop/5", "arrived"},
        {"body_at_the_limit", "/sized/" + std::to_string(kBodyLimit), std::string(kBodyLimit, 'a')},
        {"chunked_body_at_the_limit", "/chunked/" + std::to_string(kBodyLimit), std::string(kBodyLimit, 'b')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HttpReadFile(Url(c.path)), Bytes(c.body));
    }
}

TEST_F(HttpReadFileTest, RefusedRedirectsAndOversizedBodiesGiveNothingPromptly)
{
    // Each of these must come back empty; the timing check shows that the refusal happens without
    // waiting for a timeout.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"redirect_to_file_url", "/to-file"},
        {"redirect_to_ftp_url", "/to-ftp"},
        {"six_redirects", "/hop/6"},
        {"body_over_the_limit", "/sized/" + std::to_string(kBodyLimit + 1)},
        {"chunked_body_over_the_limit", "/chunked/" + std::to_string(kBodyLimit + 1)},
        {"endless_body", "/endless"},
    };
    for (const auto& [name, path] : cases) {
        SCOPED_TRACE(name);
        auto start = Clock::now();
        EXPECT_TRUE(HttpReadFile(Url(path)).empty());
        // Refused at once, not timed out (connect limit 1 s, total 3 s).
        EXPECT_LT(MillisecondsSince(start), 500);
    }
}

TEST_F(HttpReadFileTest, AddressesThatAreNotHttpGiveNothingAtOnce)
{
    const std::string port = std::to_string(port_);
    // Empty or blank input, non-HTTP schemes, a missing scheme, a missing or unclosed host and a
    // misspelt separator are all refused before any transfer, within 500 ms.
    const std::vector<std::string> addresses = {
        "",
        "   ",
        "file:///etc/passwd",
        "ftp://127.0.0.1:" + port + "/bytes",
        "gopher://127.0.0.1:" + port + "/",
        "127.0.0.1:" + port + "/bytes",  // no scheme
        "//127.0.0.1:" + port + "/bytes",
        "http://",
        "http://[::1",
        "https//127.0.0.1:" + port + "/bytes",
    };
    for (const std::string& address : addresses) {
        SCOPED_TRACE(address);
        auto start = Clock::now();
        EXPECT_TRUE(HttpReadFile(address).empty());
        EXPECT_LT(MillisecondsSince(start), 500);
    }
}

TEST_F(HttpReadFileTest, SurroundingBlanksAreDropped)
{
    // A leading space and tab and a trailing CR LF are stripped before the address is parsed.
    EXPECT_EQ(HttpReadFile(" \t" + Url("/bytes") + "\r\n"), Bytes(BinaryBody()));
}

TEST_F(HttpReadFileTest, NonAsciiCharactersReachTheServerAsPercentEncodedUtf8)
{
    // GBK: 图 CD BC, 片 C6 AC, 表 B1 ED, 乗 81 5C (its second byte is a backslash).
    // UTF-8: 图 E5 9B BE, 片 E7 89 87, 表 E8 A1 A8, 乗 E4 B9 97.
    std::string address = Url("/echo/\xCD\xBC\xC6\xAC.jpg?name=\xB1\xED a&x=%41&k=\x81\x5C");
    // The target is converted from GBK to UTF-8 and percent-encoded, the space becoming %20; the
    // existing %41 passes through unchanged, and the backslash byte after 0x81 is taken as part of
    // that character.
    EXPECT_EQ(HttpReadFile(address), Bytes("/echo/%E5%9B%BE%E7%89%87.jpg?name=%E8%A1%A8%20a&x=%41&k=%E4%B9%97"));
}

TEST_F(HttpReadFileTest, SchemeIsCaseInsensitive)
{
    // Only the scheme's letter case differs from a normal address; the page must still come back.
    EXPECT_EQ(HttpReadFile("HTTP://127.0.0.1:" + std::to_string(port_) + "/status/200"),
              Bytes("<html>page of status 200</html>"));
}

// Runs without the fixture, so it saves and restores the limits itself.
TEST(HttpReadFileDeadEndsTest, ServerThatNeverAnswersGivesNothingWithinTheTimeout)
{
    platform::HttpLimits saved = HttpReadFileLimits();
    // Total timeout of 800 ms against a listener that never answers.
    HttpReadFileLimits() = {
        .connectTimeoutMs = 500, .totalTimeoutMs = 800, .maxBodyBytes = kBodyLimit, .maxRedirects = 5};
    SilentListener silent;
    ASSERT_GT(silent.port(), 0);
    auto start = Clock::now();
    EXPECT_TRUE(HttpReadFile("http://127.0.0.1:" + std::to_string(silent.port()) + "/picture.jpg").empty());
    long long elapsed = MillisecondsSince(start);
    // Between 700 and 2500 ms: the reader waited close to the total timeout instead of giving up
    // at once or hanging.
    EXPECT_GE(elapsed, 700);  // it did wait for an answer
    EXPECT_LT(elapsed, 2500);
    HttpReadFileLimits() = saved;
}

TEST(HttpReadFileDeadEndsTest, PortWithoutServerGivesNothing)
{
    // DeadPort gives a port with nothing listening; a refused connection must come back empty well
    // within 2 s.
    int port = DeadPort();
    ASSERT_GT(port, 0);
    auto start = Clock::now();
    EXPECT_TRUE(HttpReadFile("http://127.0.0.1:" + std::to_string(port) + "/picture.jpg").empty());
    EXPECT_LT(MillisecondsSince(start), 2000);
}

// ---- "data:" addresses, decoded without a connection ----

// The data address the program makes of a picture or file of its own.
std::string DataAddressOf(const std::string& name, const ByteSet& bytes)
{
    // Registers the bytes as a resource under tests/http/ and returns the data address the program
    // makes of it, so the base64 cases use the program's own encoder.
    platform::AddResource("tests/http/" + name, std::string(bytes.begin(), bytes.end()));
    return platform::ResourceDataAddress("tests/http/" + name);
}

// No server here: data addresses are decoded without a connection, so only the body limit is set.
class DataAddressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = HttpReadFileLimits();
        HttpReadFileLimits().maxBodyBytes = kBodyLimit;
    }
    void TearDown() override { HttpReadFileLimits() = saved_; }

    platform::HttpLimits saved_;
};

TEST_F(DataAddressTest, APngInBase64IsMeasuredByThePictureProbe)
{
    const ByteSet png = test_support::Png(37, 21, {.rgb = true});
    const std::string address = DataAddressOf("picture.png", png);
    // The address must carry the PNG type and begin with the base64 of the PNG signature.
    ASSERT_TRUE(address.starts_with("data:image/png;base64,iVBORw0KGgo"));  // 89 "PNG" 0D 0A 1A 0A
    const ByteSet bytes = HttpReadFile(address);
    EXPECT_EQ(bytes, png);
    // The decoded bytes equal the original file, and the picture probe measures them as 37 x 21.
    platform::ImageSize size = platform::ProbeImageSize(bytes.data(), bytes.size());
    EXPECT_EQ(size.width, 37);
    EXPECT_EQ(size.height, 21);
}

TEST_F(DataAddressTest, DataIsPercentDecodedThenBase64DecodedWhenMarked)
{
    struct Case {
        const char* name;
        std::string address;
        ByteSet bytes;
    };
    // Percent escapes decode in either letter case; only the first comma ends the header; base64
    // applies only when ";base64" is the last parameter, matched in any case and with blanks
    // around it; blanks, line breaks and an escaped '=' are allowed and padding is optional, so
    // "SGVsbG8" (7 digits, 42 bits) gives the 5 bytes "Hello".
    const std::vector<Case> cases = {
        {"percent_encoded_text", "data:,A%20brief%20note", Bytes("A brief note")},
        {"gbk_text_with_parameters", "data:text/plain;charset=GBK,%D6%D0%CE%C4", {0xD6, 0xD0, 0xCE, 0xC4}},
        {"lower_case_escapes", "data:,%e4%b8%ad", {0xE4, 0xB8, 0xAD}},
        {"only_the_first_comma_ends_the_header", "data:text/plain,a,b", Bytes("a,b")},
        {"bytes_kept_as_written", "data:,a b\x81\x5C", Bytes("a b\x81\x5C")},
        {"base64_padded", "data:;base64,SGVsbG8sIHdvcmxkIQ==", Bytes("Hello, world!")},
        {"base64_unpadded", "data:;base64,SGVsbG8", Bytes("Hello")},
        {"base64_every_byte_value", "data:application/octet-stream;base64,AP8A/w==", {0x00, 0xFF, 0x00, 0xFF}},
        {"base64_plus_and_slash", "data:;base64,/+8=", {0xFF, 0xEF}},
        {"base64_with_blanks_and_line_breaks", "data:;base64,SGVs bG8\r\n=", Bytes("Hello")},
        {"base64_with_escaped_padding", "data:;base64,SGVsbG8%3D", Bytes("Hello")},
        {"base64_after_spaces", "data:text/plain; base64 ,SGVsbG8=", Bytes("Hello")},
        {"upper_case_scheme_and_marker", "DATA:IMAGE/GIF;BASE64,R0lGODlh", Bytes("GIF89a")},
        {"mixed_case_marker", "Data:;Base64,SGk=", Bytes("Hi")},
        {"base64_not_last_is_text", "data:text/plain;base64;x=y,SGk=", Bytes("SGk=")},
        {"base64_without_semicolon_is_text", "data:base64,SGk=", Bytes("SGk=")},
        {"surrounding_blanks_dropped", " \tdata:,x\r\n", Bytes("x")},
        {"text_at_the_limit", "data:," + std::string(kBodyLimit, 'a'), Bytes(std::string(kBodyLimit, 'a'))},
        {"base64_at_the_limit", DataAddressOf("at-limit.bin", ByteSet(kBodyLimit, 0x5A)), ByteSet(kBodyLimit, 0x5A)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HttpReadFile(c.address), c.bytes);
    }
}

TEST_F(DataAddressTest, MalformedOrOversizedDataAddressesGiveNothing)
{
    // Refused: no comma, a '%' without two hex digits, characters outside the standard base64
    // alphabet, '=' before the end, three pads, a single leftover digit ("SGVsb" is 4 digits plus
    // 1, and 6 bits make no byte), non-ASCII digits, "data;" instead of "data:", and either body
    // one byte over the limit.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"no_comma", "data:SGVsbG8="},
        {"no_comma_base64", "data:image/png;base64"},
        {"percent_without_digits", "data:,100%"},
        {"percent_with_one_digit", "data:,%4"},
        {"percent_with_non_hex_digits", "data:,%zz"},
        {"bad_escape_in_base64", "data:;base64,SGVs%G8="},
        {"base64_bad_character", "data:;base64,SGV*bG8="},
        {"base64_url_alphabet", "data:;base64,_-8="},
        {"base64_padding_inside", "data:;base64,SG=sbG8="},
        {"base64_three_pads", "data:;base64,SGVsbG8==="},
        {"base64_one_digit_left_over", "data:;base64,SGVsb"},
        {"base64_non_ascii", "data:;base64,\xD6\xD0"},
        {"not_data_scheme", "data;,x"},
        {"text_over_the_limit", "data:," + std::string(kBodyLimit + 1, 'a')},
        {"base64_over_the_limit", DataAddressOf("over-limit.bin", ByteSet(kBodyLimit + 1, 0x5A))},
    };
    for (const auto& [name, address] : cases) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(HttpReadFile(address).empty());
    }
}

}  // namespace
