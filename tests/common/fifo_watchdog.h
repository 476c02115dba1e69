#pragma once
// Releases a file operation that waits on a FIFO, so that the test fails
// instead of hanging: a moment after the operation should have returned, the
// FIFO is opened from both ends (which lets a waiting open through either way)
// and drained for a while (which lets a waiting write finish), then closed.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace testfiles {

class FifoWatchdog {
public:
    explicit FifoWatchdog(std::string path)
        : thread_([this, path = std::move(path)] {
              using namespace std::chrono;
              const auto until = steady_clock::now() + seconds(5);
              while (!done_ && steady_clock::now() < until) std::this_thread::sleep_for(milliseconds(10));
              if (done_) return;
              fired_ = true;
              const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
              if (fd < 0) return;
              char sink[4096];
              const auto drained = steady_clock::now() + seconds(2);
              while (!done_ && steady_clock::now() < drained)
                  if (::read(fd, sink, sizeof sink) <= 0) std::this_thread::sleep_for(milliseconds(10));
              ::close(fd);
          }) {}
    ~FifoWatchdog() { stop(); }
    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;

    // True when the operation had to be released.
    bool stop() {
        done_ = true;
        if (thread_.joinable()) thread_.join();
        return fired_;
    }

private:
    std::atomic<bool> done_{false};
    std::atomic<bool> fired_{false};
    std::thread thread_;
};

}  // namespace testfiles
