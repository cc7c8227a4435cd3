#include "GameLoop.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <optional>

#include "GameBoot.h"
#include "ScenarioRun.h"
#include "SdlEvents.h"
#include "platform/app/Application.h"
#include "platform/app/SessionRecorder.h"
#include "platform/app/Window.h"
#include "platform/app/WorldPicking.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/StartupTimeline.h"
#include "platform/render/DynamicResolution.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/gl/ForwardRenderer.h"
#include "platform/render/gl/ImageIO.h"
#include "platform/render/gl/ProgramCache.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UISystem.h"

namespace app {

namespace {

// A window never runs faster than the target frame rate (30 with battery
// saving): what is left of the frame's slot is slept, not spun. A
// millisecond is left to the display's own wait so a vsync at the same rate
// is not missed.
void WaitForFrameCap(Uint64 frameStart, float targetFps, double frequency) {
    const double slot = 1.0 / double(targetFps);
    const double spent = double(SDL_GetPerformanceCounter() - frameStart) / frequency;
    const double left = slot - spent - 0.001;
    if (left >= 0.001) SDL_Delay(Uint32(left * 1000.0));
}

}  // namespace

long FramesToRun(const Options& o) {
    if (o.frames) return *o.frames;
    // A small tolerance so that 1.0 s at 60 fps is 60 frames, not 61.
    if (o.seconds) return long(std::ceil(*o.seconds * double(o.fps) - 1e-6));
    return o.headless ? 60 : -1;
}

int RunGame(const Options& options) {
    // A scenario is checked whole before anything starts, and its log
    // expectations see every message from start-up on.
    std::unique_ptr<platform::Scenario> scenario;
    std::optional<platform::ScenarioLog> scenarioLog;
    if (!options.scenario.empty()) {
        if (!(scenario = LoadScenario(options))) return 2;
        scenarioLog.emplace();
    }
    platform::WindowSettings ws;
    ws.headless = options.headless;
    ws.width = options.width;
    ws.height = options.height;
    ws.gles = options.gles;
    std::string error;
    std::unique_ptr<platform::Window> window;
    {
        platform::StartupPart part("SDL and GL context");
        window = platform::Window::Open(ws, &error);
    }
    if (!window) {
        std::fprintf(stderr, "horsegame: %s%s\n", error.c_str(),
                     options.headless ? "" : " (try --headless)");
        return 1;
    }
    platform::Engine engine;
    // Input and UI run before the renderer so that a frame draws this frame's state;
    // pointer events reach 3D objects through the world picker.
    platform::InstallWorldPicking(engine);
    // Programs linked once are taken from the driver's binaries on later starts.
    platform::gl::ProgramCache::SetFolder(platform::DataFolder::Path() + "shader-cache");
    platform::gl::ForwardRenderer* rendererModule = nullptr;
    {
        // Shader programs are a part of their own inside it.
        platform::StartupPart part("renderer and fonts");
        rendererModule = &engine.AddModule<platform::gl::ForwardRenderer>(*window, options.contentDir);
    }
    auto& renderer = *rendererModule;
    if (!renderer.ready()) {
        std::fprintf(stderr, "horsegame: %s\n", renderer.error().c_str());
        return 1;
    }
    auto* input = engine.GetModule<platform::InputSystem>();
    if (!options.recordAudio.empty() &&
        !platform::AudioSystem::Current().StartCapture(options.recordAudio)) {
        std::fprintf(stderr, "horsegame: cannot record the sound to %s\n",
                     options.recordAudio.c_str());
        return 1;
    }
    if (!options.record.empty() && options.headless) {
        std::fprintf(stderr, "horsegame: --record records a window session; it cannot be headless\n");
        return 1;
    }
    std::unique_ptr<platform::SessionRecorder> recorder;
    if (!options.record.empty() && input)
        recorder = std::make_unique<platform::SessionRecorder>(engine, *input, options.record);
    platform::InputSink* sink = recorder ? static_cast<platform::InputSink*>(recorder.get()) : input;
    SdlEvents events(*window, renderer, options.headless ? nullptr : sink);
    // The recorded session is written however the run ends.
    auto saveRecording = [&](int code) {
        std::string why;
        if (recorder && !recorder->Save(why)) {
            std::fprintf(stderr, "horsegame: %s\n", why.c_str());
            return code ? code : 1;
        }
        return code;
    };
    bool booted = false;
    {
        // Content parsing, sounds and textures met on the way are parts of their own.
        platform::StartupPart part("scene build");
        booted = BootGame(engine, options, error);
    }
    if (!booted) {
        std::fprintf(stderr, "horsegame: %s\n", error.c_str());
        return 1;
    }
    // The command line's level wins over the one the player stored, also when
    // a later scene's settings apply the stored one again.
    if (options.quality) platform::QualitySettings::ForceQualityLevel(*options.quality);
    auto& resolution = platform::DynamicResolution::Get();
    if (options.dynamicResolution) {
        if (*options.dynamicResolution == 0)
            resolution.Force(platform::DynamicResolution::Mode::Auto);
        else
            resolution.Force(platform::DynamicResolution::Mode::Fixed, *options.dynamicResolution);
    }
    if (scenario)
        return saveRecording(PlayScenario(*scenario, engine, renderer, *scenarioLog, options,
                                          options.headless ? nullptr : &events));

    const long frames = FramesToRun(options);
    const float fixedStep = 1.0f / float(options.fps);
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = double(SDL_GetPerformanceFrequency());
    // Real frame times reach the resolution controller only where they are
    // what a player sees: a window, or a headless run that asks for Auto.
    // Headless pictures otherwise stay independent of the machine's speed.
    const bool feedResolution =
        !options.headless || (options.dynamicResolution && *options.dynamicResolution == 0);
    long done = 0;
    while (frames < 0 || done < frames) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        events.Poll();
        // The close button and the game's own Quit() end the run after a frame.
        if (platform::Application::quitRequested()) break;
        float dt = fixedStep;
        if (!options.headless) {
            const Uint64 now = SDL_GetPerformanceCounter();
            // Real time, but a stall (a dragged window, a breakpoint) is not
            // replayed as one huge step.
            dt = std::min(float(double(now - last) / frequency), 0.25f);
            last = now;
        }
        const platform::Vector2Int size = window->size();
        resolution.SetViewSize(size.x, size.y);
        if (done == 0 && platform::StartupTimeline::recording()) {
            {
                platform::StartupPart part("first frame");
                engine.Step(dt);
                // Drawn means finished, not only handed to the driver.
                glFinish();
            }
            platform::StartupTimeline::Finish();
            std::fputs(platform::StartupTimeline::Report().c_str(), stderr);
        } else {
            engine.Step(dt);
        }
        ++done;
        const double busy = double(SDL_GetPerformanceCounter() - frameStart) / frequency;
        if (feedResolution) resolution.ReportFrame(busy);
        if (!options.headless) WaitForFrameCap(frameStart, resolution.targetFps(), frequency);
    }
    if (const int code = saveRecording(0)) return code;

    if (!options.screenshot.empty()) {
        const platform::gl::Pixels px = renderer.ReadFrame();
        if (!platform::gl::WritePng(options.screenshot, px, &error)) {
            std::fprintf(stderr, "horsegame: screenshot not written: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace app
