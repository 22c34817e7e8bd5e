#pragma once

#include <type_traits>
#include <typeinfo>

#include "AStreamBase.h"
#include "AStreamable.h"

// Object records on a persistence stream. An object is written once, as its reference
// number, class tag, contents and "*"; every later mention is the reference alone.
//
// Reading is safe against damaged files: an unknown tag, a reference to an object of
// another class than the reader asks for, a truncated record or records nested beyond
// reason fail the read with the silent failure. A new object is bound to the caller's
// variable before its contents are read, so after a failure the partly read object
// belongs to the caller's clean-up like every complete one.

void WriteTag(AStreamBase& stream, AClassTag tag);
AClassTag ReadTag(AStreamBase& stream);

void WriteObjectRef(AStreamBase& stream, AStreamable* object);
void WriteObjectRecord(AStreamBase& stream, AStreamable& object);

// Reads into an existing object: tag and end mark are skipped.
void ReadObjectRecord(AStreamBase& stream, AStreamable& object);

// The reading core behind the typed forms below, with the variable's `cast` and `bind`
// (AStreamBase.h). An owning read also claims the object, so that no file can give one
// object to two owners.
void ReadObjectRefInto(AStreamBase& stream, void* variable, AObjectCast cast, AObjectBind bind, bool owning);

namespace object_record_detail {
template <class T>
void* Cast(AStreamable* object)
{
    using Class = std::remove_cv_t<T>;
    // An object of exactly the class asked for needs no search of its class hierarchy.
    if constexpr (requires(AStreamable * streamable) { static_cast<Class*>(streamable); }) {
        if (typeid(*object) == typeid(Class)) {
            return static_cast<Class*>(object);
        }
    }
    return dynamic_cast<Class*>(object);
}
template <class T>
void Bind(void* variable, void* object)
{
    *static_cast<T**>(variable) = static_cast<T*>(object);
}
} // namespace object_record_detail

// A reference that shares the object: the same object may be mentioned any number of
// times (and from inside its own contents).
template <class T>
void ReadObjectRef(AStreamBase& stream, T*& variable)
{
    ReadObjectRefInto(stream, &variable, object_record_detail::Cast<T>, object_record_detail::Bind<T>, false);
}

// A reference whose reader deletes the object: the object may be mentioned elsewhere
// by shared references, but only one owning reference may take it.
template <class T>
void ReadOwnedObjectRef(AStreamBase& stream, T*& variable)
{
    ReadObjectRefInto(stream, &variable, object_record_detail::Cast<T>, object_record_detail::Bind<T>, true);
}
