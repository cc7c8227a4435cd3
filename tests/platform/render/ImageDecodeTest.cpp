// Texture files are outside input: hostile bytes must fail with a message,
// never crash, and a header asking for a huge picture is refused before
// anything is allocated for it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/render/gl/ImageIO.h"

namespace platform::gl {
namespace {

std::string Decode(const std::string& bytes, Pixels& px) {
    std::string error;
    if (DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), px, &error))
        return {};
    return error.empty() ? "(no message)" : error;
}

uint32_t Crc32(const uint8_t* p, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

void PutBe32(std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + size_t(i)] = char(v >> (24 - 8 * i));
}

// A valid one-pixel PNG whose header then claims w x h (with a correct CRC),
// so only the size limit stands between it and a huge allocation.
std::string PngClaiming(uint32_t w, uint32_t h) {
    const std::vector<uint8_t> png = EncodePng(Pixels{1, 1, {9, 8, 7, 255}});
    std::string s(png.begin(), png.end());
    // signature (8), IHDR length (4), "IHDR" (4), width, height, 5 more bytes, CRC.
    PutBe32(s, 16, w);
    PutBe32(s, 20, h);
    PutBe32(s, 29, Crc32(reinterpret_cast<const uint8_t*>(s.data()) + 12, 17));
    return s;
}

TEST(ImageDecode, AcceptsOnlyPngAndReportsDamage) {
    const std::vector<uint8_t> good = EncodePng(Pixels{2, 1, {1, 2, 3, 4, 5, 6, 7, 8}});
    std::string truncated(good.begin(), good.begin() + long(good.size()) - 20);
    std::string badData(good.begin(), good.end());
    badData[badData.size() - 20] ^= 0x55;  // inside the image data
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        // These two crashed (and took 2.6 GB) in the decoder used before.
        {"PGM header with a huge size", std::string("P5558\f65558\f655\2528", 17)},
        {"PGM header, zero-padded", std::string("P5555\r555555\0", 13)},
        {"a readable PPM", std::string("P6\n1 1\n255\n\0\0\0", 14)},
        {"GIF signature", "GIF89a\x01\x00\x01\x00\x00\x00\x00"},
        {"PNG signature alone", "\x89PNG\r\n\x1a\n"},
        {"truncated PNG", truncated},
        {"damaged image data", badData},
    };
    for (auto& c : cases) {
        Pixels px;
        EXPECT_NE(Decode(c.bytes, px), "") << c.what;
        EXPECT_TRUE(px.rgba.empty()) << c.what;
    }
    Pixels px;
    EXPECT_EQ(Decode(std::string(good.begin(), good.end()), px), "");
    EXPECT_EQ(px.rgba, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(ImageDecode, RefusesPicturesOverTheLimitFromTheHeader) {
    const struct {
        uint32_t w, h;
    } huge[] = {{uint32_t(kMaxImageSide) + 1, 1},
                {1, uint32_t(kMaxImageSide) + 1},
                {5000, 5000},  // each side allowed, 100 MB in all
                {0x7FFFFFFF, 0x7FFFFFFF}};
    for (auto& c : huge) {
        Pixels px;
        const std::string error = Decode(PngClaiming(c.w, c.h), px);
        EXPECT_NE(error, "") << c.w << " x " << c.h;
        EXPECT_TRUE(px.rgba.empty());
    }
    Pixels px;
    EXPECT_NE(Decode(PngClaiming(5000, 5000), px).find("larger than the limit"), std::string::npos);
    // The same file with its true size decodes.
    EXPECT_EQ(Decode(PngClaiming(1, 1), px), "");
}

TEST(ImageDecode, LoadsOnlyRegularFiles) {
    const auto dir = std::filesystem::temp_directory_path() / "image_decode_files";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "folder.png");
    ASSERT_EQ(mkfifo((dir / "fifo.png").c_str(), 0600), 0);
    for (const std::string& path :
         {std::string("/dev/zero"), (dir / "fifo.png").string(), (dir / "folder.png").string()}) {
        Pixels px;
        std::string error;
        EXPECT_FALSE(LoadImageFile(path, px, &error)) << path;
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    }
    std::filesystem::remove_all(dir);
}

TEST(ImageDecode, WritesNeverFollowALinkOrReplaceAnotherKindOfFile) {
    const auto dir = std::filesystem::temp_directory_path() / "image_write_files";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const Pixels one{1, 1, {1, 2, 3, 4}};
    const auto notes = dir / "notes.png", link = dir / "link.png", shot = dir / "shot.png";
    { std::ofstream(notes) << "my notes"; }
    std::filesystem::create_symlink(notes, link);
    for (const auto& path : {notes, link}) {
        std::string error;
        EXPECT_FALSE(WritePng(path.string(), one, &error)) << path;
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    }
    std::string text;
    std::getline(std::ifstream(notes), text);
    EXPECT_EQ(text, "my notes");
    // A PNG (a screenshot of an earlier run) is replaced.
    std::string error;
    ASSERT_TRUE(WritePng(shot.string(), Pixels{2, 2, std::vector<uint8_t>(16, 9)}, &error)) << error;
    ASSERT_TRUE(WritePng(shot.string(), one, &error)) << error;
    Pixels back;
    ASSERT_TRUE(LoadImageFile(shot.string(), back, &error)) << error;
    EXPECT_EQ(back.rgba, one.rgba);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace platform::gl
