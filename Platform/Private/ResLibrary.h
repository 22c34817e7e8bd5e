// The loaded resource libraries, each parsed from one resource file.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

class ResModule;

class ResLibrary {
public:
    explicit ResLibrary(std::string name) : name_(std::move(name)) {}
    ~ResLibrary();

    const std::string& Name() const { return name_; }
    // The absolute directory of the library's resource file: image files that
    // its icons name are read from there.
    const std::string& Directory() const { return directory_; }
    void SetDirectory(std::string directory) { directory_ = std::move(directory); }
    // A new module, or null when the library has one of that name.
    ResModule* AddModule(const std::string& name);
    ResModule* Module(const std::string& name) const;

    // Loaded libraries, in load order; a module is looked for in that order.
    static std::vector<std::unique_ptr<ResLibrary>>& All();
    static ResModule* FindModule(const std::string& name);

private:
    std::string name_;
    std::string directory_;
    std::map<std::string, std::unique_ptr<ResModule>> modules_;
};
