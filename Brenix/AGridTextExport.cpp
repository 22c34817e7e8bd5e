/*
 * Writes a grid as delimited text: a header with the sizes, the row and column line positions, a
 * table of active blocks, and one table per exported parameter. Write drives the sections in that
 * order and sets the numeric locale first, since both the stream and the C formatting functions
 * depend on it. The titles option adds headings, and the data option adds the parameter count and
 * tables. Rows of the block tables are built in a string and written whole, which spares the
 * stream a call per cell.
 */
#include "AGridTextExport.h"

#include <locale.h>

#include <charconv>
#include <cmath>
#include <ostream>
#include <string>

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
#include "ARealType.h"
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
    // The new locale is created first and then installed, which relies on fLocale being declared
    // before fPrevious. uselocale affects the calling thread alone and returns the locale it
    // replaces.
    CNumericLocale() : fLocale(newlocale(LC_ALL_MASK, "C", locale_t(0))), fPrevious(uselocale(fLocale)) {}
    ~CNumericLocale()
    {
        // The previous locale goes back before the free, because a locale still in use by a thread
        // must not be freed.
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

constexpr const char* kValueFormat = "%9.3lf";

// What ARealType::FormatValue writes for a valid Real in kValueFormat, for a number whose text
// fits its buffer: to_chars writes the digits printf writes in the C locale. False leaves
// the rest to FormatValue.
bool AppendFixed3(std::string& line, const GeneralValue& value)
{
    if (value.GetStatus() != GeneralValue::kValid)
        return false;
    const double number = value.GetReal();
    // Written as a negated comparison so that NaN, which compares false, is turned away along with
    // infinities and large numbers. Below 1e30 there are at most 30 digits before the point, so
    // with sign, point and three decimals the text takes 35 characters at most and fits the 48.
    if (!(std::fabs(number) < 1e30))
        return false;
    char digits[48];
    const auto result = std::to_chars(digits, digits + sizeof digits, number, std::chars_format::fixed, 3);
    if (result.ec != std::errc())
        return false;
    const size_t length = size_t(result.ptr - digits);
    // Pads on the left to the width of 9 in kValueFormat: 2.5 becomes "2.500" with four spaces
    // before it, while 123456.789 already has ten characters and gets none. Nothing is appended
    // before this point, so a false return leaves the line untouched for the caller's own
    // formatting.
    if (length < 9)
        line.append(9 - length, ' ');
    line.append(digits, length);
    return true;
}

} // namespace

AGridTextExport::AGridTextExport(AGridLayer& layer, const AGridExportOptions& options)
    : fLayer(layer), fDelimiter(options.delimiter), fTitles(options.titles), fData(options.data)
{
    // A delimiter typed as "^T" or "^t" stands for a tab; other text is used as given.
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
    // The thread locale does not reach numbers inserted with <<, so the stream gets the classic
    // locale too. Without it a user's locale could put grouping marks into the row and column
    // counts. The stream keeps this locale after the export.
    out.imbue(std::locale::classic());
    AProgressDialog* progress = A_NEW AProgressDialog(String("Grid Export in progress..."), true, false);
    EVENT_ProcessPending();
    ALayerInfo* info = fLayer.GetLayerInfo();
    // A layer without info counts as having no parameters, which also keeps WriteParameter from
    // being called with a null info.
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
        // The number written is one more than the parameter count: 10 rows, 20 columns and 3
        // parameters with a comma give "10,20,4".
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
        // Line positions are offsets from the grid's rectangle, so its origin is added to get
        // world coordinates: an origin of 100 and an offset of 25 write 125.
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
    std::string line;
    for (int32_t r = 1; r <= grid->GetRowCount(); ++r) {
        line.clear();
        for (int32_t c = 1; c <= grid->GetColumnCount(); ++c) {
            if (c > 1) {
                line.append(fDelimiter.CStr(), size_t(fDelimiter.Length()));
            }
            line.push_back(grid->IsBlockActive(ABlockId(r, c)) ? '1' : '0');
        }
        line.push_back('\n');
        out.write(line.data(), std::streamsize(line.size()));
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
    // The key depends on the expression alone, so it is made once and serves every cell of the
    // table.
    const AOverrideValues::Key key = AOverrideValues::KeyOf(expression);
    const bool real = type == ARealType::Instance();
    // A row is written whole, or as far as it got when a value raised.
    std::string line;
    for (int32_t r = 1; r <= grid->GetRowCount(); ++r) {
        // Tested between rows, so a break does not cut a row in half.
        if (IsBreakRequested()) {
            return;
        }
        line.clear();
        try {
            for (int32_t c = 1; c <= grid->GetColumnCount(); ++c) {
                if (c > 1) {
                    line.append(fDelimiter.CStr(), size_t(fDelimiter.Length()));
                }
                const ABlockId block(r, c);
                const GeneralValue value = grid->GetCellValue(key, block, 1);
                // A parameter without a type leaves its cells empty, but the delimiters are still
                // written, so the columns keep their places.
                if (type != nullptr) {
                    // A stored value has the parameter's type; a computed one is a Real.
                    const bool computed = grid->GetCellValues().IsCellNotOverridden(key, block);
                    const GeneralValue shown = computed ? ConvertValue(value, nullptr, type) : value;
                    // Reals take the fast path when it accepts them; other types and refused
                    // values go through FormatValue with the same format.
                    if (!real || !AppendFixed3(line, shown)) {
                        const String text = type->FormatValue(shown, kValueFormat);
                        line.append(text.CStr(), size_t(text.Length()));
                    }
                }
            }
        } catch (...) {
            // Puts out the cells finished before the exception, without a line end, and passes the
            // exception on.
            out.write(line.data(), std::streamsize(line.size()));
            throw;
        }
        line.push_back('\n');
        out.write(line.data(), std::streamsize(line.size()));
    }
}
