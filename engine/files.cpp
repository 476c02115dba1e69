#include "engine/files.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine::files {
namespace {

// Well beyond any chain of links a user makes; the kernel's own limit is 40.
constexpr int kMaxLinkHops = 40;
// 36^8 names: two writers drawing the same one is all but impossible, and a
// name taken is drawn again.
constexpr int kAsideNameLetters = 8;
constexpr int kAsideNameAttempts = 16;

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

// A write that makes no progress: the kernel says why only for a failed call.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// "FILE.tmp." and random letters: a name of its own in the file's folder.
std::string asideName(const std::string& path) {
    static constexpr char kLetters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device random;
    std::string name = path + ".tmp.";
    for (int i = 0; i < kAsideNameLetters; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
    return name;
}

// Makes a rename durable. Some file systems cannot sync a folder; the new
// version is in place either way, so a failure here is not the write's.
void syncFolderOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    Fd folder(::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd >= 0) ::fsync(folder.fd);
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

int openRegular(const std::string& path, std::string& why, int& error, unsigned* mode) {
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
    if (mode) *mode = st.st_mode & 07777;
    const int fd = file.fd;
    file.fd = -1;
    return fd;
}

ReadResult readAll(const std::string& path, std::string& bytes, unsigned& mode, std::string& why) {
    bytes.clear();
    int error = 0;
    Fd file(openRegular(path, why, error, &mode));
    if (file.fd < 0) return error == ENOENT || error == ENOTDIR ? ReadResult::Missing : ReadResult::Refused;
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

bool replace(const std::string& path, std::string_view bytes, Sync sync, std::string& why) {
    struct stat target {};
    const bool exists = ::stat(path.c_str(), &target) == 0;
    if (exists && !S_ISREG(target.st_mode)) {
        why = notRegularFile(target.st_mode);
        return false;
    }
    // O_EXCL: a name nobody else is writing, and no link or FIFO left under it.
    // A new file is made with 0666 less the umask, as any file the user creates.
    std::string aside;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < kAsideNameAttempts; ++attempt) {
        aside = asideName(path);
        fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    Fd file(fd);
    if (file.fd < 0) {
        why = lastError();
        return false;
    }
    const bool written = (!exists || ::fchmod(file.fd, target.st_mode & 07777) == 0) && writeAll(file.fd, bytes) &&
                         (sync == Sync::Cached || ::fsync(file.fd) == 0) && file.close() &&
                         std::rename(aside.c_str(), path.c_str()) == 0;
    if (!written) {
        why = lastError();
        ::unlink(aside.c_str());
        return false;
    }
    if (sync == Sync::ToDisk) syncFolderOf(path);
    return true;
}

}  // namespace engine::files
