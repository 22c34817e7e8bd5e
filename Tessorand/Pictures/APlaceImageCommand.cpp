/*
 * Lets the user choose an image file and puts its picture on a layer. Do asks for the file and has
 * Place read it whole, decode it into an APictImage and hand that to fPlacement. Undo and Redo
 * only call the same fPlacement, so neither goes back through the file dialog.
 */
#include "APlaceImageCommand.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "AFile.h"
#include "Alerts.h"
#include "APendingError.h"
#include "ALayerDocument.h"
#include "APictImage.h"
#include "APictLayer.h"
#include "AScaleManager.h"
#include "AScroller.h"
#include "ERR.h"
#include "GMemory.h"

APlaceImageCommand::APlaceImageCommand(int16_t number, APictLayer* layer) : fLayer(layer), fPlacement(layer)
{
    Setup(number, layer->GetOwner(), true, true, layer->GetOwner());
}

APlaceImageCommand::~APlaceImageCommand()
{
    A_DELETE(fFile);
}

void APlaceImageCommand::Do()
{
    ALayerDocument* document = fLayer->GetLayerDocument();
    if (!document)
        return;
    fFile = document->NewFile(GetId());
    if (!fFile->ChooseNameForOpen(String("Choose an imag to place:"))) {
        A_DELETE(fFile);
        // The destructor deletes fFile too, so a cancelled choice must not leave the old pointer
        // behind.
        fFile = nullptr;
        return;
    }
    ERR_FRAME(frame, "APlaceImageCommand") {
        Place();
    }
    ERR_ON_FAILURE(frame) {
        fFile->Close();
    }
    fFile->Close();
}

void APlaceImageCommand::Place()
{
    std::ifstream in(fFile->GetName().CStr(), std::ios::binary);
    const std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    AScaleManager* scale = fLayer->GetScaleManager();
    // The image keeps these codes so that a view with other axes can mirror it; 2 and 1 match
    // APictImage's own defaults.
    const int16_t xCode = int16_t(scale ? scale->GetXOrientation() : 2);
    const int16_t yCode = int16_t(scale ? scale->GetYOrientation() : 1);
    // Decoded before it is added, so that data that does not decode adds nothing.
    auto* image = A_NEW APictImage(ARect(), xCode, yCode);
    ERR_FRAME(frame, "APlaceImageCommand") {
        image->SetData(data);
    }
    ERR_ON_FAILURE(frame) {
        A_DELETE(image);
        // The decoder's own report reaches no alert: the modeller is told here.
        ERR_Recover(&frame);
        ShowErrorMessage(String("The file \"") + fFile->GetName() +
                         "\" holds no PNG, JPEG or BMP image that can be read.");
        // The raise has to leave Place here, as the image is already deleted and the lines below
        // use it.
        APendingError::RaiseCancel();
    }
    int16_t w = 0, h = 0;
    IMAGE_QuerySize(image->GetImage(), &w, &h);
    auto* scroller = dynamic_cast<AScroller*>(fLayer->GetScroller(0));
    const AScreenPoint centre = scroller ? scroller->GetViewCentre() : AScreenPoint{};
    // Centres the image at one image pixel per screen pixel: a 200 by 100 image around (400, 300)
    // gets its corner at (300, 250).
    image->SetRect(fLayer->ScreenRectToWorld(AScreenRect{centre.x - w / 2, centre.y - h / 2, w, h}));
    fPlacement.Place(image);
}

void APlaceImageCommand::Undo()
{
    fPlacement.Undo();
}

void APlaceImageCommand::Redo()
{
    fPlacement.Redo();
}

String APlaceImageCommand::GetName()
{
    return String("Place Image");
}
