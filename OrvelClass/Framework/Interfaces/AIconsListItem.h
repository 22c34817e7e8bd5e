#pragma once
// One row of an icon list: an icon and the name it is listed under.

#include "AIconHandle.h"
#include "AObject.h"
#include "String.h"

class AIconsListItem : public AObject {
public:
    AIconsListItem(const AIconHandle& icon, const String& name) : icon(icon), name(name) {}

    const AIconHandle& GetIcon() const { return icon; }
    String GetName() const { return name; }

private:
    AIconHandle icon;
    String name;
};
