/*
 * Builds a label's text and answers, without building it, whether there will be any; the two tests
 * must stay in step.
 */
#include "MeshItemLabel.h"

#include <string>

String MeshItemLabel(const String& name, int32_t number, bool namesShown, bool numbersShown)
{
    const bool named = namesShown && name.Length() > 0;
    String text(std::to_string(number).c_str());
    if (named && numbersShown)
        return name + String("\n") + text;
    if (named)
        return name;
    return numbersShown ? text : String();
}

bool MeshItemShowsLabel(const String& name, bool namesShown, bool numbersShown)
{
    return numbersShown || (namesShown && name.Length() > 0);
}
