#pragma once
// One entry of an outline: its level in the tree, a name to show and an
// object it owns on behalf of the outline's user.

#include <cstdint>

#include "AObject.h"
#include "String.h"

class AOutlineItem : public AObject {
public:
    explicit AOutlineItem(int32_t level);
    AOutlineItem(const AOutlineItem&) = delete;
    AOutlineItem& operator=(const AOutlineItem&) = delete;
    // Deletes the object.
    ~AOutlineItem() override;

    int32_t GetLevel() const { return level; }
    void SetLevel(int32_t newLevel) { level = newLevel; }
    String GetName() const { return name; }
    void SetName(const String& newName) { name = newName; }
    AObject* GetObject() const { return object; }
    // Takes the object; the one held before is deleted.
    void SetObject(AObject* newObject);

private:
    int32_t level;
    String name;
    AObject* object = nullptr;
};
