// Our save files against .NET's own formatter (Mono's BinaryFormatter), both
// ways: a small C# program (SaveInterop.cs, built with mcs here) writes a
// state that our reader must read to the same values, and reads our files to
// the same values we wrote. Both sides print a state as sorted lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"
#include "support/Prefs.h"

using namespace platform;

namespace {

// The command's standard output; its exit status in `status`.
std::string RunCommand(const std::string& command, int& status) {
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) {
        // No pipe means there is no exit status either, so -1 stands in for it and the callers'
        // comparison with 0 fails.
        status = -1;
        return out;
    }
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    // The loop above drains the pipe to its end first, so a command with much output cannot block
    // while this waits. The value is a wait status, not a plain exit code: exit code 1 arrives as
    // 256 on Linux, so callers compare it only with 0.
    status = ::pclose(p);
    return out;
}

// Two lower-case digits for each byte, so a key with dots, spaces or line breaks cannot be
// confused with the line form's own separators: "a.b" becomes 612e62. The unsigned loop variable
// keeps bytes from 0x80 up from giving a negative index.
std::string Hex(std::string_view s) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : s) out += digits[c >> 4], out += digits[c & 15];
    return out;
}

std::string Bits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, 4);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08x", b);
    return buf;
}

// The line form SaveInterop.cs prints.
void Lines(const SaveDictionary& d, const std::string& prefix, std::vector<std::string>& out) {
    // The entry count makes an empty dictionary visible, since it has no entry lines of its own.
    // The root has no path and is printed as a single dot.
    out.push_back((prefix.empty() ? "." : prefix) + " dict " + std::to_string(d.size()));
    for (const auto& [key, v] : d) {
        // Path parts are joined with a dot, but a top-level key gets none in front: "n1" inside
        // "kinds" becomes 6b696e6473.6e31.
        const std::string path = (prefix.empty() ? "" : prefix + ".") + Hex(key);
        switch (v.kind()) {
            case SaveValue::Kind::Null:
                out.push_back(path + " null");
                break;
            case SaveValue::Kind::Bool:
                out.push_back(path + " bool " + (*v.AsBool() ? "true" : "false"));
                break;
            case SaveValue::Kind::Int:
                out.push_back(path + " int " + std::to_string(*v.AsInt()));
                break;
            case SaveValue::Kind::Float:
                out.push_back(path + " float " + Bits(*v.AsFloat()));
                break;
            case SaveValue::Kind::String:
                out.push_back(path + " string " + Hex(*v.AsString()));
                break;
            case SaveValue::Kind::Vector3: {
                const SaveVector3& p = *v.AsVector3();
                out.push_back(path + " vec3 " + Bits(p.x) + " " + Bits(p.y) + " " + Bits(p.z));
                break;
            }
            case SaveValue::Kind::Dictionary:
                // The nested call writes its own "dict" line under this path before its entries,
                // so nothing is pushed here.
                Lines(*v.AsDictionary(), path, out);
                break;
        }
    }
}

std::string Lines(const SaveDictionary& d) {
    std::vector<std::string> lines;
    Lines(d, "", lines);
    // Sorting the finished lines takes the dictionary's iteration order out of the comparison. The
    // order is by bytes, and the C# side has to sort the same way for the texts to match.
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (auto& l : lines) out += l + "\n";
    return out;
}

