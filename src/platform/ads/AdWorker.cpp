/*
 * Runs jobs from a map ordered by time on one thread, with one mutex guarding the jobs, the clock
 * and the flags. At and AdvanceTo change that state and wake Run, which removes one due job at a
 * time and runs it. Settle sleeps until none is due or running.
 */
#include "platform/ads/AdWorker.h"

#include <chrono>
#include <random>

namespace platform {

AdWorker::AdWorker(MainThreadQueue& mainThread) : mainThread_(mainThread) {
    thread_ = std::thread([this] { Run(); });
}

AdWorker::~AdWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void AdWorker::At(double due, Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.emplace(due, Entry{publication_, std::move(job)});
    }
    wake_.notify_all();
}

void AdWorker::AdvanceTo(double now) {
    {
        std::lock_guard lock(mutex_);
        // An older time is ignored, yet the publication still counts and releases jobs scheduled
        // before it.
        if (now > now_) now_ = now;
        ++publication_;
    }
    wake_.notify_all();
}

double AdWorker::now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

void AdWorker::Settle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return stop_ || (!running_ && DueLocked() == jobs_.end()); });
}

void AdWorker::jitter(int32_t maxMicroseconds) {
    std::lock_guard lock(mutex_);
    jitter_ = maxMicroseconds > 0 ? maxMicroseconds : 0;
}

std::multimap<double, AdWorker::Entry>::iterator AdWorker::DueLocked() {
    // The small tolerance accepts a due time that rounding left just above the clock.
    for (auto it = jobs_.begin(); it != jobs_.end() && it->first <= now_ + 1e-9; ++it)
        if (it->second.scheduledIn < publication_) return it;
    return jobs_.end();
}

void AdWorker::Run() {
    std::minstd_rand pause(std::random_device{}());
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || DueLocked() != jobs_.end(); });
        if (stop_) break;
        auto due = DueLocked();
        Job job = std::move(due->second.job);
        jobs_.erase(due);
        running_ = true;
        const int32_t jitter = jitter_;
        // Unlocked, so the job can call At without deadlock; running_ keeps Settle waiting
        // meanwhile.
        lock.unlock();
        if (jitter > 0)
            std::this_thread::sleep_for(std::chrono::microseconds(pause() % uint32_t(jitter + 1)));
        job();
        lock.lock();
        running_ = false;
        if (DueLocked() == jobs_.end()) idle_.notify_all();
    }
    running_ = false;
    idle_.notify_all();
}

}  // namespace platform
