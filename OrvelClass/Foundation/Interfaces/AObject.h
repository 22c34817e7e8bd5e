#pragma once
// Root of every class with virtual operations. Carries the dependents
// protocol: an object announces a change with an aspect number and a value,
// and every direct and indirect dependent receives one Update. The links live
// in the one ADependencyManager, not in the objects.
//
// Objects are created with the tracked operator new: write A_NEW in place of
// new so the record names the file and line, and A_DELETE (p) so the delete
// site is recorded first. A block made any other way is never released by
// delete.

#include <cstddef>
#include <cstdint>

#include "GMemory.h"

class ADependencyManager;

class AObject {
public:
    AObject() = default;
    // Links belong to the object, not to its value: a copy starts unlinked.
    AObject(const AObject&) {}
    AObject& operator=(const AObject&) { return *this; }
    virtual ~AObject();

    virtual void AddDependent(AObject* dependent);
    virtual void RemoveDependent(AObject* dependent);
    // Announces a change of this object to its dependents.
    virtual void Changed(int32_t aspect, intptr_t value);
    // Receives an announcement of sender; the value may carry a pointer.
    virtual void Update(int32_t aspect, AObject* sender, intptr_t value);
    virtual void ReleaseDependencies();
    virtual int IsDependencyManaged();
    virtual ADependencyManager* GetDependencyManager();

    // Tracked allocation; null on exhaustion, and the object is not built.
    static void* operator new(std::size_t size, const char* file, int line) noexcept;
    // Tracked too, with the site unknown (for code that cannot name it).
    static void* operator new(std::size_t size) noexcept;
    static void* operator new(std::size_t, void* where) noexcept { return where; }
    static void operator delete(void* block) noexcept;
    static void operator delete(void* block, const char* file, int line) noexcept;
    static void operator delete(void*, void*) noexcept {}
};

#define A_NEW new (__FILE__, __LINE__)
#define A_DELETE(object)                            \
    do {                                            \
        GMemory::SetDeleteSite(__FILE__, __LINE__); \
        delete (object);                            \
    } while (0)
