// The table of class behaviours.
#include "ResClass.h"

#include "ButtonClass.h"
#include "FieldClass.h"
#include "WindowClass.h"

#include <map>

const ResClass& ResClass::Of(const std::string& className)
{
    static const ResClass plain;
    static const WindowClass window;
    static const ButtonClass button;
    static const FieldClass field;
    static const std::map<std::string, const ResClass*> table = {
        {"Window", &window},
        {"TButton", &button},
        {"TField", &field},
    };
    auto it = table.find(className);
    return it == table.end() ? plain : *it->second;
}
