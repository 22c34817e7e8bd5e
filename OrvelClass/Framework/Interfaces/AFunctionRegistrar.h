#pragma once
// Base of static registration objects: constructing one appends a function to
// a function list, and nothing else is kept.

#include "AFunctionList.h"

using AStartupFunction = void (*)();

class AFunctionRegistrar {
public:
    AFunctionRegistrar(AFunctionList& list, AStartupFunction function);
};
