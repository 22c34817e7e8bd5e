#pragma once

#include "APictObject.h"

// Text of one or more lines with its top-left corner at a world position,
// measured and drawn in the view's current font; its extent is in pixels, so
// it has no world bounds. Keeps one real number that nothing sets or uses.
// Stored under "PcTx".
class APictText : public APictObject {
public:
    // The toolkit's alignment code of the drawn text.
    static constexpr int16_t kAlignment = 1;

    APictText() = default;
    explicit APictText(const String& text);

    const String& GetText() const { return fText; }
    const APoint& GetPosition() const { return fPosition; }
    double GetValue() const { return fValue; }

    virtual void SetPosition(const APoint& position);
    virtual void SetValue(double value);

    void DrawShape(ALayer* view, bool inactive) override;
    void MoveBy(const AScreenPoint& screenOffset, const APoint& worldOffset) override;
    void GetHitBounds(ALayerView* view, AScreenRect* out) override;

    void Write(AStreamBase& stream) override;
    void Read(AStreamBase& stream) override;
    AClassTag GetTag() const override;
    static AStreamable* CreateForStream();

private:
    String fText;
    APoint fPosition;
    double fValue = 0.0;
};
