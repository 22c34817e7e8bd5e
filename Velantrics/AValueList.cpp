/*
 * Gives the destructor a single out-of-line definition, with no extra cleanup.
 */
#include "AValueList.h"

AValueList::~AValueList() = default;
