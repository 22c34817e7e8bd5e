#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <vector>

#include "ALayer.h"
#include "APictContainer.h"
#include "AToolRecord.h"

class AProgressDialog;

// The layer kind "Maps": background pictures under the model. Its whole
// content is one owned container, which answers every interaction request
// that reaches the layer. Its objects travel as picture text: the plain form
// for Export, Cut, Copy, Import and Paste, the sectioned form from the DXF
// import. Imports add all of a text's objects or none and are not undoable.
// Stored under "picl" with the container's fields inline.
class APictLayer : public ALayer {
public:
    // The command of "Place Image", which the menus never offer.
    static constexpr int16_t kPlaceImage = 1525;

    APictLayer(ACommandHandler* owner, AInterfaceObject* parent, const String& kindName, ALayerManager* manager);
    // For reading.
    APictLayer();
    ~APictLayer() override;

    static ALayer* Create(ACommandHandler* owner, ALayer* parent, const String& kindName, ALayerManager* manager);
    static AStreamable* CreateForRead();
    // The factories of the creation tools, which register from their own
    // sources; naming them here links them in with the layer.
    static const AToolFactory* CreationTools();

    APictContainer* GetContainer() { return &fContainer; }
    virtual void AddPicture(APictObject* object);
    virtual void RemovePicture(APictObject* object);

    void DoCommand(int16_t command) override;
    void UpdateMenus() override;
    void UpdateCommandStates() override;
    void DrawContents(const AScreenRect& clip) override;
    bool IsEmpty() override;
    int32_t GetPictureTarget() override;

    // Every object, or the selected ones, in the plain form.
    void ExportObjects(std::ostream& out, int32_t options, int32_t selectedOnly, int32_t copyDelimiter) override;
    // The plain form, its objects selected; with `sectioned` the sectioned form.
    // A text that cannot be read is reported and changes nothing.
    AObject* ImportObjects(std::istream& in, int32_t options, ARect* bounds, int32_t fromClipboard, int64_t progress,
                           int32_t sectioned) override;
    // The sectioned form; the selection stays as it was. Answers the record.
    virtual AObject* ImportSections(std::istream& in, AObject* record, ARect* bounds, int64_t progress);
    void UndoImport(AObject* record) override;
    void RedoImport(AObject* record) override;

    void Write(AStreamBase& stream) override;
    void Read(AStreamBase& stream) override;
    AClassTag GetTag() const override;

private:
    void Setup();
    // Adds the objects in their order, invalidated as one region.
    void AddObjects(const std::vector<APictObject*>& objects, bool select);
    [[noreturn]] void ReportImportFailure(const String& message);

    APictContainer fContainer;
};
