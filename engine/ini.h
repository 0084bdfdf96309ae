// The INI store: open a file by path, read a string with a default, write a string, test for a
// key, close. Unknown lines are kept as they were; when a section or key appears twice the first
// one counts and later duplicates are kept untouched. Any byte sequence parses: a line that is
// neither a section, a key nor a comment is kept and ignored. A UTF-8 byte-order mark at the start
// (a text editor's) is skipped, and a file written back has none.
#pragma once
#include "engine/services.h"
#include <string>
#include <string_view>
#include <vector>

namespace kv {

class IniDocument {
  public:
    static IniDocument parse(std::string_view text);
    std::string text() const;

    bool has(std::string_view section, std::string_view key) const;
    std::string get(std::string_view section, std::string_view key, std::string_view fallback) const;
    // False, and the document unchanged, when the line would break the file: a line break in any
    // part, a "]" in the section, an "=" in the key, an empty key or one that reads as another line.
    bool set(std::string_view section, std::string_view key, std::string_view value);
    // Keys of a section in file order (first occurrences only).
    std::vector<std::string> keys(std::string_view section) const;
    std::vector<std::string> sections() const;

  private:
    struct Line {
        std::string raw;     // the line as read or written, without its line ending
        std::string section; // section the line belongs to
        std::string key;     // "" when the line is no key line
        std::string value;
        bool isHeader = false;
    };
    const Line* findKey(std::string_view section, std::string_view key) const;
    std::vector<Line> lines_;
};

// A file opened through the store for the reads and writes of one handler. Writes are kept in
// memory and go to disk, atomically, at close() (or when the IniFile goes out of scope).
class IniFile {
  public:
    IniFile(FileStore& store, std::string path);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    std::string read(std::string_view section, std::string_view key, std::string_view fallback) const {
        return doc_.get(section, key, fallback);
    }
    bool exists(std::string_view section, std::string_view key) const { return doc_.has(section, key); }
    // False when the document refuses the line (see IniDocument::set); the file is unchanged then.
    bool write(std::string_view section, std::string_view key, std::string_view value);
    // Writes the file when anything changed. False when the write failed (the file is unchanged).
    // A second close without a write in between gives the first one's answer and writes nothing.
    bool close();
    // Whether the last close failed because the store refused the write (a full disk, a directory
    // that cannot be written), rather than because the file could not be read.
    bool refusedByStore() const { return refusedByStore_; }
    const IniDocument& document() const { return doc_; }

  private:
    FileStore& store_;
    std::string path_;
    IniDocument doc_;
    bool dirty_ = false;
    bool closed_ = false;
    bool unreadable_ = false; // the file exists but could not be read: it is never written
    bool closedWell_ = true;  // the answer of the last close
    bool refusedByStore_ = false;
};

} // namespace kv
