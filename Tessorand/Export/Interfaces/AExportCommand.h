#pragma once
// Runs a layer's export template: compiles it, asks for the delimiter and the
// wrap width in "dExportDBox" and for the output file, and runs it. The
// confirmed options go into the document's settings even when the file prompt
// is cancelled. Not undoable.

#include <cstdint>

#include "ACommand.h"
#include "String.h"

class ADialogBox;
class ALayer;
class ALayerDocument;

class AExportCommand : public ACommand {
public:
    // The delimiter and wrap width live in the document's preferences.
    AExportCommand(int16_t number, ACommandHandler* document, ALayerDocument* files, ALayer* layer, String* delimiter,
                   int32_t* wrapWidth);
    ~AExportCommand() override;

    void Do() override;

    // The button that shows a delimiter: by its first character.
    static const char* DelimiterButton(const String& delimiter);

private:
    // False when the dialog was cancelled.
    bool AskOptions();
    void ShowOptions(ADialogBox& dialog);
    void ReadOptions(ADialogBox& dialog);

    ALayerDocument* files_;
    ALayer* layer_;
    String* delimiter_;
    int32_t* wrapWidth_;
};
