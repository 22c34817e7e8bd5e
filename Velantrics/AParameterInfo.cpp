/*
 * Describes one parameter of an expression by its name, text, type, kind and a reference to the
 * expression, with copying, comparison and streaming. Write and Read must handle the same fields
 * in the same order.
 */
#include "AParameterInfo.h"

#include "AExpression.h"
#include "AObjectRecord.h"
#include "AStreamBase.h"
#include "AStreamClassRegistrar.h"

namespace {

// Registers the factory during static initialisation, under the tag that GetTag returns.
AStreamClassRegistrar gRegistrar(AParameterInfo::CreateForStream, MakeClassTag("ParI"));

} // namespace

AParameterInfo::AParameterInfo(AExpression* expression) : expression_(expression) {}

// The bases start fresh; only the parameter's own fields are copied.
AParameterInfo::AParameterInfo(const AParameterInfo& other)
    : AObject(),
      AStreamable(),
      name_(other.name_),
      text_(other.text_),
      type_(other.type_),
      expression_(other.expression_),
      kind_(other.kind_)
{}

AParameterInfo& AParameterInfo::operator=(const AParameterInfo& other)
{
    name_ = other.name_;
    text_ = other.text_;
    type_ = other.type_;
    expression_ = other.expression_;
    kind_ = other.kind_;
    return *this;
}

AParameterInfo::~AParameterInfo() = default;

bool AParameterInfo::operator==(const AParameterInfo& other) const
{
    return name_ == other.name_ && text_ == other.text_ && type_ == other.type_ && expression_ == other.expression_ &&
           kind_ == other.kind_;
}

void AParameterInfo::Write(AStreamBase& stream)
{
    stream.WriteString(name_);
    stream.WriteString(text_);
    WriteObjectRef(stream, expression_);
    // The kind is stored in 16 bits, so it must fit that range. type_ is not written.
    stream.WriteShort(int16_t(kind_));
}

void AParameterInfo::Read(AStreamBase& stream)
{
    stream.ReadString(name_);
    stream.ReadString(text_);
    ReadObjectRef(stream, expression_);
    kind_ = stream.ReadShort();
}

AClassTag AParameterInfo::GetTag() const
{
    return MakeClassTag("ParI");
}

AStreamable* AParameterInfo::CreateForStream()
{
    // The expression stays null until Read fills it in.
    return A_NEW AParameterInfo(nullptr);
}
