// ContentSource: where content files come from. The game reads a folder on
// disk; tests and the fuzz target hand in files held in memory. Paths are
// relative to the content folder ("scenes/scenes.json", "assets/horses/Thunder.json").
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ContentSource {
  public:
    virtual ~ContentSource() = default;
    // False with a message when the file is missing or unreadable.
    virtual bool Read(const std::string& path, std::string& out, std::string& error) const = 0;
    virtual bool Exists(const std::string& path) const = 0;
    // Why the path cannot be read as a file (bad path, missing, a device,
    // FIFO or folder); empty when it can.
    virtual std::string FileProblem(const std::string& path) const;
    // Every file below a folder, recursively, as content paths in sorted order.
    virtual std::vector<std::string> List(const std::string& folder) const = 0;
    // For messages: the folder or "memory".
    virtual std::string Describe() const = 0;

    // A content path must stay inside the content folder: relative, no "..",
    // no backslashes or control characters. Empty when fine, else the reason.
    static std::string CheckPath(std::string_view path);
};

class DirectorySource : public ContentSource {
  public:
    explicit DirectorySource(std::string root);
    bool Read(const std::string& path, std::string& out, std::string& error) const override;
    bool Exists(const std::string& path) const override;
    std::string FileProblem(const std::string& path) const override;
    std::vector<std::string> List(const std::string& folder) const override;
    std::string Describe() const override { return root_; }
    const std::string& root() const { return root_; }

  private:
    std::string root_;
};

class MemorySource : public ContentSource {
  public:
    MemorySource() = default;
    explicit MemorySource(std::map<std::string, std::string> files) : files_(std::move(files)) {}
    void Set(std::string path, std::string text) { files_[std::move(path)] = std::move(text); }
    bool Read(const std::string& path, std::string& out, std::string& error) const override;
    bool Exists(const std::string& path) const override { return files_.count(path) != 0; }
    std::vector<std::string> List(const std::string& folder) const override;
    std::string Describe() const override { return "memory"; }

  private:
    std::map<std::string, std::string> files_;
};

}  // namespace platform
