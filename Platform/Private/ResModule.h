// A named module of a resource library: its definitions and the shared
// resources loaded from them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

class ResObject;
class ResLibrary;

class ResModule {
public:
    ResModule(std::string name, ResLibrary* library);
    ~ResModule();

    const std::string& Name() const { return name_; }
    ResLibrary* Library() const { return library_; }
    // Adds a definition; false when the name is taken.
    bool Define(std::unique_ptr<ResObject> definition);
    const ResObject* Definition(const std::string& name) const;
    // The names of the definitions in the order they were defined.
    const std::vector<std::string>& Names() const { return order_; }
    // A new instance (windows, menus) or the shared object of the definition;
    // null when there is none.
    ResObject* Load(const std::string& name);
    // A shared object lost its last share.
    void Forget(ResObject* shared);

private:
    std::string name_;
    ResLibrary* library_;
    std::map<std::string, std::unique_ptr<ResObject>> definitions_;
    std::map<std::string, ResObject*> shared_;
    std::vector<std::string> order_;
};
