/*
 * Turns a camera's view into a new PNG file. Capture points the camera at a temporary texture,
 * notes the pair in pending_ and starts a routine, which waits for the frame to end, reads and
 * encodes the pixels, writes them under a free name and raises onSaved or onFailed. Finish then
 * undoes the camera redirection and releases the texture. pending_ links these steps: it tells the
 * routine and OnDeactivate which captures still need undoing.
 */
#include "utils/Snapshot.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/app/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/gl/ImageIO.h"
#include "platform/scene/SceneObject.h"

namespace Game {

namespace {

// An error while looking counts as "not there", so the name search ends and the attempt to create
// the file reports the real reason.
bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// Creates the file only if it is not there yet, so a picture is never replaced.
enum class Created { Yes, AlreadyThere, Failed };
Created CreateAndWrite(const std::string& path, const std::vector<uint8_t>& bytes,
                       std::string& error) {
    // O_EXCL makes the existence check and the creation one step, so a file that appeared after
    // the name was chosen gives EEXIST instead of being opened.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == EEXIST) return Created::AlreadyThere;
        error = path + ": " + std::strerror(errno);
        return Created::Failed;
    }
    size_t done = 0;
    // A write may take fewer bytes than asked: if 4096 of 10000 are taken, the next call starts at
    // 4096 and asks for 5904. An interrupted call is simply repeated.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The reason is read before close and unlink, which may change errno; a write of zero
            // bytes sets no errno, so ENOSPC is used.
            error = path + ": " + std::strerror(n < 0 ? errno : ENOSPC);
            ::close(fd);
            ::unlink(path.c_str());  // no half picture is left behind
            return Created::Failed;
        }
        done += size_t(n);
    }
    // Closing can still report a failed write, so the file counts as written only after this
    // succeeds.
    if (::close(fd) != 0) {
        error = path + ": " + std::strerror(errno);
        ::unlink(path.c_str());
        return Created::Failed;
    }
    return Created::Yes;
}

}  // namespace

std::string Snapshot::NextFileName(const std::string& folder) {
    std::string base = (std::filesystem::path(folder) / "snapshot").string();
    // snapshot.png, then the lowest free snapshotN.png (the number is appended
    // to the base name, as the game has always named them).
    int32_t n = 0;
    // With snapshot.png and snapshot0.png present, n goes from 0 to 1, then base becomes
    // "snapshot1" and the loop ends because snapshot1.png is free.
    while (Exists(base + ".png")) {
        // Checked before ++n, which would overflow here.
        if (n == INT32_MAX) return "";
        if (Exists(base + std::to_string(n) + ".png"))
            ++n;
        else
            base += std::to_string(n);
    }
    return base + ".png";
}

std::string Snapshot::WriteNewSnapshot(const std::string& folder, const std::vector<uint8_t>& bytes,
                                       std::string& error) {
    // A file that appears between choosing the name and creating it is kept:
    // the next free name is chosen instead.
    for (int attempt = 0; attempt < 64; ++attempt) {
        const std::string path = NextFileName(folder);
        if (path.empty()) break;
        switch (CreateAndWrite(path, bytes, error)) {
            case Created::Yes:
                return path;
            case Created::Failed:
                return "";
            case Created::AlreadyThere:
                // Continues the for loop, not the switch, so the folder is searched again.
                continue;
        }
    }
    // Reached when the names run out or after 64 names in a row were taken first.
    error = folder + ": no free snapshot file name";
    return "";
}

namespace {
// Replaces only the first occurrence of key; a line without it comes back unchanged.
std::string Fill(std::string line, const std::string& key, const std::string& value) {
    if (const size_t at = line.find(key); at != std::string::npos) line.replace(at, key.size(), value);
    return line;
}
}  // namespace

void Snapshot::Capture() {
    platform::Camera* camera = snapshotCamera.get();
    if (!camera) return;
    sceneObject()->SetActive(true);  // a routine runs only on an active object
    platform::RenderTexture* texture =
        platform::RenderTexture::GetTemporary(resolution.x, resolution.y, 16);
    camera->targetTexture(texture);
    // Recorded before the routine starts, so that its cleanup can find the entry.
    pending_.push_back({snapshotCamera, platform::Ref<platform::RenderTexture>(texture)});
    StartRoutine(CaptureRoutine(platform::Ref<platform::RenderTexture>(texture)));
}

platform::Routine Snapshot::CaptureRoutine(platform::Ref<platform::RenderTexture> texture) {
    co_await platform::EndOfFrame{};  // the camera has drawn into the texture
    // If the texture is gone after the wait, nothing is written and no event is raised, but the
    // cleanup below still runs.
    if (platform::RenderTexture* target = texture.get()) {
        platform::PixelImage image = target->ReadPixels();
        platform::gl::Pixels pixels;
        pixels.width = image.width;
        pixels.height = image.height;
        pixels.rgba = std::move(image.rgba);
        std::string error;
        const std::string written =
            WriteNewSnapshot(platform::DataFolder::Path(), platform::gl::EncodePng(pixels), error);
        if (written.empty()) {
            platform::Log::Error("Snapshot: the picture could not be written: " + error, this);
            onFailed.Invoke(Fill(failedFormat, "{reason}", error));
        } else {
            platform::Log::Info("Snapshot: " + written, this);
            // "/data/snapshot0.png" splits into the file "snapshot0.png" and the folder "/data".
            const size_t slash = written.find_last_of('/');
            const std::string file = slash == std::string::npos ? written : written.substr(slash + 1);
            const std::string folder = slash == std::string::npos ? "" : written.substr(0, slash);
            onSaved.Invoke(Fill(Fill(Fill(savedFormat, "{path}", written), "{file}", file), "{folder}",
                                folder));
        }
    }
    // Whatever happened to the file, the main view gets its camera back.
    for (size_t i = 0; i < pending_.size(); ++i)
        if (pending_[i].texture.get() == texture.get()) {
            // Finish comes before the erase because it takes a reference to the entry.
            Finish(pending_[i]);
            pending_.erase(pending_.begin() + std::ptrdiff_t(i));
            break;
        }
    // Another capture may still be waiting for its frame.
    if (pending_.empty()) sceneObject()->SetActive(false);
}

void Snapshot::Finish(const Pending& capture) {
    platform::Camera* cam = capture.camera.get();
    // The camera is reset only if it still draws into this capture's texture; a later capture may
    // have pointed it at its own.
    if (cam && cam->targetTexture() == capture.texture.get()) cam->targetTexture(nullptr);
    platform::RenderTexture::ReleaseTemporary(capture.texture.get());
}

void Snapshot::OnDeactivate() {
    // Clearing the list afterwards keeps a texture from being released twice.
    for (const Pending& capture : pending_) Finish(capture);
    pending_.clear();
}

void RegisterSnapshot(platform::TypeRegistry& registry) {
    platform::RegisterType<Snapshot>(registry, "Game::Snapshot")
        .Base<platform::Component>()
        .Field("snapshotCamera", &Snapshot::snapshotCamera)
        .Field("resolution", &Snapshot::resolution)
        .Field("savedFormat", &Snapshot::savedFormat)
        .Field("failedFormat", &Snapshot::failedFormat)
        .Field("onSaved", &Snapshot::onSaved)
        .Field("onFailed", &Snapshot::onFailed)
        .Operation("Capture", &Snapshot::Capture)
        .Done();
}

}  // namespace Game
