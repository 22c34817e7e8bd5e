// Object states: made on first use, and the shares they hold given back.
#include "ObjectState.h"

#include "Backend.h"
#include "GraphicsDriver.h"
#include "ImageData.h"
#include "ResObject.h"

namespace {

void Drop(RES_Obj& held)
{
    // At shutdown a shared resource may go before the widget that used it.
    if (ResObject::IsLive(held))
        RES_Release(held);
    held = nullptr;
}

} // namespace

ObjectState& STATE_Of(ResObject* object)
{
    if (!object->state) {
        object->state = std::make_unique<ObjectState>();
        object->state->owner = object;
    }
    return *object->state;
}

ObjectState::~ObjectState()
{
    Drop(onColor);
    Drop(offColor);
    Drop(pen);
    Drop(pattern);
    Drop(drawFont);
    Drop(cursor);
    for (RES_Obj& icon : icons)
        Drop(icon);
    if (list)
        Drop(list->cellFont);
    if (canvas)
        Backend::Graphics().Forget(owner);
}

ListCell* ListState::Cell(int32_t col, int32_t row)
{
    if (row < 1 || col < 1 || row > static_cast<int32_t>(rows.size()))
        return nullptr;
    auto& cells = rows[static_cast<size_t>(row - 1)];
    if (col > static_cast<int32_t>(cells.size()))
        return nullptr;
    return &cells[static_cast<size_t>(col - 1)];
}

ComboState::ComboState() = default;
ComboState::~ComboState() = default;
