#pragma once

#include <ostream>

#include "AObject.h"
#include "AStreamable.h"
#include "String.h"

// The name of a picture object, kept in a record of its own so that unnamed
// objects carry none. Stored under "PcED".
class APictExtData : public AObject, public AStreamable {
public:
    APictExtData() = default;
    ~APictExtData() override = default;

    void SetName(const String& text) { name = text; }
    const String& GetName() const { return name; }
    // The name's characters, nothing else.
    void PrintName(std::ostream& out) const;

    void Write(AStreamBase& stream) override;
    void Read(AStreamBase& stream) override;
    AClassTag GetTag() const override;
    static AStreamable* CreateForStream();

private:
    String name;
};
