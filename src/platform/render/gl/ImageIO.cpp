/*
 * Converts between PNG data and RGBA8 pixels, in memory or on disk. Loading reads the file into a
 * bounded buffer and hands it to DecodeImage, which checks signature, header and size before it
 * decodes. Writing encodes the whole picture in memory first, so an encoding failure leaves the
 * disk untouched, and then examines the opened file before emptying it.
 */
#include "platform/render/gl/ImageIO.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/FileRead.h"

namespace platform::gl {
namespace {
void Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

// libpng's simplified API keeps its state in the png_image; this frees it on
// every way out.
struct PngImage {
    png_image image;
    PngImage() {
        // libpng requires a zeroed structure with the version set before any call.
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
    }
    ~PngImage() { png_image_free(&image); }
    std::string Message() const { return image.message[0] ? image.message : "unknown error"; }
};
}  // namespace

bool DecodeImage(const uint8_t* data, size_t size, Pixels& out, std::string* error) {
    if (!data || size == 0) {
        Fail(error, "empty image data");
        return false;
    }
    // The length test comes first because the signature check reads 8 bytes.
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        Fail(error, "not a PNG file");
        return false;
    }
    PngImage png;
    // Reads only the header, so the size is known before the pixel buffer exists.
    if (!png_image_begin_read_from_memory(&png.image, data, size)) {
        Fail(error, "not a readable PNG (" + png.Message() + ")");
        return false;
    }
    const uint64_t w = png.image.width, h = png.image.height;
    if (w == 0 || h == 0) {
        Fail(error, "the image has no pixels");
        return false;
    }
    // Both limits count: 4096 x 4096 is exactly 64 MB and passes, while 8192 x 8192 has allowed
    // sides but needs 256 MB.
    if (w > uint64_t(kMaxImageSide) || h > uint64_t(kMaxImageSide) ||
        w * h * 4 > kMaxImageBytes) {
        Fail(error, "the image is " + std::to_string(w) + " x " + std::to_string(h) +
                        " pixels, larger than the limit of " + std::to_string(kMaxImageSide) +
                        " on a side and " + std::to_string(kMaxImageBytes >> 20) + " MB");
        return false;
    }
    // Makes libpng convert whatever colour type the file has to four 8-bit channels.
    png.image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(size_t(w * h * 4));
    if (!png_image_finish_read(&png.image, nullptr, rgba.data(), 0, nullptr)) {
        Fail(error, "the PNG is damaged (" + png.Message() + ")");
        return false;
    }
    // out is changed only here, after success, so a failed decode leaves the caller's pixels as
    // they were.
    out.width = int32_t(w);
    out.height = int32_t(h);
    out.rgba = std::move(rgba);
    return true;
}

bool LoadImageFile(const std::string& path, Pixels& out, std::string* error) {
    std::vector<uint8_t> bytes;
    std::string why;
    if (!ReadRegularFile(path, kMaxImageFileBytes, bytes, why)) {
        Fail(error, "image '" + path + "': " + why);
        return false;
    }
    if (!DecodeImage(bytes.data(), bytes.size(), out, &why)) {
        Fail(error, "image '" + path + "': " + why);
        return false;
    }
    return true;
}

std::vector<uint8_t> EncodePng(const Pixels& px) {
    std::vector<uint8_t> out;
    // A pixel buffer shorter than the stated size would be read past its end; an empty result
    // signals failure.
    if (px.width <= 0 || px.height <= 0 || px.width > kMaxImageSide ||
        px.height > kMaxImageSide || px.rgba.size() < size_t(px.width) * px.height * 4)
        return out;
    PngImage png;
    png.image.width = png_uint_32(px.width);
    png.image.height = png_uint_32(px.height);
    png.image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call measures, the second writes.
    if (!png_image_write_to_memory(&png.image, nullptr, &size, 0, px.rgba.data(), 0, nullptr))
        return out;
    out.resize(size);
    if (!png_image_write_to_memory(&png.image, out.data(), &size, 0, px.rgba.data(), 0, nullptr))
        return {};
    // Trims the buffer to the length the second call reported.
    out.resize(size);
    return out;
}

bool WritePng(const std::string& path, const Pixels& px, std::string* error) {
    const std::vector<uint8_t> png = EncodePng(px);
    if (png.empty()) {
        Fail(error, "no picture to write to '" + path + "'");
        return false;
    }
    // Never through a symbolic link, and never over a file that is not a PNG.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY |
                                            O_NONBLOCK, 0644);
    // O_TRUNC is absent on purpose in this order of steps: the old contents must survive until the
    // checks below pass, and reading them needs O_RDWR.
    if (fd < 0) {
        Fail(error, errno == ELOOP ? "'" + path + "' is a symbolic link; not written"
                                   : "cannot create '" + path + "': " + std::strerror(errno));
        return false;
    }
    struct stat st {};
    std::string refused;
    uint8_t head[8] = {};
    // Checks the open descriptor rather than the path, so the file examined is the one written. An
    // empty file is accepted.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        refused = "'" + path + "' is not a regular file; not written";
    else if (st.st_size > 0 && (::pread(fd, head, sizeof head, 0) != ssize_t(sizeof head) ||
                                png_sig_cmp(head, 0, sizeof head) != 0))
        refused = "'" + path + "' exists and is not a PNG; not overwritten";
    if (!refused.empty()) {
        ::close(fd);
        Fail(error, refused);
        return false;
    }
    bool ok = ::ftruncate(fd, 0) == 0;
    // A write may take only part of the data, so the loop goes on from done. pread did not move
    // the file offset, so writing starts at 0.
    for (size_t done = 0; ok && done < png.size();) {
        const ssize_t n = ::write(fd, png.data() + done, png.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else done += size_t(n);
    }
    // Saved before close, which can change errno.
    const std::string why = ok ? "" : std::strerror(errno);
    // close stands first so that it runs even after a failed write; its own error also counts as a
    // failure.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(path.c_str());
        Fail(error, "writing '" + path + "' failed" + (why.empty() ? "" : ": " + why));
        return false;
    }
    return true;
}

}  // namespace platform::gl
