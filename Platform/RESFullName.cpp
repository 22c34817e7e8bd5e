// Full resource names and modules as objects.
#include "RESFullName.h"

#include "PlatformFailure.h"
#include "ResLibrary.h"
#include "ResModule.h"
#include "ResObject.h"
#include "StockResource.h"

#include <algorithm>
#include <cstring>

// Builds dotted names from objects and finds objects by such names. A widget ok in window Main of
// module App gets App.Main.ok. A name without a dot stands for the module itself and gives a stock
// object, whose children can then be filled with the module's definitions.
void RES_QueryFullName(RES_Obj object, char* buffer, int32_t size)
{
    ResObject* live = ResObject::Check(object, "RES_QueryFullName");
    if (!buffer || size <= 0)
        return;
    std::string full = live->name;
    ResObject* window = live->Window();
    // A window is its own window, so its name is not put in front twice.
    if (window && window != live)
        full = window->name + "." + full;
    // Load sets the module on the object it returns and not on the children, so it is read from
    // the window when there is one.
    ResObject* root = window ? window : live;
    if (root->module)
        full = root->module->Name() + "." + full;
    // One byte is kept for the closing zero: with size 8, App.Main.ok becomes App.Mai.
    size_t n = std::min(full.size(), size_t(size - 1));
    std::memcpy(buffer, full.data(), n);
    buffer[n] = 0;
}

RES_Obj RES_LoadByFullName(const std::string& fullName)
{
    // Only the first dot splits; later dots stay in the resource name.
    size_t dot = fullName.find('.');
    if (dot != std::string::npos)
        return RES_LoadInit(fullName.substr(0, dot), fullName.substr(dot + 1));
    ResModule* module = ResLibrary::FindModule(fullName);
    if (!module)
        PLATFORM_Fail("RES_LoadByFullName: no resource module " + fullName + " is loaded");
    // Keyed by the module's address too: a library loaded again is a new module.
    std::string key = fullName + "@" + std::to_string(reinterpret_cast<uintptr_t>(module));
    // The fill stores the bare module name, by which RES_LoadChildren looks the module up again.
    return STOCK_Get(ResKind::Module, key, [&](ResObject* object) { object->name = fullName; });
}

void RES_LoadChildren(RES_Obj object)
{
    ResObject* live = ResObject::Check(object, "RES_LoadChildren");
    if (live->kind != ResKind::Module)
        return;
    ResModule* module = ResLibrary::FindModule(live->name);
    if (!module)
        PLATFORM_Fail("RES_LoadChildren: the module " + live->name + " is gone");
    // Old children go first, so a repeated call does not double the list. Destroy takes each one
    // out of the vector, which ends the loop.
    while (!live->children.empty())
        ResObject::Destroy(live->children.back().get());
    for (const std::string& name : module->Names()) {
        const ResObject* definition = module->Definition(name);
        live->AddChild(std::make_unique<ResObject>(definition->kind, definition->className, definition->name));
    }
}
