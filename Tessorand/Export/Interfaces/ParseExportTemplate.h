#pragma once
// Parser of export template text: one item per recognised line, handed to a
// sink with its depth (the number of blocks open around it).

#include <cstdint>

#include "String.h"

class AExportItem;
class AObject;

// Receives each new item in text order and takes ownership of it.
using AExportItemSink = void (*)(AExportItem* item, AObject* owner, int32_t depth);

// Empties errors and writes a line pair per problem; answers 1 when the text
// had no error. Items created before an error stay with the sink's owner.
int ParseExportTemplate(const String& text, AObject* owner, AExportItemSink sink, String& errors);
