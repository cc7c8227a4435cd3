/*
 * Passes each request and show between two threads. Main-thread calls schedule a job on the worker
 * at a clock time; the job decides the result and posts it back, where it is dropped if the
 * network has been destroyed meanwhile. A show is tracked twice under one id: shown_ on the main
 * thread says what is on screen, playing_ on the worker says which show may still end. Whichever
 * of the timer and Close clears playing_ first decides how a show ends.
 */
#include "platform/ads/SimulatedNetwork.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform {

// A seed of 0 is replaced by one from the random device; any other seed repeats the same draws.
// Emptied is not called when the settings start out empty, as nothing is loaded yet.
SimulatedNetwork::SimulatedNetwork(std::string name, MainThreadQueue& mainThread,
                                   SimulatedNetworkSettings settings, uint32_t seed)
    : name_(std::move(name)),
      settings_(std::move(settings)),
      empty_(settings_.show == AdShowOutcome::Empty),
      random_(seed ? seed : std::random_device{}()),
      worker_(mainThread) {}

SimulatedNetwork::~SimulatedNetwork() = default;

void SimulatedNetwork::Record(std::string line) {
    Log::Info(name_ + ": " + line);
    requests_.push_back(std::move(line));
}

size_t SimulatedNetwork::CountRequests(std::string_view prefix) const {
    // Only a match at position 0 counts, so "load" also counts "load interstitial" lines.
    return size_t(std::count_if(requests_.begin(), requests_.end(),
                                [&](const std::string& r) { return r.rfind(prefix, 0) == 0; }));
}

bool SimulatedNetwork::Knows(const std::string& id) const {
    if (id.empty()) return false;  // no network fills a request without an id
    const auto& ids = settings_.ids;
    return ids.empty() || std::find(ids.begin(), ids.end(), id) != ids.end();
}

void SimulatedNetwork::NextShow(AdShowOutcome outcome) {
    Record(std::string("next show: ") + AdShowOutcomeName(outcome));
    const bool wasEmpty = empty_;
    empty_ = outcome == AdShowOutcome::Empty;
    next_.reset();
    // Player clears a pending outcome and so falls back to the settings. Empty is not stored here
    // because it lasts longer than one show and lives in empty_.
    if (outcome != AdShowOutcome::Empty && outcome != AdShowOutcome::Player) next_ = outcome;
    if (empty_ && !wasEmpty) Emptied();
    if (!empty_ && wasEmpty) Refilled();
}

void SimulatedNetwork::RequestFill(const std::string& id, std::function<void(bool)> answer) {
    // Settings are read here and captured, since they may be replaced on the main thread before
    // the job runs.
    const bool possible = !empty_ && Knows(id);
    const double rate = settings_.fillRate;
    std::weak_ptr<int> alive = alive_;
    worker_.At(now() + settings_.loadDelay,
               [this, alive, possible, rate, answer = std::move(answer)] {
                   // The draw happens on the worker, as a real network decides on its side.
                   const bool filled =
                       possible && std::uniform_real_distribution<double>(0, 1)(random_) < rate;
                   // The draw lies in [0, 1): at a rate of 0.25 a draw of 0.2 fills and 0.25 does
                   // not. An impossible request draws nothing and leaves the random sequence where
                   // it was.
                   worker_.ToMainThread([this, alive, filled, answer] {
                       if (alive.expired()) return;
                       // Tested again because the network may have been emptied while the request
                       // was under way.
                       answer(filled && !empty_);
                   });
               });
}

void SimulatedNetwork::After(double delay, std::function<void()> work) {
    std::weak_ptr<int> alive = alive_;
    worker_.At(now() + delay, [this, alive, work = std::move(work)] {
        worker_.ToMainThread([alive, work] {
            if (!alive.expired()) work();
        });
    });
}

