// Our MD5 against the RFC 1321 reference values and against the system's md5sum.
#include "common/profile/MD5.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace noctara {
namespace {

// The string's characters are copied as bytes with no terminating NUL added, so "" hashes as the
// empty message.
std::vector<std::uint8_t> Bytes(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// Deterministic, non-repeating-looking content so every byte value and block position is exercised.
std::vector<std::uint8_t> Generate(std::size_t size, std::uint32_t seed) {
    std::vector<std::uint8_t> data(size);
    std::uint32_t x = seed;
    for (auto& byte : data) {
        // This is a linear congruential step modulo 2^32 through unsigned wraparound. The top byte
        // is used because the low bits of such a generator repeat with short periods.
        x = x * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(x >> 24);
    }
    return data;
}

std::string Upper(std::string text) {
    // Casting to unsigned char keeps toupper defined for byte values above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

struct RfcCase {
    const char* message;
    const char* digest;
};

// RFC 1321, appendix A.5, written in our upper-case form.
const RfcCase kRfcCases[] = {
    {"", "D41D8CD98F00B204E9800998ECF8427E"},
    {"a", "0CC175B9C0F1B6A831C399E269772661"},
    {"abc", "900150983CD24FB0D6963F7D28E17F72"},
    {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
    {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "D174AB98D277D9F5A5611C2C9F419D9F"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57EDF4A22BE3C955AC49DA2E2107B67A"},
};

TEST(MD5Test, RfcTestSuite) {
    for (const RfcCase& c : kRfcCases) {
        SCOPED_TRACE(std::string("message \"") + c.message + "\"");
        EXPECT_EQ(MD5Hex(Bytes(c.message)), c.digest);
    }
}

// Final must reset the object. A second "abc" after Final gives the same digest, and a Final with
// no Update in between gives the empty-message digest.
TEST(MD5Test, FinalStartsAFreshMessage) {
    MD5 md5;
    md5.Update("abc", 3);
    const MD5::Digest first = md5.Final();
    md5.Update("abc", 3);
    EXPECT_EQ(md5.Final(), first);
    EXPECT_EQ(md5.Final(), MD5().Final()) << "a finished object must digest the empty message next";
}

TEST(MD5Test, OddSizedChunksGiveTheOneCallDigest) {
    // Crosses block boundaries at every offset; larger than a few blocks so whole-block runs occur too.
    const std::vector<std::uint8_t> data = Generate(5000, 7);
    MD5 oneCall;
    oneCall.Update(data.data(), data.size());
    const MD5::Digest whole = oneCall.Final();

    // Each list is cycled through in turn. A size of 0 checks that an empty Update changes
    // nothing, and 63, 65, 127 and 129 land one byte either side of a 64-byte block boundary.
    const std::vector<std::size_t> chunkSizes[] = {{1}, {3}, {7, 13}, {55, 1, 9}, {63}, {65}, {127, 0, 129}, {4099}};
    for (const auto& sizes : chunkSizes) {
        MD5 md5;
        std::size_t offset = 0;
        for (std::size_t i = 0; offset < data.size(); ++i) {
            // The last chunk is cut to what remains. For example, with {4099} the 5000 bytes go as
            // 4099 and then 901.
            const std::size_t n = std::min(sizes[i % sizes.size()], data.size() - offset);
            md5.Update(data.data() + offset, n);
            offset += n;
        }
        SCOPED_TRACE("first chunk size " + std::to_string(sizes.front()));
        EXPECT_EQ(md5.Final(), whole);
    }
}

class MD5SumTest : public ::testing::Test {
protected:
    // mkdtemp creates the directory and replaces the trailing XXXXXX in place with a unique
    // suffix. pattern.data() is a writable buffer for it.
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "noctara-md5-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        // The error_code overload keeps teardown from throwing when the directory cannot be fully
        // removed.
        std::filesystem::remove_all(dir_, ignored);
    }

    // The first field of md5sum's output for path, or "" if it could not be run.
    static std::string SystemMD5(const std::filesystem::path& path) {
        // Single quotes keep the shell from splitting the path at spaces.
        const std::string command = "md5sum '" + path.string() + "'";
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            return "";
        }
        std::string output;
        char buffer[256];
        while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) {
            output += buffer;
        }
        // A nonzero exit status from md5sum is treated the same as md5sum not running.
        if (pclose(pipe) != 0) {
            return "";
        }
        // md5sum prints the hex digest, a space and the file name, so only the text before the
        // first space is kept.
        return output.substr(0, output.find(' '));
    }

    std::filesystem::path dir_;
};

TEST_F(MD5SumTest, AgreesWithSystemMd5sum) {
    // Around the 56-byte padding limit and the 64-byte block, plus a multi-megabyte file.
    const std::size_t sizes[] = {0, 1, 55, 56, 63, 64, 65, 3 * 1024 * 1024 + 17};
    for (const std::size_t size : sizes) {
        SCOPED_TRACE("size " + std::to_string(size));
        // Seeding with size + 1 gives each file its own content.
        const std::vector<std::uint8_t> data = Generate(size, static_cast<std::uint32_t>(size) + 1);
        const std::filesystem::path path = dir_ / ("data-" + std::to_string(size) + ".bin");
        {
            std::ofstream out(path, std::ios::binary);
            out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
            // The inner scope closes the stream, so the data is flushed to disk before md5sum
            // reads the file.
            ASSERT_TRUE(out.good());
        }
        const std::string expected = SystemMD5(path);
        // When md5sum is missing or fails, this assertion ends the test instead of comparing an
        // empty string.
        ASSERT_EQ(expected.size(), 32u) << "md5sum gave \"" << expected << "\"";
        // Both sides are upper-cased because md5sum prints lower-case hex while MD5Hex gives upper
        // case, as the RFC table shows.
        EXPECT_EQ(Upper(expected), Upper(MD5Hex(data)));
    }
}

} // namespace
} // namespace noctara
