#pragma once
// The labels drawn beside the nodes and elements of a drawn mesh, as the mesh layer's
// name and number flags for that kind of item ask.
#include <cstdint>

#include "String.h"

// The name, the number, or the name and the number on two lines; empty when neither shows.
String MeshItemLabel(const String& name, int32_t number, bool namesShown, bool numbersShown);
// Whether MeshItemLabel yields any text.
bool MeshItemShowsLabel(const String& name, bool namesShown, bool numbersShown);
