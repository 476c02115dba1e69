#pragma once
// Files that cannot be read, even when the tests run as root. A mode of 000 does
// not stop root, whose capabilities override file permissions; on Linux those
// capabilities belong to each thread, so a thread can give them up while the
// rest of the test keeps them (and can still clean up after itself).
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <fcntl.h>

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

// Runs `body` on a thread that has given up its power to override permissions,
// so that a folder without write permission refuses it as it would a user.
// False, with `body` not run, when the power could not be given up.
inline bool withoutOverride(const std::function<void()>& body) {
    bool ran = false;
    std::thread worker([&] {
        if (!dropReadOverride()) return;
        body();
        ran = true;
    });
    worker.join();
    return ran;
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
