#pragma once
// An item that closes a block.

#include "AExportSimpleItem.h"

class AExportEndItem : public AExportSimpleItem {};