// Builds the C# helper once for the whole suite and keeps the result in static members, because
// gtest makes a new fixture object for each test.
class NrbfInterop : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new testing_support::TempDir();
        exe_ = dir_->File("SaveInterop.exe");
        int status = 0;
        // HORSE_SOURCE_DIR must be a string literal, as it is joined to its neighbours at compile
        // time. Standard error goes into the same pipe so that the build log holds the compiler's
        // messages.
        const std::string log =
            RunCommand("mcs -nologo -out:" + exe_ +
                           " " HORSE_SOURCE_DIR "/tests/platform/nrbf/SaveInterop.cs 2>&1",
                       status);
        built_ = status == 0;
        buildLog_ = log;
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    void SetUp() override {
        // The check sits here and not in SetUpTestSuite so that each test reports the build log. A
        // fatal failure in SetUp also keeps the test body from running without the program.
        ASSERT_TRUE(built_) << "mcs could not build SaveInterop.cs (scripts/install-deps "
                               "installs Mono):\n"
                            << buildLog_;
    }
    std::string Mono(const std::string& args, int& status) {
        // Standard error is merged in, so an exception trace shows up in the failed assertion. It
        // also means that a warning printed by mono becomes part of the compared text.
        return RunCommand("mono " + exe_ + " " + args + " 2>&1", status);
    }

    static inline testing_support::TempDir* dir_ = nullptr;
    static inline std::string exe_;
    static inline bool built_ = false;
    static inline std::string buildLog_;
};

std::string ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace

TEST_F(NrbfInterop, OurReaderReadsWhatDotNetWrites) {
    const std::string file = dir_->File("dotnet.bin");
    int status = 0;
    const std::string expected = Mono("write " + file, status);
    ASSERT_EQ(status, 0) << expected;
    // The error message is printed only if the read fails; the state is dereferenced only after
    // that check has passed.
    nrbf::ReadResult r = nrbf::Read(ReadAll(file));
    ASSERT_TRUE(r.ok()) << r.error.message;
    EXPECT_EQ(Lines(*r.state), expected);
}

TEST_F(NrbfInterop, DotNetReadsWhatOurWriterWrites) {
    // The same corners as the C# sample, built on our side.
    SaveDictionary root;
    for (int i = 0; i < 3; ++i) {
        SaveDictionary object;
        // For i = 0 the z value is -0.0f, not 0.0f, so the sign of zero is tested inside a vector
        // too. The multiples of 0.1f have no exact binary form and show up any rounding on the
        // way.
        object.Set("position", SaveVector3{float(i), 0.1f * float(i), -float(i)});
        object.Set("rotation", SaveVector3{0, 90, 0});
        SaveDictionary entity;
        entity.Set("ZAROZURIV.DataManagement.SaveSystem.GenericSaveableObject", object);
        root.Set("horse-" + std::to_string(i), entity);
    }
    SaveDictionary kinds;
    kinds.Set("false", false);
    kinds.Set("true", true);
    kinds.Set("min", std::numeric_limits<int32_t>::min());
    kinds.Set("negzero", -0.0f);
    kinds.Set("nan", std::numeric_limits<float>::quiet_NaN());
    kinds.Set("inf", -std::numeric_limits<float>::infinity());
    // The escapes are UTF-8 sequences of two, three and four bytes. The last one needs a surrogate
    // pair in a .NET string, so character counts and byte lengths differ on the two sides.
    kinds.Set("text", "Pferd \xc3\xbc \xe6\xb0\xb4 \xf0\x9f\x90\x8e");
    // Empty text, null and the empty dictionary must stay three different things; they print as
    // "string " with nothing after it, "null" and "dict 0".
    kinds.Set("empty text", "");
    kinds.Set("null", SaveValue());
    kinds.Set("empty", SaveDictionary{});
    // With the ten entries above this makes 50, so the header line for this dictionary ends in
    // "dict 50".
    for (int i = 0; i < 40; ++i) kinds.Set("n" + std::to_string(i), int32_t(i * 7));
    root.Set("kinds", kinds);
    root.Set("currentSceneBuildIndex", int32_t(3));

    const std::string file = dir_->File("ours.bin");
    {
        // The inner scope closes the stream, which flushes the file before the other process opens
        // it.
        std::ofstream f(file, std::ios::binary);
        f << nrbf::Write(root);
    }
    int status = 0;
    const std::string got = Mono("read " + file, status);
    ASSERT_EQ(status, 0) << got;
    EXPECT_EQ(got, Lines(root));
}
