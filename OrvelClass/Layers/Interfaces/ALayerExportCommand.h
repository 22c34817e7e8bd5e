#pragma once

#include "ACommand.h"

class AFile;
class ALayer;

// Writes the layer's objects in the kind's text form to a file the modeller names;
// changes nothing.
class ALayerExportCommand : public ACommand {
public:
    explicit ALayerExportCommand(ALayer* layer);
    // Deletes the file object.
    ~ALayerExportCommand() override;

    void Do() override;

    // The proposed file name: the layer's name with ".exp", made a plain file name.
    static String ProposedName(const String& layerName);

private:
    AFile* file_ = nullptr;
    ALayer* layer_;
};
