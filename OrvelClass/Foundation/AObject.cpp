/*
 * Gives objects change notification and their own allocation. Dependents are handed to the global
 * dependency manager rather than kept in the object: Changed passes an aspect and a value to its
 * Notify, and the destructor has it forget the object. With no manager, these calls do nothing.
 */
#include "AObject.h"

#include "ADependencyManager.h"

AObject::~AObject()
{
    // Called as the root versions: the object is already reduced to this part.
    if (AObject::IsDependencyManaged())
        AObject::ReleaseDependencies();
}

void AObject::AddDependent(AObject* dependent)
{
    if (ADependencyManager* manager = GetDependencyManager())
        manager->AddDependent(this, dependent);
}

void AObject::RemoveDependent(AObject* dependent)
{
    if (ADependencyManager* manager = GetDependencyManager())
        manager->RemoveDependent(this, dependent);
}

void AObject::Changed(int32_t aspect, intptr_t value)
{
    if (ADependencyManager* manager = GetDependencyManager())
        manager->Notify(this, aspect, value);
}

void AObject::Update(int32_t, AObject*, intptr_t) {}

void AObject::ReleaseDependencies()
{
    if (ADependencyManager* manager = AObject::GetDependencyManager())
        manager->Forget(this);
}

int AObject::IsDependencyManaged()
{
    return 1;
}

ADependencyManager* AObject::GetDependencyManager()
{
    return gDependencyManager;
}

// Because this is noexcept, a null block makes the new expression yield null without running the
// constructor.
void* AObject::operator new(std::size_t size, const char* file, int line) noexcept
{
    return GMemory::Allocate(size, file, line);
}

void* AObject::operator new(std::size_t size) noexcept
{
    return GMemory::Allocate(size, "UnknownFile", 0);
}

void AObject::operator delete(void* block) noexcept
{
    GMemory::Free(block);
}

// Runs when a constructor throws inside the matching new with file and line.
void AObject::operator delete(void* block, const char*, int) noexcept
{
    GMemory::Free(block);
}
