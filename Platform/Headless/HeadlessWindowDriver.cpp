// Headless windows.
#include "HeadlessWindowDriver.h"

void HeadlessWindowDriver::Open(ResObject*)
{
    ++opened_;
}

void HeadlessWindowDriver::Close(ResObject* window)
{
    ++closed_;
    // Keyed by address: a later window at the same address would otherwise inherit this cursor.
    cursors_.erase(window);
}

void HeadlessWindowDriver::SetCursor(ResObject* window, int32_t cursor)
{
    cursors_[window] = cursor;
}

int32_t HeadlessWindowDriver::Cursor(ResObject* window) const
{
    // Unlike operator[], find works on a const map and adds no entry.
    auto it = cursors_.find(window);
    return it == cursors_.end() ? 0 : it->second;
}
