#pragma once
// Files that cannot be read and folders that cannot be written, even when the
// tests run as root; and writes cut short. A mode of 000 does
// not stop root, whose capabilities override file permissions; on Linux those
// capabilities belong to each thread, so a thread can give them up while the
// rest of the test keeps them (and can still clean up after itself).
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <fcntl.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace testfiles {

// Drops the calling thread's power to read or search any file regardless of its
// permission bits. False when the thread could not drop it.
inline bool dropReadOverride() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) data[cap / 32].effective &= ~(1u << (cap % 32));
    return ::syscall(SYS_capset, &header, data) == 0;
}

// Runs `body` where `folder` takes no new file: its write permission taken
// away, on a thread that has given up its power to override that. False, with
// `body` not run, when the power could not be given up.
inline bool whileUnwritable(const std::filesystem::path& folder, const std::function<void()>& body) {
    namespace fs = std::filesystem;
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    bool ran = false;
    std::thread worker([&] {
        if (!dropReadOverride()) return;
        body();
        ran = true;
    });
    worker.join();
    fs::permissions(folder, fs::perms::owner_all);
    return ran;
}

// Runs `body` with any file write past `bytes` refused ("File too large"), as a
// full disk refuses it, the signal such a write raises ignored.
inline void withFileSizeLimit(rlim_t bytes, const std::function<void()>& body) {
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = bytes;
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &small);
    body();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
}

// Takes every permission from `path` and runs `body` on a thread for which that
// holds. False, with `body` not run, when the file stays readable there: the
// caller then skips, saying why. The permissions are given back afterwards.
inline bool whileUnreadable(const std::string& path, const std::function<void()>& body) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || ::chmod(path.c_str(), 0) != 0) return false;
    bool ran = false;
    std::thread worker([&] {
        dropReadOverride();
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd >= 0) {
            ::close(fd);
            return;
        }
        body();
        ran = true;
    });
    worker.join();
    ::chmod(path.c_str(), st.st_mode & 07777);
    return ran;
}

inline constexpr const char* kStillReadable =
    "a file without permissions stays readable here (the capability to override them could not be dropped)";

}  // namespace testfiles
