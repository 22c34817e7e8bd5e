#pragma once
// An editable text field. Return and Enter tell the window that the text was
// entered and are not typed; any other key is typed first and then reported
// as a change.

#include <cstdint>

#include "AOIWidget.h"

class ATextField : public AOIWidget {
public:
    ATextField() = default;
    ATextField(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object);
    // A new toolkit text edit of that box, made in code.
    ATextField(ACommandHandler* owner, AInterfaceObject* parent, const AScreenRect16& box);
    ~ATextField() override = default;

    void HandleEvent(int32_t code) override;
    // The font goes to the whole text, then to the widget.
    void SetFont(const AFontHandle& font) override;

    // Both tell the containing window: the field's name, the field, the event, 1.
    virtual void TextChanged(int32_t event);
    virtual void TextEntered(int32_t event);
    virtual String GetText();
    // False when the text is no 32-bit number.
    virtual bool GetLong(int32_t* value);
    virtual void SetText(const String& text);
    virtual void SetLong(int32_t value);
    virtual void InsertText(const String& text);
    virtual int32_t GetTextLength();
    // Selects the characters first to last, both included.
    virtual void SelectRange(int32_t first, int32_t last);
    virtual void GetSelection(int32_t* first, int32_t* end);
    virtual void SelectAll();
    virtual String GetSelectedText();
    virtual int32_t GetInsertPos();
    virtual void SetInsertPos(int32_t position);
    virtual void SetJustification(int32_t justification);
};
