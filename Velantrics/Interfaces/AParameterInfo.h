#pragma once

#include <cstdint>

#include "AObject.h"
#include "AStreamable.h"
#include "String.h"

class AExpression;
class AValueType;

// One parameter of a layer: name, a second text, value type, the expression
// that computes it (shared, not owned) and the kind of object it belongs to
// (16 layer-wide, 32 element, 64 node, 128 block). Stored under "ParI"; the
// value type is not stored.
class AParameterInfo : public AObject, public AStreamable {
public:
    explicit AParameterInfo(AExpression* expression);
    AParameterInfo(const AParameterInfo& other);
    AParameterInfo& operator=(const AParameterInfo& other);
    ~AParameterInfo() override;

    bool operator==(const AParameterInfo& other) const;

    const String& GetName() const { return name_; }
    void SetName(const String& name) { name_ = name; }
    const String& GetText() const { return text_; }
    void SetText(const String& text) { text_ = text; }
    AValueType* GetValueType() const { return type_; }
    void SetValueType(AValueType* type) { type_ = type; }
    AExpression* GetExpression() const { return expression_; }
    void SetExpression(AExpression* expression) { expression_ = expression; }
    int32_t GetKind() const { return kind_; }
    void SetKind(int32_t kind) { kind_ = kind; }

    void Write(AStreamBase& stream) override;
    void Read(AStreamBase& stream) override;
    AClassTag GetTag() const override;
    // A new descriptor without an expression, for reading.
    static AStreamable* CreateForStream();

private:
    String name_;
    String text_;
    AValueType* type_ = nullptr;
    AExpression* expression_;
    int32_t kind_ = 0;
};
