#pragma once
// Opens a Loop block over nodes, elements, grid lines, blocks, layers or
// parameters.

#include "AExportBlockItem.h"

class AExportLoopItem : public AExportBlockItem {
public:
    // Kind numbers; they are also the indices of the editor's kind menu, where
    // 2 and 6 carry no kind.
    enum Kind : int32_t {
        kElements = 0,
        kNodes = 1,
        kRows = 3,
        kColumns = 4,
        kBlocks = 5,
        kLayers = 7,
        kParameters = 8
    };

    AExportLoopItem() = default;
    explicit AExportLoopItem(const String& word) { SetKindFromText(word); }

    int32_t GetTypeCode() const override { return ExportTypeCode("loop"); }
    int32_t GetContextKinds() const override { return KindContextKinds(kind); }
    void ParseArgument(const String& text) override { SetKindFromText(AfterColon(text)); }
    String GetOutlineText() const override { return String("Loop for: ") + GetKindName(); }

    virtual void SetKind(int32_t number) { kind = number; }
    // A word that names none of the kinds leaves the loop as it is.
    virtual void SetKindFromText(const String& word);
    // Sets the kind and takes the parameter mask from its context kinds.
    virtual void SetKindByIndex(int16_t index);
    virtual void SetEndIndex(int32_t position) { endIndex = position; }

    int32_t GetKind() const { return kind; }
    int16_t GetKindIndex() const { return int16_t(kind); }
    String GetKindName() const;
    uint32_t GetParameterMask() const { return parameterMask; }
    int32_t GetEndIndex() const { return endIndex; }

private:
    static int32_t KindContextKinds(int32_t kind);

    int32_t kind = kElements;
    uint32_t parameterMask = 0x20;
    int32_t endIndex = 0;
};
