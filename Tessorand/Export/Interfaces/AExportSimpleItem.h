#pragma once
// An item that opens no block.

#include "AExportItem.h"

class AExportSimpleItem : public AExportItem {};
