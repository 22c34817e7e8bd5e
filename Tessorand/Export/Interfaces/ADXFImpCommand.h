#pragma once

#include "ACommand.h"

class AFile;
class ALayer;

// "Import DXF": reads a DXF drawing into the current picture or contour
// layer through the layer's import of text. Undoable when the layer answers
// an import record (contour layers); a picture layer takes all or nothing
// and cannot undo. Says why a file gives nothing, and what it left out.
class ADXFImpCommand : public ACommand {
public:
    // Owns the file object.
    ADXFImpCommand(int16_t number, ALayer* layer, AFile* file);
    // Deletes the file object and the import record.
    ~ADXFImpCommand() override;

    // Asks for a ".dxf" file and posts the import into the layer; nothing when cancelled.
    static void ChooseAndPost(ALayer* layer);

    void Do() override;
    void Undo() override;
    void Redo() override;
    bool CanUndo() override;
    String GetName() override;

private:
    // Tells the modeller and ends the command without a change.
    [[noreturn]] void Refuse(const String& message);

    ALayer* fLayer;
    AFile* fFile;
    AObject* fRecord = nullptr;
};
