#pragma once

#include "AFunctionList.h"
#include "AStreamable.h"

// Makes a new default-constructed object of one stored class and answers its
// persistence part.
using AStreamCreator = AStreamable* (*)();

// The stream class registry: creators and their class tags, alternating, in the order
// in which the static initialisers of the stored classes' source files ran.
AFunctionList& StreamClassRegistry();

// The creator of the first registration under the tag, null when none; a creator once
// found stays the tag's.
AStreamCreator FindStreamCreator(AClassTag tag);
// That creator, called; null when none.
AStreamable* CreateObjectByTag(AClassTag tag);

// A static object of each stored class's source file:
//   static AStreamClassRegistrar gRegistrar(CreateLayer, MakeClassTag("layr"));
class AStreamClassRegistrar {
public:
    AStreamClassRegistrar(AStreamCreator creator, AClassTag tag);
};
