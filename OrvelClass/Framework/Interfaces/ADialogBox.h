#pragma once
// The base of every dialog: a window without a parent window whose standard
// buttons ("Ok*TButton", "Cancel*TButton", "Revert*TButton", "Apply*TButton",
// "Help*TButton") run its OK, Cancel, Revert, Apply and Help actions. A modal
// dialog answers 1 after OK and 0 after Cancel. Subclasses fill their widgets
// in LoadValues, validate them in CheckValues and take them over in
// StoreValues.

#include <cstdint>

#include "AWindow.h"

class ACBoxView;
class ATextField;

class ADialogBox : public AWindow {
public:
    ADialogBox(ACommandHandler* owner, intptr_t unused, const String& module, const String& name);
    ~ADialogBox() override = default;

    void HandleEvent(int32_t code) override;
    // Opens the window, then binds the standard buttons and loads the values.
    void Open() override;

    virtual void SetupButtons();
    // Escape cancels; Return, Enter and Ctrl-Return confirm while the
    // default-button flag is set.
    virtual bool HandleDialogKey(char character, int32_t keyCode, int32_t modifiers);
    virtual int32_t OnOk(AOIWidget* sender, intptr_t value);
    virtual int32_t OnCancel(AOIWidget* sender, intptr_t value);
    virtual int32_t OnApply(AOIWidget* sender, intptr_t value);
    virtual int32_t OnRevert(AOIWidget* sender, intptr_t value);
    virtual int32_t OnHelp(AOIWidget* sender, intptr_t value);
    virtual int32_t CheckValues();
    virtual void LoadValues();
    virtual int32_t StoreValues();
    virtual void FinishEdit();

    // Named widgets: these five by their full name, the others by the base
    // name that the kind suffix is appended to.
    virtual void ShowWidget(const String& name);
    virtual void HideWidget(const String& name);
    virtual void EnableWidget(const String& name);
    virtual void DisableWidget(const String& name);
    virtual void FocusWidget(const String& name);
    virtual void SetTextArea(const String& name, const String& text);
    virtual void SetTextAreaLong(const String& name, int32_t number);
    virtual void SetTextAreaReal(const String& name, double number);
    virtual void GetTextArea(const String& name, String* text);
    virtual void SetTextField(const String& name, const String& text);
    virtual void InsertTextField(const String& name, const String& text);
    virtual void SetTextFieldLong(const String& name, int32_t number);
    virtual void SetTextFieldReal(const String& name, double number);
    virtual void GetTextField(const String& name, String* text);
    // True when the field's text starts with a number in range (a finite
    // one for reals); otherwise false and the value stays as it was.
    virtual bool GetTextFieldLong(const String& name, int32_t* number);
    virtual bool GetTextFieldReal(const String& name, double* number);
    virtual void GetTextFieldSelection(String* text, const String& name);
    virtual void SelectAllTextField(const String& name);
    virtual void SelectTextFieldRange(const String& name, int32_t first, int32_t last);
    virtual void SetButtonSelected(const String& name, bool selected);
    virtual bool IsButtonSelected(const String& name);
    virtual void SetButtonLabel(const String& name, const String& text);
    virtual void SelectComboIndex(const String& name, int16_t index);
    virtual void SelectComboLabel(const String& name, const String& label);
    virtual int32_t GetComboIndex(const String& name);
    virtual void GetComboLabel(String* label, const String& name);
    virtual void AddComboItem(const String& name, const String& label);
    virtual void RemoveComboLabel(const String& name, const String& label);
    virtual void ClearCombo(const String& name);
    virtual void SelectFirstCombo(const String& name);
    virtual void SetSliderValue(const String& name, int32_t value);
    virtual int32_t GetSliderValue(const String& name);

    int32_t GetDefaultButton() const { return defaultButton; }
    void SetDefaultButton(bool on) { defaultButton = on ? 1 : 0; }

    // "%6ld"; without the leading blanks for a text field.
    static String FormatLong(int32_t number, bool keepBlanks);
    // "%9lg" without trailing zeros after a decimal point, without blanks.
    static String FormatReal(double number);
    // Reads a number at the start of the text (leading blanks skipped, the
    // rest ignored). Only a finite value in range is taken; otherwise the
    // answer is false and the value stays as it was.
    static bool ParseLong(const String& text, int32_t* number);
    static bool ParseReal(const String& text, double* number);

protected:
    AOIWidget* Named(const String& name, const char* suffix);
    ATextField* Field(const String& name);
    ACBoxView* Combo(const String& name);

    // A close from the toolkit while the dialog runs modally is its Cancel.
    void CloseWhileModal() override;

private:
    int32_t defaultButton = 1;
};
