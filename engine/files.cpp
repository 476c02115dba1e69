#include "engine/files.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine::files {
namespace {

// Well beyond any chain of links a user makes; the kernel's own limit is 40.
constexpr int kMaxLinkHops = 40;

std::string lastError() { return std::generic_category().message(errno); }

std::string notRegularFile(mode_t mode) {
    const char* kind = S_ISDIR(mode)    ? "a directory"
                       : S_ISFIFO(mode) ? "a FIFO"
                       : S_ISCHR(mode)  ? "a character device"
                       : S_ISBLK(mode)  ? "a block device"
                       : S_ISSOCK(mode) ? "a socket"
                                        : "something else";
    return std::string("it is ") + kind + ", not a regular file";
}

// Owns a file descriptor.
struct Fd {
    int fd;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    // Closes now: a write is only known to have landed once close succeeds.
    bool close() {
        const int f = fd;
        fd = -1;
        return ::close(f) == 0;
    }
};

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

std::string followLinks(const std::string& path) {
    fs::path p = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(p, ec)) break;
        const fs::path to = fs::read_symlink(p, ec);
        if (ec) break;
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    return p.string();
}

int openRegular(const std::string& path, std::string& why, int& error) {
    error = 0;
    // Without O_NONBLOCK, opening a FIFO waits for a writer, for ever if none comes.
    Fd file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0) {
        error = errno;
        why = std::generic_category().message(error);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        why = notRegularFile(st.st_mode);
        return -1;
    }
    const int fd = file.fd;
    file.fd = -1;
    return fd;
}

ReadResult readAll(const std::string& path, std::string& bytes, unsigned& mode, std::string& why) {
    bytes.clear();
    int error = 0;
    Fd file(openRegular(path, why, error));
    if (file.fd < 0) return error == ENOENT || error == ENOTDIR ? ReadResult::Missing : ReadResult::Refused;
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) {
        why = lastError();
        return ReadResult::Refused;
    }
    mode = st.st_mode & 07777;
    char buf[8192];
    for (;;) {
        const ssize_t n = ::read(file.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = lastError();
            return ReadResult::Refused;
        }
        if (n == 0) return ReadResult::Read;
        bytes.append(buf, static_cast<std::size_t>(n));
    }
}

std::string notRegular(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    return notRegularFile(st.st_mode);
}

bool createNew(const std::string& path, std::string_view bytes, unsigned mode, bool& taken, std::string& why) {
    taken = false;
    Fd file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode)));
    if (file.fd < 0) {
        taken = errno == EEXIST;
        why = lastError();
        return false;
    }
    if (writeAll(file.fd, bytes) && file.close()) return true;
    why = lastError();
    ::unlink(path.c_str());
    return false;
}

bool replace(const std::string& path, std::string_view bytes) {
    const std::string temp = path + ".tmp";
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    // O_NONBLOCK: a FIFO left under the temporary name fails here instead of
    // waiting for a reader. O_NOFOLLOW: a link left under it fails too, rather
    // than truncating whatever file it points to.
    Fd file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (file.fd < 0) return false;
    struct stat st {};
    if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;  // not ours to remove
    if (writeAll(file.fd, bytes) && file.close() && std::rename(temp.c_str(), path.c_str()) == 0) return true;
    ::unlink(temp.c_str());
    return false;
}

}  // namespace engine::files
