#pragma once

#include "ACommand.h"
#include "APictPlacement.h"

class AFile;
class APictLayer;

// "Place Image": loads a picture file chosen by the modeller and pins it at
// one image pixel per screen pixel around the centre of the view, keeping
// the view's orientation codes; the image becomes the selection.
class APlaceImageCommand : public ACommand {
public:
    APlaceImageCommand(int16_t number, APictLayer* layer);
    // Deletes the file object, the saved selection and, while undone, the image.
    ~APlaceImageCommand() override;

    void Do() override;
    void Undo() override;
    void Redo() override;
    String GetName() override;

private:
    void Place();

    APictLayer* fLayer;
    AFile* fFile = nullptr;
    APictPlacement fPlacement;
};
