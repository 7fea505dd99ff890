// The digests compiled into the programs must be those of the profile scripts in the tree,
// and the scripts must keep the form Windows' cmd needs.
#include "ScriptDigests.h"
#include "common/profile/MD5.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace noctara {
namespace {

// In the order of kExpectedScriptDigests.
const char* const kScripts[2] = {
    "kit/powercfg_qlmenergy_w2k_xp.cmd",
    "kit/powercfg_qlmenergy_vista_w7.cmd",
};

// Opened in binary mode so the CR LF pairs reach both the digest and the line checks unchanged.
// EXPECT is used rather than ASSERT, which cannot be used in a function that returns a value. An
// unopened file yields an empty vector, which the callers assert against.
std::vector<std::uint8_t> ReadScript(const std::string& relative) {
    std::ifstream in(std::string(NOCTARA_SOURCE_DIR) + "/" + relative, std::ios::binary);
    EXPECT_TRUE(in.is_open()) << relative;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ScriptDigestsTest, CompiledDigestsAreTheScriptsUpperCase) {
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(kScripts[i]);
        const std::vector<std::uint8_t> bytes = ReadScript(kScripts[i]);
        ASSERT_FALSE(bytes.empty());
        // The compiled text must equal MD5Hex of the bytes and also be 32 uppercase hex digits, so
        // MD5Hex must give uppercase too.
        const std::string expected = kExpectedScriptDigests[i];
        EXPECT_EQ(expected, MD5Hex(bytes));
        ASSERT_EQ(expected.size(), 32u);
        EXPECT_TRUE(std::all_of(expected.begin(), expected.end(),
                                [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }))
            << expected;
    }
    // The two scripts differ, so equal entries would mean one digest was copied over the other.
    EXPECT_NE(std::string(kExpectedScriptDigests[0]), kExpectedScriptDigests[1]);
}

TEST(ScriptDigestsTest, ScriptsHaveCrlfLinesArgumentsAndNoPause) {
    for (const char* script : kScripts) {
        SCOPED_TRACE(script);
        const std::vector<std::uint8_t> bytes = ReadScript(script);
        const std::string text(bytes.begin(), bytes.end());
        ASSERT_FALSE(text.empty());

        // Every line ends in CR LF, the last one included; no lone CR or LF anywhere.
        EXPECT_TRUE(text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) << "no final CR LF";
        // Offset of the first stray CR or LF. The loop stops there, and npos means none was found.
        std::size_t bad = std::string::npos;
        for (std::size_t i = 0; i < text.size() && bad == std::string::npos; ++i) {
            // An LF must follow a CR. In "a\nb" the LF at offset 1 is bare.
            const bool bareLf = text[i] == '\n' && (i == 0 || text[i - 1] != '\r');
            const bool bareCr = text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n');
            if (bareLf || bareCr) {
                bad = i;
            }
        }
        EXPECT_EQ(bad, std::string::npos) << "lone CR or LF at byte " << bad;

        // Each of the arguments %1 through %8 must be referred to somewhere in the script.
        for (int n = 1; n <= 8; ++n) {
            const std::string reference = "%" + std::to_string(n);
            EXPECT_NE(text.find(reference), std::string::npos) << reference;
        }

        // A lowered copy, so PAUSE in any letter case is caught.
        std::string lower = text;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        EXPECT_EQ(lower.find("pause"), std::string::npos);
    }
}

} // namespace
} // namespace noctara