void SimulatedNetwork::StartShow(AdFormat format, const std::string& placement,
                                 std::function<void(AdShowEvent)> onEvent) {
    const int64_t id = ++lastShowId_;
    AdShowOutcome outcome = next_.value_or(settings_.show);
    // The one-time outcome is used up even when the show then fails because another ad is up.
    next_.reset();
    if (shown_) outcome = AdShowOutcome::Fail;  // one full-screen ad at a time
    Record(fmt::format("show {} {} ({})",
                       format == AdFormat::Rewarded ? "rewarded" : "interstitial", placement,
                       AdShowOutcomeName(outcome)));
    if (outcome == AdShowOutcome::Fail) {
        // Reported later, like every answer, but nothing goes on screen.
        std::weak_ptr<int> alive = alive_;
        worker_.At(now(), [this, alive, onEvent = std::move(onEvent)] {
            worker_.ToMainThread([this, alive, onEvent] {
                if (alive.expired()) return;
                Record("show failed");
                onEvent(AdShowEvent::Failed);
            });
        });
        return;
    }
    // Reached only past the failure branch, so a failed show does not start a new waiting time.
    if (format == AdFormat::Interstitial && cap_) cap_->Shown(now());
    const double length = format == AdFormat::Rewarded ? settings_.videoLength : 0;
    shown_ = ShownAd{id, format, placement, now(), length, false};
    onShowEvent_ = std::move(onEvent);
    worker_.At(now(), [this, id, outcome, format, length] {
        playing_ = id;
        Deliver(id, AdShowEvent::Opened);
        // Finish and Skip end the show right after it opens. Otherwise a video sets a timer, while
        // an interstitial stays up until Close.
        if (outcome == AdShowOutcome::Finish || outcome == AdShowOutcome::Skip) {
            playing_ = 0;
            Deliver(id, outcome == AdShowOutcome::Finish ? AdShowEvent::Finished
                                                         : AdShowEvent::Skipped);
        } else if (format == AdFormat::Rewarded) {
            worker_.At(worker_.now() + length, [this, id] {
                // If show 7 is closed at 112 and its timer fires at 130, playing_ is 0 or a later
                // id, so the timer does nothing.
                if (playing_ != id) return;  // closed first
                playing_ = 0;
                Deliver(id, AdShowEvent::Finished);
            });
        }
    });
}

void SimulatedNetwork::Close() {
    if (!shown_) return;
    const int64_t id = shown_->id;
    // An interstitial ends when it is closed; a video closed early is skipped.
    const AdShowEvent end =
        shown_->format == AdFormat::Interstitial ? AdShowEvent::Finished : AdShowEvent::Skipped;
    // shown_ stays set until the end event arrives, so the ad still counts as up until then. A
    // second Close in between is harmless, as its job finds playing_ cleared.
    Record("close");
    worker_.At(now(), [this, id, end] {
        if (playing_ != id) return;  // already over
        playing_ = 0;
        Deliver(id, end);
    });
}

double SimulatedNetwork::remaining() const {
    if (!shown_ || shown_->format != AdFormat::Rewarded) return 0;
    // Counted from the request: a video of length 30 requested at 100 has 18 left at 112 and stays
    // at 0 from 130 on.
    return std::max(0.0, shown_->requestedAt + shown_->length - now());
}

void SimulatedNetwork::Deliver(int64_t id, AdShowEvent event) {
    std::weak_ptr<int> alive = alive_;
    worker_.ToMainThread([this, alive, id, event] {
        if (!alive.expired()) OnShowEvent(id, event);
    });
}

void SimulatedNetwork::OnShowEvent(int64_t id, AdShowEvent event) {
    if (!shown_ || shown_->id != id) return;
    // The event's value is the index, so the names must keep the order of AdShowEvent.
    static constexpr const char* kNames[] = {"opened", "finished", "skipped", "failed"};
    Record(kNames[int32_t(event)]);
    // Copied because the member is cleared before the call. Clearing the show first lets the
    // handler start another one without it failing as a second full-screen ad.
    auto handler = onShowEvent_;
    if (event == AdShowEvent::Opened) {
        shown_->opened = true;
    } else {
        shown_.reset();
        onShowEvent_ = nullptr;
    }
    if (handler) handler(event);
}

}  // namespace platform
