// Snapshot: captures a camera's view into a PNG file in the persistent data
// folder: snapshot.png first, then the lowest free snapshot0.png,
// snapshot1.png... A button calls Capture(); the object stays inactive
// except while a capture runs. Once the file is written onSaved says where it
// went (savedFormat with {path}, or {file} and {folder}); a file that cannot be written raises
// onFailed with the reason.
#pragma once

#include <string>
#include <vector>

#include "platform/core/BindableEvent.h"
#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

namespace Game {

class Snapshot : public platform::Component {
  public:
    platform::Ref<platform::Camera> snapshotCamera;
    platform::Vector2Int resolution{1280, 720};
    std::string savedFormat = "Photo saved: {path}";
    std::string failedFormat = "The photo could not be saved: {reason}";
    platform::BindableEvent<std::string> onSaved;
    platform::BindableEvent<std::string> onFailed;

    void Capture();

    // The file the next capture would write in `folder` ("" when none is free).
    static std::string NextFileName(const std::string& folder);
    // Writes `bytes` to a file that must not exist yet, under the lowest free
    // name; the name written, or "" with the reason in error.
    static std::string WriteNewSnapshot(const std::string& folder,
                                        const std::vector<uint8_t>& bytes, std::string& error);

    // A capture cut short (the object deactivated) still gives the camera back.
    void OnDeactivate() override;

  private:
    struct Pending {
        platform::Ref<platform::Camera> camera;
        platform::Ref<platform::RenderTexture> texture;
    };
    void Finish(const Pending& capture);

    std::vector<Pending> pending_;

    platform::Routine CaptureRoutine(platform::Ref<platform::RenderTexture> texture);
};

}  // namespace Game
