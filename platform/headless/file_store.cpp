// DiskFileStore: reads whole regular files and replaces them atomically (temp file + fsync + rename).
#include "platform/headless/file_store.h"
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::headless {

namespace {

// The directory as an absolute path ending with "/", so paths built from it stay valid whatever
// the working directory.
std::string absoluteDir(const std::string& dir) {
    std::error_code ec;
    std::string full = std::filesystem::absolute(dir.empty() ? "." : dir, ec).lexically_normal().string();
    if (ec) full = dir.empty() ? "." : dir;
    if (full.back() != '/') full += '/';
    return full;
}

std::string parentOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Flushes the directory entry of a rename; failure is not fatal (some file systems refuse it).
void syncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

constexpr const char* kTemporaryMark = ".tmp.";

// A fresh temporary file next to the target; -1 when none can be made.
int openTemporary(const std::string& target, std::string& tempPath) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = target + kTemporaryMark + std::to_string(::getpid()) + "." + std::to_string(counter++);
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) return -1;
    }
    return -1;
}

bool allDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// NAME.tmp.PID.N, as openTemporary names them.
bool isTemporaryName(const std::string& name) {
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0) return false;
    const std::string rest = name.substr(mark + std::string(kTemporaryMark).size());
    const std::size_t dot = rest.find('.');
    return dot != std::string::npos && allDigits(rest.substr(0, dot)) && allDigits(rest.substr(dot + 1));
}

} // namespace

bool readWholeFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

DiskFileStore::DiskFileStore(std::string dataDir) : dir_(absoluteDir(dataDir)) {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    removeLeftoverTemporaries();
}

// A write that was killed between making its temporary file and the rename leaves the file behind;
// its target is unchanged, so the file is only litter.
void DiskFileStore::removeLeftoverTemporaries() const {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError) && !it->is_symlink(typeError) &&
            isTemporaryName(it->path().filename().string()))
            ::unlink(it->path().c_str());
    }
}

bool DiskFileStore::ready() const {
    std::error_code ec;
    return std::filesystem::is_directory(dir_, ec);
}

std::string DiskFileStore::resolve(const std::string& path) const {
    if (!path.empty() && path.front() == '/') return path;
    return dir_ + path;
}

bool DiskFileStore::read(const std::string& path, std::string& out) {
    out.clear();
    try {
        const std::string full = resolve(path);
        // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes; what is no
        // regular file is not read at all.
        const int fd = ::open(full.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) return false;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return false;
        }
        std::string data;
        char buffer[16384];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                ::close(fd);
                return false;
            }
            if (n == 0) break;
            data.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(fd);
        out = std::move(data);
        return true;
    } catch (...) {
        out.clear();
        return false;
    }
}

bool DiskFileStore::exists(const std::string& path) {
    try {
        struct stat st {};
        return ::lstat(resolve(path).c_str(), &st) == 0;
    } catch (...) {
        return false;
    }
}

bool DiskFileStore::write(const std::string& path, const std::string& contents) {
    try {
        const std::string full = resolve(path);
        struct stat st {};
        if (::stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return false;
        std::string temp;
        const int fd = openTemporary(full, temp);
        if (fd < 0) return false;
        const bool written = writeAll(fd, contents) && ::fsync(fd) == 0;
        const bool closed = ::close(fd) == 0;
        if (!written || !closed || ::rename(temp.c_str(), full.c_str()) != 0) {
            ::unlink(temp.c_str());
            return false;
        }
        syncDirectory(parentOf(full));
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace kv::headless
