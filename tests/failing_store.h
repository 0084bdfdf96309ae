// A file store that lets a test cut the game off at a chosen replacement of a file: every write
// goes to the real store under it (the disk store on the harness's data directory) and is counted,
// until the chosen one, which fails. A "kill" fails that write and every later one, as if the game
// had died just before that rename; a "refusal" fails only that write, as a full disk might.
//
//     test::FailingStore store(h.platform.files, 2, test::FailingStore::Kill);
//     h.world().services().files = &store;   // the save layer writes through it from now on
#pragma once
#include "engine/services.h"
#include <string>

namespace kv::test {

class FailingStore : public FileStore {
  public:
    enum Mode { Kill, Refusal };
    // Fails the `failAt`-th write (counted from 1); 0 fails none and only counts.
    FailingStore(FileStore& real, int failAt, Mode mode = Kill) : real_(real), failAt_(failAt), mode_(mode) {}

    std::string dataDir() const override { return real_.dataDir(); }
    bool read(const std::string& path, std::string& out) override { return real_.read(path, out); }
    bool exists(const std::string& path) override { return real_.exists(path); }
    bool write(const std::string& path, const std::string& contents) override {
        ++writes;
        const bool failing = failAt_ > 0 && (mode_ == Kill ? writes >= failAt_ : writes == failAt_);
        return !failing && real_.write(path, contents);
    }

    int writes = 0; // every write asked for, failed or not

  private:
    FileStore& real_;
    int failAt_;
    Mode mode_;
};

} // namespace kv::test
