/*
 * Edits a document's preferences through a working copy. LoadValues takes a fresh copy from the
 * document and fills the controls; StoreValues reads the controls back into that copy, corrects
 * what is out of range, and assigns the whole copy to the document. Settings without a control
 * here therefore return as they were loaded. Angles are held in radians and shown in degrees.
 */
#include "APrefsDialog.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "AMeshDocument.h"
#include "APrefsIcons.h"
#include "ATButton.h"
#include "AWidgetKind.h"
#include "Alerts.h"

namespace {

// The registrar below receives this object's address during static initialisation, so the kind has
// to be defined first.
const AWidgetKind prefsIconsKind{APrefsIcons::Create, 0};
AWidgetKindRegistrar prefsIconsRegistrar("PrefsIcons", &prefsIconsKind);

constexpr double kRadiansPerDegree = 0.017453292519943295;
// 30.00001 degrees: the arc angle's upper bound with room for rounding.
constexpr double kMaxArcRadians = 0.523598950131224;
constexpr int32_t kMinSmoothing = 2;
// The count is stored in 16 bits.
constexpr int32_t kMaxSmoothing = 32767;
constexpr int32_t kMaxEdgeGrowth = 9;
constexpr int32_t kDefaultEdgeGrowth = 5;

const char* const kSwitches[] = {"CopyName", "CopyParams", "SmallSegment", "C2C", "C2W", "W2W"};

double ToDegrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

} // namespace

// The document must not be null: its preferences are copied in the initialiser list, before the
// body runs.
APrefsDialog::APrefsDialog(AMeshDocument* document, intptr_t unused, const String& module, const String& name)
    : ADialogBox(nullptr, unused, module, name), document_(document), copy_(document->GetPreferences())
{
    // The switches are plain text buttons: a press turns one on or off.
    for (const char* name : kSwitches) {
        BindWidgetToSelf(String(name) + "*TButton", &APrefsDialog::ToggleSwitch, 1);
    }
}

void APrefsDialog::Open()
{
    ADialogBox::Open();
}

int32_t APrefsDialog::ToggleSwitch(AOIWidget* sender, intptr_t)
{
    if (auto* button = dynamic_cast<ATButton*>(sender)) {
        button->SetSelected(!button->IsSelected());
    }
    return 1;
}

void APrefsDialog::LoadValues()
{
    // Taken anew on each load, so changes made to the document since construction are shown and
    // not overwritten with older values.
    copy_ = document_->GetPreferences();
    SetTextFieldReal(String("MinAngle"), ToDegrees(copy_.MinAngle));
    SetTextField(String("ExportDelimiter"), copy_.ExportDelimiter);
    SetTextField(String("CopyPasteDelimiter"), copy_.CopyPasteDelimiter);
    SetTextFieldReal(String("CopyArcAngle"), ToDegrees(copy_.CopyArcAngle));
    SetButtonSelected(String("CopyName"), copy_.CopyName != 0);
    SetButtonSelected(String("CopyParams"), copy_.CopyParams != 0);
    SetTextFieldLong(String("NumSmoothIter"), copy_.NumSmoothIter);
    SetSliderValue(String("MaxEdgeGrowth"), copy_.MaxEdgeGrowth);
    SetButtonSelected(String("SmallSegment"), copy_.SmallSegment != 0);
    SetButtonSelected(String("C2C"), copy_.C2C != 0);
    SetButtonSelected(String("C2W"), copy_.C2W != 0);
    SetButtonSelected(String("W2W"), copy_.W2W != 0);
}

int32_t APrefsDialog::StoreValues()
{
    double degrees = 0.0;
    // The number fields take finite numbers only; anything else keeps the angle.
    if (GetTextFieldReal(String("MinAngle"), &degrees)) {
        copy_.MinAngle = degrees * kRadiansPerDegree;
    }
    GetTextField(String("ExportDelimiter"), &copy_.ExportDelimiter);
    GetTextField(String("CopyPasteDelimiter"), &copy_.CopyPasteDelimiter);
    double arcDegrees = 0.0;
    // The result is kept because a zero in arcDegrees could be typed or merely the starting value;
    // StoreArcAngle has to tell them apart.
    const bool arcRead = GetTextFieldReal(String("CopyArcAngle"), &arcDegrees);
    if (arcRead) {
        copy_.CopyArcAngle = arcDegrees * kRadiansPerDegree;
    }
    copy_.CopyName = IsButtonSelected(String("CopyName")) ? 1 : 0;
    copy_.CopyParams = IsButtonSelected(String("CopyParams")) ? 1 : 0;
    int32_t smoothing = copy_.NumSmoothIter;
    GetTextFieldLong(String("NumSmoothIter"), &smoothing);
    // Clamped to the nearest limit: 1 becomes 2 and 40000 becomes 32767.
    copy_.NumSmoothIter = std::clamp(smoothing, kMinSmoothing, kMaxSmoothing);
    copy_.MaxEdgeGrowth = GetSliderValue(String("MaxEdgeGrowth"));
    copy_.SmallSegment = IsButtonSelected(String("SmallSegment")) ? 1 : 0;
    copy_.C2C = IsButtonSelected(String("C2C")) ? 1 : 0;
    copy_.C2W = IsButtonSelected(String("C2W")) ? 1 : 0;
    copy_.W2W = IsButtonSelected(String("W2W")) ? 1 : 0;
    // Has to run before the copy goes to the document, as it may still replace the angle.
    StoreArcAngle(arcDegrees, arcRead);
    // Unlike the smoothing count, a value outside 0..9 falls back to the default: 12 becomes 5,
    // not 9.
    if (copy_.MaxEdgeGrowth > kMaxEdgeGrowth || copy_.MaxEdgeGrowth < 0) {
        copy_.MaxEdgeGrowth = kDefaultEdgeGrowth;
    }
    // No change is announced: the command that runs the dialog changes the document.
    document_->GetPreferences() = copy_;
    return 1;
}

void APrefsDialog::StoreArcAngle(double degrees, bool read)
{
    // An angle of exactly 1 degree passes, since it was converted with this same constant. A NaN
    // fails both comparisons and is corrected below.
    if (copy_.CopyArcAngle <= kMaxArcRadians && copy_.CopyArcAngle >= kRadiansPerDegree) {
        return;
    }
    InfoAlert(String("Arc segment angle must be in the range 1..30"));
    const double typed = read ? degrees : ToDegrees(copy_.CopyArcAngle);
    copy_.CopyArcAngle = FoldArcDegrees(typed) * kRadiansPerDegree;
}

double APrefsDialog::FoldArcDegrees(double degrees)
{
    // In floating point, so that no typed value overflows a whole number.
    const double whole = std::trunc(degrees);
    // Wraps whole degrees into 1..30: 45.7 gives 45, then 44 mod 30 = 14, so 15; 60 gives 30 and
    // 31 gives 1. fmod keeps the sign of its first operand, so 0 and negative input end below 1
    // and are raised to 1 on the next line.
    const double folded = std::fmod(whole - 1.0, 30.0) + 1.0;
    return folded < 1.0 || std::isnan(folded) ? 1.0 : folded;
}

void APrefsDialog::FinishEdit() {}
