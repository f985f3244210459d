#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace testing_support {

// Should a reader ever block opening the FIFO, this opens the FIFO's other end after a while,
// so that the test fails instead of hanging.
class FifoWatchdog {
public:
    explicit FifoWatchdog(std::filesystem::path fifo)
        : thread_([this, fifo] {
              std::unique_lock lock(mutex_);
              if (done_.wait_for(lock, std::chrono::seconds(20), [this] { return finished_; })) return;
              fired_ = true;
              const int end = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
              if (end >= 0) ::close(end);
          }) {}
    ~FifoWatchdog() { stop(); }

    // Stops watching; true when a reader had blocked.
    bool stop() {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        if (thread_.joinable()) thread_.join();
        return fired_;
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    bool fired_ = false;
    std::thread thread_;
};

}  // namespace testing_support
