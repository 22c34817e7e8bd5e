#pragma once
// "Import Data": asks for a file of node, element or block values and for
// the mesh or grid layer it describes, and imports its records into an
// information or domain layer as one-point contours, selected. Undo takes
// them out and gives the earlier selection back; Redo selects them again. A
// cancelled chooser or list leaves the selection as it was and nothing to
// undo, as does an import that kept no record.

#include <cstdint>

#include "ACommand.h"
#include "String.h"
#include "YBlock.h"

class AContourBuilder;
class AContourLayer;
class AFile;
class ALayerManager;

class AImportDataCommand : public ACommand {
public:
    AImportDataCommand(int16_t number, AContourLayer* layer);
    // Deletes the file object, the record (with the contours it owns) and
    // the remembered selection.
    ~AImportDataCommand() override;
    AImportDataCommand(const AImportDataCommand&) = delete;
    AImportDataCommand& operator=(const AImportDataCommand&) = delete;

    void Do() override;
    void Undo() override;
    void Redo() override;
    bool CanUndo() override;
    String GetName() override;

    // In layer order: "<mesh> Elements" and "<mesh> Nodes" for each mesh
    // layer, "<grid> Blocks" for each grid layer.
    static YBlock<String> TargetEntries(ALayerManager& layers);
    // The layer name before the entry's last blank, the kind after it.
    static void SplitEntry(const String& entry, String* layerName, String* kind);

private:
    // False when the user picks no entry.
    bool ChooseTarget(String* layerName, String* kind);
    void Import(const String& layerName, const String& kind);

    AFile* file_ = nullptr;
    AContourLayer* layer_;
    AContourBuilder* record_ = nullptr;
    AObject* previousSelection_ = nullptr;
};
