#pragma once

#include <cstdint>

#include "ADocumentPreferences.h"
#include "AFileBasedDocument.h"
#include "ALayerDocument.h"
#include "ALayerManager.h"
#include "YBlock.h"

class AApplication;
class ADocumentWindow;
class AIconHandle;
class AOIWidget;
class AScaleManager;
class AToolManager;

// The product's document: the scale manager, the layer manager with every layer, the
// tool manager, the preferences, the icon sets of marked objects and the main window.
// Stored under "msdc".
class AMeshDocument : public AFileBasedDocument, public ALayerDocument {
public:
    // The number of icons of marked objects; entry 0 of each set is no icon.
    static constexpr int32_t kIconKinds = 10;
    // The layers of a new document, in their order.
    static const ALayerManager::LayerSpec kDefaultLayers[];

    AMeshDocument();
    AMeshDocument(const AMeshDocument&) = delete;
    AMeshDocument& operator=(const AMeshDocument&) = delete;
    ~AMeshDocument() override;

    void DoCommand(int16_t number) override;
    void UpdateMenus() override;
    void MakeWindows(bool forPrinting) override;
    int32_t Print() override;
    bool HandleKey(char character, int32_t keyCode, int32_t modifiers) override;
    void Redraw() override;
    AFile* NewFile(int16_t id) override;
    // The main window's going takes the layer tree with it.
    void RemoveWindow(AWindow* window) override;
    // The document as the file's one object record.
    void ReadFrom(AFile* file, int32_t id) override;
    void WriteTo(AFile* file, bool copy) override;

    virtual void InitializeDocument(AApplication* application, AFile* file);
    virtual int32_t LayerUp(AOIWidget* widget, intptr_t code);
    virtual int32_t LayerDown(AOIWidget* widget, intptr_t code);
    virtual void ColorsLever();
    // The current layer's colour parameter menu, left of the button.
    virtual void ShowColorsMenu(AOIWidget* button, intptr_t code);
    void ColorsPanel() override;
    virtual void ZoomHook();

    // ALayerDocument.
    bool AreColorsShown() override;
    void SetDrawingComplete(int32_t complete) override;
    bool IsEmpty() override;
    String GetCopyPasteDelimiter() override;
    String GetExportDelimiter() override;
    ATextExportOptions GetTextExportOptions() override;
    void SetTextExportOptions(const ATextExportOptions& options) override;
    double GetCopyArcAngle() override { return preferences_.CopyArcAngle; }
    double GetMinimumAngle() override { return preferences_.MinAngle; }

    void LayersComboChanged(AOIWidget* comboBox);

    ALayerManager* GetLayerManager() const { return layerManager_; }
    AScaleManager* GetScaleManager() const { return scaleManager_; }
    AToolManager* GetToolManager() const { return toolManager_; }
    ADocumentPreferences& GetPreferences() { return preferences_; }
    double GetMinAngle() const { return preferences_.MinAngle; }
    ADocumentWindow* GetMainWindow() const { return mainWindow_; }
    // Entry i of the set in use; null out of range.
    AIconHandle* GetIcon(int32_t index) const override;
    bool UsesLargeIcons() const { return largeIcons_ != 0; }
    void SetLargeIcons(int32_t flag) { largeIcons_ = flag; }
    int32_t GetColorsLever() const { return colorsLever_; }
    const int32_t (&GetViewCentre() const)[2] { return viewCentre_; }
    const int16_t (&GetStoredFrame() const)[4] { return frame_; }

    void Write(AStreamBase& stream) override;
    void Read(AStreamBase& stream) override;
    AClassTag GetTag() const override;
    static AStreamable* CreateForStream();

private:
    void LoadIcons();
    void BindControls();
    void ShowOrHideLayer(int16_t number);
    void ChooseLayerToShowOrHide();
    void UpdateLayerButtons();
    void UpdateLayerMenu();
    void SetButtonValue(const char* name, int32_t value);
    AOIWidget* NamedWidget(const char* name);

    AScaleManager* scaleManager_ = nullptr;
    ALayerManager* layerManager_ = nullptr;
    AToolManager* toolManager_ = nullptr;
    ADocumentPreferences preferences_;
    int32_t viewCentre_[2] = {0, 0};
    int32_t colorsLever_ = 1;
    int32_t drawingComplete_ = 1;
    int32_t largeIcons_ = 1;
    YBlock<AIconHandle*> smallIcons_;
    YBlock<AIconHandle*> largeIconSet_;
    ADocumentWindow* mainWindow_ = nullptr;
    int16_t frame_[4] = {0, 0, 0, 0};
};
