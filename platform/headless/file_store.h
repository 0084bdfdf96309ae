// DiskFileStore: the game's files as real files in a data directory. Used by the headless runs and
// by the desktop. The directory is created (with its parents) when missing; every write replaces
// the file as a whole (temporary file NAME.tmp.PID.N in the same directory, flushed to disk,
// renamed over the target), so a crash or a full disk leaves the old file, and the temporary files
// a killed write left behind are removed when the store is made (at the game's start). Nothing
// here throws.
#pragma once
#include "engine/services.h"
#include <string>

namespace kv::headless {

// The whole of a file; false when it cannot be opened.
bool readWholeFile(const std::string& path, std::string& out);

class DiskFileStore : public FileStore {
  public:
    explicit DiskFileStore(std::string dataDir);

    std::string dataDir() const override { return dir_; } // absolute, ending with "/"
    // Paths are taken as given when absolute, and inside the data directory otherwise. Only a
    // regular file (or a link to one) is read; anything else (a FIFO, a device, a directory) is
    // unreadable, and opening it never waits.
    bool read(const std::string& path, std::string& out) override;
    // True for anything at the path: a file, readable or not, a directory, a link.
    bool exists(const std::string& path) override;
    bool write(const std::string& path, const std::string& contents) override;
    // Whether the data directory exists (it could not be created when false).
    bool ready() const;

  private:
    std::string resolve(const std::string& path) const;
    void removeLeftoverTemporaries() const;
    std::string dir_;
};

} // namespace kv::headless
