#pragma once
// Opens the export template editor on the layer's template and stores the
// edited text when the editor ends with OK. A stored template that does not
// parse has its error log shown as the editor opens: what the parser skipped
// would otherwise vanish from the template unseen. Not undoable.

#include <cstdint>

#include "ACommand.h"
#include "String.h"

class ALayer;
class ALayerDocument;
class ALayerManager;

class AEditTemplateCommand : public ACommand {
public:
    AEditTemplateCommand(int16_t number, ACommandHandler* document, ALayerDocument* files, ALayer* layer);

    void Do() override;
    static void ShowParseErrors(const String& errors);

private:
    ALayerDocument* files_;
    ALayer* layer_;
};
