#pragma once
// A statement of an export template. The parser creates one per recognised
// line; a compiled template owns its items in text order.

#include <cstdint>

#include "AObject.h"
#include "String.h"

class AEvalContext;
class AExportTemplate;

// Four characters packed as one 32-bit constant, first character highest.
constexpr int32_t ExportTypeCode(const char (&code)[5])
{
    return int32_t((uint32_t(uint8_t(code[0])) << 24) | (uint32_t(uint8_t(code[1])) << 16) |
                   (uint32_t(uint8_t(code[2])) << 8) | uint32_t(uint8_t(code[3])));
}

class AExportItem : public AObject {
public:
    virtual int32_t GetTypeCode() const { return ExportTypeCode("gnrc"); }
    // Prepares the context for the item's current object.
    virtual void SetupContext(AExportTemplate& run, AEvalContext& context)
    {
        (void)run;
        (void)context;
    }
    // Parameter kinds the item provides to the items inside it.
    virtual int32_t GetContextKinds() const { return 0; }
    // Takes the argument from a text made of a keyword, a colon and the argument.
    virtual void ParseArgument(const String& text) { (void)text; }
    virtual String GetOutlineText() const = 0;
    virtual bool IsBlockItem() const { return false; }
    // The item's part of a run.
    virtual void Execute(AExportTemplate& run) { (void)run; }

protected:
    // The text after the first colon, or the whole text when it has none.
    static String AfterColon(const String& text);
};
