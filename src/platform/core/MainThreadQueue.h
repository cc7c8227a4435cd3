// MainThreadQueue: work posted from any thread (ad-network notifications,
// loader threads), run on the main thread at the start of the next frame.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace platform {

class MainThreadQueue {
public:
    void Post(std::function<void()> work) {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
    }

    // Runs what was posted before the call; work posted meanwhile waits a frame.
    void Drain() {
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty()) return;
            running_.swap(queue_);
        }
        for (auto& w : running_) w();
        running_.clear();
    }

    size_t pending() {
        std::lock_guard lock(mutex_);
        return queue_.size();
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
    std::vector<std::function<void()>> running_;
};

}  // namespace platform
