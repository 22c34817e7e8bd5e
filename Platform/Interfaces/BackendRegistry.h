// Back ends by name: each registers how to start it, and the program picks one at
// start-up without including any back end's header.
#pragma once

#include <memory>
#include <string>
#include <vector>

// A started back end: its drivers stay installed while the session lives.
class BackendSession {
public:
    virtual ~BackendSession() = default;
};

using BackendFactory = std::unique_ptr<BackendSession> (*)();

class BackendRegistry {
public:
    // A back end of higher priority is the default; a desktop back end outranks
    // the headless one.
    static void Register(const std::string& name, int priority, BackendFactory factory);
    // The registered back end of the highest priority; empty when none is.
    static std::string DefaultName();
    static std::vector<std::string> Names();
    // Null when no back end has the name.
    static std::unique_ptr<BackendSession> Start(const std::string& name);
};

// Registers a back end while static objects are made.
struct BackendRegistrar {
    BackendRegistrar(const char* name, int priority, BackendFactory factory)
    {
        BackendRegistry::Register(name, priority, factory);
    }
};
