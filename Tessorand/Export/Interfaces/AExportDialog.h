#pragma once
// The export template editor: the template as an outline of items indented by
// block depth, buttons that insert items next to the current one, one panel
// per item kind, Save and Load of ".met" files, and the field tools (the
// "$BaseName$" and ";" buttons, the expression editor, the number format).

#include <cstdint>

#include "ADialogBox.h"
#include "String.h"

class ACBoxView;
class AExportItem;
class AExportOutline;
class ALayerDocument;
class ALayerManager;
class AOutlineItem;

class AExportDialog : public ADialogBox {
public:
    // The file object of Save and Load comes from the document by this number.
    static constexpr int16_t kTemplateFileCommand = 15355;
    // Load reads at most this many characters.
    static constexpr int32_t kMaxTemplateLength = 32767;

    AExportDialog(ALayerDocument* files, ALayerManager* layers);

    // Sets the title, adjusts the loop-kind menu, leaves only File enabled.
    void Open() override;
    // A key event also makes the current item read its panel.
    void HandleEvent(int32_t code) override;
    // The keypad's Enter (key code 8) is consumed and does nothing.
    bool HandleDialogKey(char character, int32_t keyCode, int32_t modifiers) override;
    int32_t OnOk(AOIWidget* sender, intptr_t value) override;
    int32_t OnHelp(AOIWidget* sender, intptr_t value) override;

    // Parses the text into the outline; answers the parser's result.
    virtual int LoadTemplate(const String& text, String& errors);
    // Every row's outline text and a line feed, then one more line feed.
    virtual String GetTemplateText();
    virtual void AddItem(AExportItem* item, int32_t depth);
    virtual void RefreshCurrentItem();
    virtual AExportOutline* GetOutline();
    virtual ALayerManager* GetLayerManager();

    // File, Loop, Line, If, Expression and Matrix; Matrix only on a grid layer,
    // Remove whenever the outline holds rows.
    void EnableInsertButtons(int32_t file, int32_t loop, int32_t line, int32_t condition, int32_t expression,
                             int32_t matrix);
    // Hides the other item panels.
    void ShowOnlyPanel(const char* name);
    AExportItem* CurrentItem();
    static AExportItem* ItemOfRow(AOutlineItem* row);
    bool IsCurrentLayerMesh();
    bool IsCurrentLayerGrid();
    ACBoxView* LoopKindCombo();
    const String& GetTitleText() const { return title_; }

    // The buttons.
    int32_t OnInsertFile(AOIWidget* sender, intptr_t value);
    int32_t OnInsertLoop(AOIWidget* sender, intptr_t value);
    int32_t OnInsertLine(AOIWidget* sender, intptr_t value);
    int32_t OnInsertIf(AOIWidget* sender, intptr_t value);
    int32_t OnInsertExpr(AOIWidget* sender, intptr_t value);
    int32_t OnInsertMatrix(AOIWidget* sender, intptr_t value);
    int32_t OnInsertList(AOIWidget* sender, intptr_t value);
    int32_t OnInsertComment(AOIWidget* sender, intptr_t value);
    int32_t OnRemove(AOIWidget* sender, intptr_t value);
    int32_t OnSave(AOIWidget* sender, intptr_t value);
    int32_t OnLoad(AOIWidget* sender, intptr_t value);
    int32_t OnNothing(AOIWidget* sender, intptr_t value);
    int32_t OnLoopKind(AOIWidget* sender, intptr_t value);
    // The field tools.
    int32_t OnBaseName(AOIWidget* sender, intptr_t value);
    int32_t OnExprDelimiter(AOIWidget* sender, intptr_t value);
    int32_t OnExprDialog(AOIWidget* sender, intptr_t value);
    int32_t OnIfDialog(AOIWidget* sender, intptr_t value);
    int32_t OnMatrixDialog(AOIWidget* sender, intptr_t value);
    int32_t OnFormat(AOIWidget* sender, intptr_t value);
    int32_t OnFormatChanged(AOIWidget* sender, intptr_t value);

    // Runs the expression editor on the field's text without its surrounding
    // semicolons and blanks; answers true when it put a new expression there.
    bool EditFieldExpression(const String& field);
    // The kinds the enclosing loops give the row's expressions; 16 when none.
    int32_t ContextKindsOfRow(int32_t row);

    // The text as a ".met" file holds it: every line feed a carriage return and a line feed.
    static bool WriteTemplateFile(const String& path, const String& text);
    // Carriage returns before line feeds dropped, cut at the length limit;
    // false when the file cannot be read.
    static bool ReadTemplateFile(const String& path, String* text);

private:
    void Insert(AExportItem* item, AExportItem* end);
    void ShowCurrent();
    void ShowParseErrors(const String& errors);
    void SetFieldOfCurrent(const String& field);
    void ShowFormatText(const String& text);

    ALayerDocument* files_;
    ALayerManager* layers_;
    String title_;
    ADialogBox* formatDialog_ = nullptr;
};
