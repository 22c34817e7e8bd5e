// The table of class behaviours.
#include "ResClass.h"

#include "ComboBoxClass.h"
#include "IconButtonClass.h"
#include "ListBoxClass.h"
#include "OverviewClass.h"
#include "ScrollAreaClass.h"
#include "SliderClass.h"
#include "TextAreaClass.h"
#include "TextButtonClass.h"
#include "TextEditClass.h"
#include "WindowClass.h"

#include <map>

// Gives the one behaviour object that serves a class name, matched exactly, and the plain ResClass
// for a name not in the table. The objects are built on the first call, are const and are shared
// by the widgets of their class, so state belongs in the ResObject passed to them. WidgetOfFamily
// casts the result, which lets a derived behaviour pass as its base family.
const ResClass& ResClass::Of(const std::string& className)
{
    static const ResClass plain;
    static const WindowClass window;
    static const TextButtonClass button;
    static const TextEditClass field;
    static const ListBoxClass list;
    static const ComboBoxClass combo;
    static const TextAreaClass area;
    static const IconButtonClass iconButton;
    static const SliderClass slider;
    static const ScrollAreaClass scrollArea;
    static const OverviewClass overview;
    static const std::map<std::string, const ResClass*> table = {
        {"Window", &window},    {"TButton", &button}, {"TField", &field},       {"TArea", &area},
        {"ListBox", &list},     {"CBox", &combo},     {"IButton", &iconButton}, {"Slider", &slider},
        {"SArea", &scrollArea}, {"SOver", &overview},
    };
    auto it = table.find(className);
    return it == table.end() ? plain : *it->second;
}
