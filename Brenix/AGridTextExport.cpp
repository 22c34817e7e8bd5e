#include "AGridTextExport.h"

#include <locale.h>

#include <ostream>

#include "ABlockId.h"
#include "ABlockKey.h"
#include "ACellOverrideValues.h"
#include "AEvalContext.h"
#include "AExpression.h"
#include "AGraphicGrid.h"
#include "AGridLayer.h"
#include "ALayerInfo.h"
#include "AOverrideValues.h"
#include "AProgressDialog.h"
#include "ATextExportDialog.h"
#include "AValueType.h"
#include "BreakState.h"
#include "EVENT.h"
#include "FormatRealRoundTrip.h"

namespace {

// Layer-wide and block parameters.
constexpr int32_t kExportedKinds = 0x90;

// The C locale for the thread while it lives, so that a user's decimal comma
// never reaches the file.
class CNumericLocale {
public:
    CNumericLocale() : fLocale(newlocale(LC_ALL_MASK, "C", locale_t(0))), fPrevious(uselocale(fLocale)) {}
    ~CNumericLocale()
    {
        uselocale(fPrevious);
        freelocale(fLocale);
    }
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

private:
    locale_t fLocale;
    locale_t fPrevious;
};

void Put(std::ostream& out, const String& text)
{
    out.write(text.CStr(), text.Length());
}

} // namespace

AGridTextExport::AGridTextExport(AGridLayer& layer, const AGridExportOptions& options)
    : fLayer(layer), fDelimiter(options.delimiter), fTitles(options.titles), fData(options.data)
{
    if (fDelimiter.ToUpper() == "^T") {
        fDelimiter = String("\t");
    }
}

AGridExportOptions AGridTextExport::OptionsOf(const ATextExportOptions& options)
{
    AGridExportOptions own;
    own.delimiter = options.delimiter;
    own.titles = options.titles;
    own.data = options.data;
    return own;
}

bool AGridTextExport::AskOptions(ATextExportOptions& options)
{
    return ATextExportDialog::Ask(options, false);
}

void AGridTextExport::Write(std::ostream& out)
{
    AGraphicGrid* grid = fLayer.GetGrid();
    if (grid == nullptr) {
        return;
    }
    CNumericLocale locale;
    out.imbue(std::locale::classic());
    AProgressDialog* progress = A_NEW AProgressDialog(String("Grid Export in progress..."), true, false);
    EVENT_ProcessPending();
    ALayerInfo* info = fLayer.GetLayerInfo();
    const int32_t parameters = info != nullptr ? info->CountParameters(kExportedKinds) : 0;
    WriteHeader(out, parameters);
    progress->BeginPhase(0, 1, 10);
    WriteLines(out);
    WriteActivity(out);
    progress->BeginPhase(0, parameters - 1, 90);
    for (int32_t k = 0; fData && k < parameters; ++k) {
        progress->SetValue(k);
        WriteParameter(out, k);
    }
    progress->Close(false);
}

void AGridTextExport::WriteHeader(std::ostream& out, int32_t parameters)
{
    AGraphicGrid* grid = fLayer.GetGrid();
    if (fTitles) {
        out << "# Rows";
        Put(out, fDelimiter);
        out << "Columns";
        if (fData) {
            Put(out, fDelimiter);
            out << "Number of Sub Parameters";
        }
        out << '\n';
    }
    out << grid->GetRowCount();
    Put(out, fDelimiter);
    out << grid->GetColumnCount();
    if (fData) {
        Put(out, fDelimiter);
        out << parameters + 1;
    }
    out << '\n';
}

void AGridTextExport::WriteLines(std::ostream& out)
{
    AGraphicGrid* grid = fLayer.GetGrid();
    const ARect rect = grid->GetRect();
    if (fTitles) {
        out << "\n# Rows position\n";
    }
    for (int32_t i = 0; i < grid->GetRowLineCount(); ++i) {
        Put(out, FormatRealRoundTrip(rect.GetY() + grid->GetRowLinePos(i)));
        out << '\n';
    }
    if (fTitles) {
        out << "\n# Columns position\n";
    }
    for (int32_t i = 0; i < grid->GetColumnLineCount(); ++i) {
        Put(out, FormatRealRoundTrip(rect.GetX() + grid->GetColumnLinePos(i)));
        out << '\n';
    }
}

void AGridTextExport::WriteActivity(std::ostream& out)
{
    AGraphicGrid* grid = fLayer.GetGrid();
    if (fTitles) {
        out << "\n# Existency table:\n";
    }
    for (int32_t r = 1; r <= grid->GetRowCount(); ++r) {
        for (int32_t c = 1; c <= grid->GetColumnCount(); ++c) {
            if (c > 1) {
                Put(out, fDelimiter);
            }
            out << (grid->IsBlockActive(ABlockId(r, c)) ? 1 : 0);
        }
        out << '\n';
    }
}

void AGridTextExport::WriteParameter(std::ostream& out, int32_t index)
{
    AGraphicGrid* grid = fLayer.GetGrid();
    ALayerInfo* info = fLayer.GetLayerInfo();
    AExpression* expression = info->GetParameterExpression(kExportedKinds, index);
    AValueType* type = info->GetParameterType(kExportedKinds, index);
    if (fTitles) {
        out << '\n';
        Put(out, info->GetParameterName(kExportedKinds, index));
        out << '\n';
    }
    const AOverrideValues::Key key = AOverrideValues::KeyOf(expression);
    for (int32_t r = 1; r <= grid->GetRowCount(); ++r) {
        if (IsBreakRequested()) {
            return;
        }
        for (int32_t c = 1; c <= grid->GetColumnCount(); ++c) {
            if (c > 1) {
                Put(out, fDelimiter);
            }
            const ABlockId block(r, c);
            const GeneralValue value = grid->GetCellValue(key, block, 1);
            if (type != nullptr) {
                // A stored value has the parameter's type; a computed one is a Real.
                const bool computed = grid->GetCellValues().IsCellNotOverridden(key, block);
                Put(out, type->FormatValue(computed ? ConvertValue(value, nullptr, type) : value, "%9.3lf"));
            }
        }
        out << '\n';
    }
}
