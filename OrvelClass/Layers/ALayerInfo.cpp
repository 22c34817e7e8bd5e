/*
 * Keeps the description of one layer: its name, units, kind, flags, links to other layers,
 * parameter list and search request, and stores and reads them as one stream record. Parameters
 * sit in a single ordered list. Callers address them by a kind mask plus an index among the
 * matches, or by the raw slot, and the two agree only where the mask matches all earlier
 * parameters. Renaming also reaches the manager's name table through the owner layer. The search
 * request is owned and copied with the description, while layers are merely pointed to.
 */
#include "ALayerInfo.h"

#include "AExpression.h"
#include "ALayer.h"
#include "ALayerManager.h"
#include "AObjectRecord.h"
#include "AParameterInfo.h"
#include "ARealType.h"
#include "ASearchRequest.h"
#include "AStreamBase.h"
#include "ERR.h"
#include "GMemory.h"

namespace {

// File formats from which fields added later are stored.
constexpr int16_t kSearchRequestVersion = 6;
constexpr int16_t kExportTemplateVersion = 10;
constexpr int16_t kOptionsVersion = 17;

// One shared bit is enough, so a mask can join several kinds: kind 0x10 passes mask 0x50, kind
// 0x20 does not. A mask of 0 matches nothing, and neither does a kind of 0.
bool Matches(const AParameterInfo* info, int32_t mask)
{
    return (info->GetKind() & mask) != 0;
}

// Reads an object record into an existing object, failing on a tag of another class.
class InPlaceRecord {
public:
    explicit InPlaceRecord(AStreamBase& stream) : fStream(stream) { fStream.EnterRecord(); }
    ~InPlaceRecord()
    {
        // Contents are closed before the record around them, and only if Read got as far as
        // opening them.
        if (fReading) {
            fStream.EndContents();
        }
        fStream.LeaveRecord();
    }
    InPlaceRecord(const InPlaceRecord&) = delete;
    InPlaceRecord& operator=(const InPlaceRecord&) = delete;

    void Read(AStreamable& object)
    {
        // The tag is checked before the object is touched. The code counts on ERR_FailSilent not
        // to return, as going on would fill the object from another class's data.
        if (ReadTag(fStream) != object.GetTag()) {
            ERR_FailSilent();
        }
        fStream.BeginContents(&object);
        fReading = true;
        object.Read(fStream);
        // One character follows the object's own data in the record and is consumed without being
        // checked.
        fStream.ReadChar();
    }

private:
    AStreamBase& fStream;
    bool fReading = false;
};

} // namespace

// The manager is passed in because GetManager would need an owner. Without a manager the kind
// counts as holding no contours, and the units flag, which starts out equal to that, is 0 as well.
ALayerInfo::ALayerInfo(const String& kindName, ALayerManager* manager, ALayer* owner)
    : fKindName(kindName), fOwner(owner), fSearchRequest(A_NEW ASearchRequest)
{
    fHoldsContours = manager != nullptr ? manager->GetTypeHoldsContours(kindName) : 0;
    fShowUnits = fHoldsContours;
}

// The caller chooses showUnits here, but whether contours are held still follows from the kind.
ALayerInfo::ALayerInfo(const String& name, int32_t showUnits, const String& units, const String& kindName,
                       int32_t firstFlag, int32_t active, int32_t visible, int32_t lastFlag, ALayer* owner,
                       ALayerManager* manager)
    : fName(name),
      fUnits(units),
      fKindName(kindName),
      fShowUnits(showUnits),
      fFirstFlag(firstFlag),
      fActive(active),
      fVisible(visible),
      fLastFlag(lastFlag),
      fOwner(owner),
      fSearchRequest(A_NEW ASearchRequest)
{
    fHoldsContours = manager != nullptr ? manager->GetTypeHoldsContours(kindName) : 0;
}

ALayerInfo::ALayerInfo() = default;

ALayerInfo::ALayerInfo(const ALayerInfo& other) : AObject(), fParameters(other.fParameters)
{
    CopyFields(other);
    if (other.fSearchRequest != nullptr) {
        fSearchRequest = A_NEW ASearchRequest(*other.fSearchRequest);
    }
}

ALayerInfo& ALayerInfo::operator=(const ALayerInfo& other)
{
    // Without this test a self-assignment would delete the search request and then copy from the
    // deleted object.
    if (this == &other) {
        return *this;
    }
    CopyFields(other);
    fParameters = other.fParameters;
    GMemory::SetDeleteSite(__FILE__, __LINE__);
    delete fSearchRequest;
    fSearchRequest = other.fSearchRequest != nullptr ? A_NEW ASearchRequest(*other.fSearchRequest) : nullptr;
    return *this;
}

ALayerInfo::~ALayerInfo()
{
    GMemory::SetDeleteSite(__FILE__, __LINE__);
    delete fSearchRequest;
}

// Layer pointers are copied as they are, so a copy still names the same owner.
// ALayerManager::ApplyLayerInfos depends on this to tell which existing layer a copied description
// belongs to. The parameters and the search request are left to the two callers.
void ALayerInfo::CopyFields(const ALayerInfo& other)
{
    fName = other.fName;
    fUnits = other.fUnits;
    fKindName = other.fKindName;
    fHoldsContours = other.fHoldsContours;
    fOptions = other.fOptions;
    fShowUnits = other.fShowUnits;
    fFirstFlag = other.fFirstFlag;
    fActive = other.fActive;
    fVisible = other.fVisible;
    fLastFlag = other.fLastFlag;
    fOwner = other.fOwner;
    fDomainLink = other.fDomainLink;
    fContourLink = other.fContourLink;
    fExportTemplate = other.fExportTemplate;
}

// Null for a description without an owner layer; SetName then changes the stored name alone.
ALayerManager* ALayerInfo::GetManager() const
{
    return fOwner != nullptr ? fOwner->GetLayerManager() : nullptr;
}

void ALayerInfo::SetName(const String& name)
{
    ALayerManager* manager = GetManager();
    if (manager != nullptr) {
        // RenameLayer finds the table entry under the layer's present name, so it runs before
        // fName changes.
        manager->RenameLayer(fOwner, name);
    }
    fName = name;
    // A contour layer's first parameter carries the layer's name; a domain's does not.
    if (fHoldsContours && manager != nullptr && !manager->IsDomainType(fKindName) && fParameters.Count() > 0) {
        SetParameterName(kAllKinds, name, 0);
    }
}

String ALayerInfo::GetName()
{
    return fName;
}

// A contour layer keeps its units twice, in fUnits and as the text of its first kLayerWide
// parameter, wherever that stands in the list. GetDescription answers from fUnits.
void ALayerInfo::SetDescription(const String& units)
{
    fUnits = units;
    if (fHoldsContours && CountParameters(kLayerWide) > 0) {
        SetParameterText(kLayerWide, units, 0);
    }
}

String ALayerInfo::GetDescription()
{
    return fUnits;
}

void ALayerInfo::SetOptions(int32_t options)
{
    fOptions = options;
}

int32_t ALayerInfo::GetOptions()
{
    return fOptions;
}

int32_t ALayerInfo::HoldsContours()
{
    return fHoldsContours;
}

// Looked up by kind on each call, unlike HoldsContours, which is stored. Without a manager the
// answer is 0, and the kind tests below are false.
int32_t ALayerInfo::TypeHasParameters(ALayerManager* manager)
{
    return manager != nullptr ? manager->GetTypeHasParameters(fKindName) : 0;
}

bool ALayerInfo::IsDomainType(ALayerManager* manager)
{
    return manager != nullptr && manager->IsDomainType(fKindName);
}

bool ALayerInfo::IsMeshType(ALayerManager* manager)
{
    return manager != nullptr && manager->IsMeshType(fKindName);
}

bool ALayerInfo::IsGridType(ALayerManager* manager)
{
    return manager != nullptr && manager->IsGridType(fKindName);
}

int32_t ALayerInfo::CountParameters(int32_t mask)
{
    int32_t count = 0;
    for (int32_t i = 0; i < fParameters.Count(); ++i) {
        count += Matches(fParameters.At(i), mask) ? 1 : 0;
    }
    return count;
}

// Widening the mask, rather than adding two counts, counts a parameter that matches both parts
// once.
int32_t ALayerInfo::CountParametersWithGlobal(int32_t mask)
{
    return CountParameters(mask | kLayerWide);
}

// The parameter keeps the expression pointer it is given and DeleteParameter later deletes it, so
// the caller must pass one that nothing else will delete.
void ALayerInfo::AddParameter(int32_t kind, const String& name, const String& units, AValueType* type,
                              AExpression* expression)
{
    AParameterInfo* info = A_NEW AParameterInfo(expression);
    info->SetKind(kind);
    info->SetName(name);
    info->SetText(units);
    info->SetValueType(type);
    fParameters.InsertAt(info, -1);
}

// The expression is taken over only when a parameter is found. On a miss nothing changes and it
// stays with the caller.
void ALayerInfo::SetParameterExpression(int32_t mask, const String& name, AExpression* expression)
{
    AParameterInfo* info = FindParameter(mask, name);
    if (info == nullptr) {
        return;
    }
    GMemory::SetDeleteSite(__FILE__, __LINE__);
    delete info->GetExpression();
    info->SetExpression(expression);
    AExpression::AdvanceGeneration();
}

bool ALayerInfo::HasParameter(int32_t mask, const String& name)
{
    return FindParameter(mask, name) != nullptr;
}

// The index is a slot in the whole list and the mask is ignored, while the getter below counts
// matches only. With a mask matching slots 2 and 4, GetParameterName with index 0 reads slot 2,
// but this call with index 0 renames slot 0.
void ALayerInfo::SetParameterName(int32_t, const String& name, int32_t index)
{
    if (index >= 0 && index < fParameters.Count()) {
        fParameters.At(index)->SetName(name);
    }
}

String ALayerInfo::GetParameterName(int32_t mask, int32_t index)
{
    AParameterInfo* info = GetParameter(mask, index);
    return info != nullptr ? info->GetName() : String();
}

void ALayerInfo::SetParameterText(int32_t mask, const String& units, int32_t index)
{
    if (AParameterInfo* info = GetParameter(mask, index)) {
        info->SetText(units);
    }
}

String ALayerInfo::GetParameterTextByName(int32_t mask, const String& name)
{
    AParameterInfo* info = FindParameter(mask, name);
    return info != nullptr ? info->GetText() : String();
}

String ALayerInfo::GetParameterText(int32_t mask, int32_t index)
{
    AParameterInfo* info = GetParameter(mask, index);
    return info != nullptr ? info->GetText() : String();
}

void ALayerInfo::SetParameterType(int32_t mask, AValueType* type, int32_t index)
{
    if (AParameterInfo* info = GetParameter(mask, index)) {
        info->SetValueType(type);
    }
}

AValueType* ALayerInfo::GetParameterTypeByName(int32_t mask, const String& name)
{
    AParameterInfo* info = FindParameter(mask, name);
    return info != nullptr ? info->GetValueType() : nullptr;
}

AValueType* ALayerInfo::GetParameterType(int32_t mask, int32_t index)
{
    AParameterInfo* info = GetParameter(mask, index);
    return info != nullptr ? info->GetValueType() : nullptr;
}

String ALayerInfo::GetParameterTypeName(int32_t mask, int32_t index)
{
    AValueType* type = GetParameterType(mask, index);
    return type != nullptr ? type->GetName() : String();
}

void ALayerInfo::SetParameterExpressionText(int32_t mask, const String& text, int32_t index)
{
    if (AExpression* expression = GetParameterExpression(mask, index)) {
        expression->SetText(text);
    }
}

String ALayerInfo::GetParameterExpressionText(int32_t mask, int32_t index)
{
    AExpression* expression = GetParameterExpression(mask, index);
    return expression != nullptr ? expression->GetText() : String();
}

AExpression* ALayerInfo::GetParameterExpressionByName(int32_t mask, const String& name)
{
    AParameterInfo* info = FindParameter(mask, name);
    return info != nullptr ? info->GetExpression() : nullptr;
}

AExpression* ALayerInfo::GetParameterExpression(int32_t mask, int32_t index)
{
    AParameterInfo* info = GetParameter(mask, index);
    return info != nullptr ? info->GetExpression() : nullptr;
}

void ALayerInfo::SetParameterKind(int32_t kind, int32_t index)
{
    if (index >= 0 && index < fParameters.Count()) {
        fParameters.At(index)->SetKind(kind);
    }
}

// Takes a raw slot. Outside the list the answer is 0, a kind that no mask matches.
int32_t ALayerInfo::GetParameterKind(int32_t index)
{
    return index >= 0 && index < fParameters.Count() ? fParameters.At(index)->GetKind() : 0;
}

// Places a Real parameter with the expression 0 right after the given raw slot.
void ALayerInfo::InsertParameter(int32_t kind, int32_t position, const String& name)
{
    AExpression* expression = A_NEW AExpression(fOwner);
    expression->SetText(String("0"));
    AParameterInfo* info = A_NEW AParameterInfo(expression);
    info->SetName(name);
    info->SetValueType(ARealType::Instance());
    info->SetKind(kind);
    const int32_t count = fParameters.Count();
    // With 3 parameters, position 0 gives slot 1, positions 2 and 9 both give 3, the end, and -1
    // gives 0. Anything lower is raised to 0 in the next statement.
    const int32_t at = count == 0 ? 0 : (position + 1 < count ? position + 1 : count);
    fParameters.InsertAt(info, at < 0 ? 0 : at);
}

void ALayerInfo::DeleteParameter(int32_t index)
{
    if (index < 0 || index >= fParameters.Count()) {
        return;
    }
    AParameterInfo* info = fParameters.RemoveAt(index);
    AExpression::AdvanceGeneration();
    GMemory::SetDeleteSite(__FILE__, __LINE__);
    // The expression goes before info, which is the way to reach it.
    delete info->GetExpression();
    GMemory::SetDeleteSite(__FILE__, __LINE__);
    delete info;
}

void ALayerInfo::DuplicateParameter(int32_t index)
{
    if (index < 0 || index >= fParameters.Count()) {
        return;
    }
    AParameterInfo* source = fParameters.At(index);
    AParameterInfo* copy = A_NEW AParameterInfo(*source);
    if (source->GetExpression() != nullptr) {
        // The copy needs an expression of its own: DeleteParameter deletes a parameter's
        // expression with it, so a shared one would be deleted twice.
        copy->SetExpression(A_NEW AExpression(*source->GetExpression()));
    }
    fParameters.InsertAt(copy, index);
}

// Moves among the matches only. If the mask matches slots 0, 3 and 5, moving index 2 up swaps
// slots 5 and 3 and leaves slot 4 alone. The range test has to come first, as GetParameterSlot
// answers a miss with 0 and the swap would then hit the first parameter.
void ALayerInfo::MoveParameterUp(int32_t mask, int32_t index)
{
    if (index > 0 && index < CountParameters(mask)) {
        fParameters.Swap(GetParameterSlot(mask, index), GetParameterSlot(mask, index - 1));
    }
}

void ALayerInfo::MoveParameterDown(int32_t mask, int32_t index)
{
    if (index >= 0 && index + 1 < CountParameters(mask)) {
        fParameters.Swap(GetParameterSlot(mask, index), GetParameterSlot(mask, index + 1));
    }
}

// Parameters without an expression keep the type they had; the others take on the type their
// expression reports.
void ALayerInfo::SetFunCxList(AFunCxList* list)
{
    for (int32_t i = 0; i < fParameters.Count(); ++i) {
        AParameterInfo* info = fParameters.At(i);
        if (AExpression* expression = info->GetExpression()) {
            info->SetValueType(expression->GetValueType());
            expression->SetFunCxList(list);
        }
    }
}

AParameterInfo* ALayerInfo::FindParameter(int32_t mask, const String& name)
{
    for (int32_t i = 0; i < fParameters.Count(); ++i) {
        AParameterInfo* info = fParameters.At(i);
        if (Matches(info, mask) && info->GetName() == name) {
            return info;
        }
    }
    return nullptr;
}

// Here n counts matches passed so far and grows only on a match. With matches in slots 1 and 3 and
// index 1, slot 1 is compared with n at 0 and passed over, then slot 3 meets n at 1 and is
// returned. A miss gives 0, which looks like a real slot, so callers check the range beforehand.
int32_t ALayerInfo::GetParameterSlot(int32_t mask, int32_t index)
{
    for (int32_t i = 0, n = 0; i < fParameters.Count(); ++i) {
        if (Matches(fParameters.At(i), mask) && n++ == index) {
            return i;
        }
    }
    return 0;
}

// Counts as GetParameterSlot does, but a miss or a negative index gives null, which the getters
// turn into an empty string or a null result.
AParameterInfo* ALayerInfo::GetParameter(int32_t mask, int32_t index)
{
    for (int32_t i = 0, n = 0; i < fParameters.Count(); ++i) {
        if (Matches(fParameters.At(i), mask) && n++ == index) {
            return fParameters.At(i);
        }
    }
    return nullptr;
}

// The kind must be equal here, not just share a bit, and n counts from 1. With kind 0x10 in slots
// 0 and 3, n = 2 gives slot 3, while n = 0 is never met and gives -1.
int32_t ALayerInfo::FindParameterOfKind(int32_t kind, int32_t n)
{
    for (int32_t i = 0, found = 0; i < fParameters.Count(); ++i) {
        if (fParameters.At(i)->GetKind() == kind && ++found == n) {
            return i;
        }
    }
    return -1;
}

ASearchRequest* ALayerInfo::GetSearchRequest()
{
    return fSearchRequest;
}

void ALayerInfo::SetSearchRequest(const ASearchRequest& request)
{
    if (fSearchRequest == nullptr) {
        fSearchRequest = A_NEW ASearchRequest(request);
    }
    *fSearchRequest = request;
}

String ALayerInfo::GetExportTemplate()
{
    return fExportTemplate;
}

void ALayerInfo::SetExportTemplate(const String& text)
{
    fExportTemplate = text;
}

// Upper and lower case count as the same, so Depth clashes with DEPTH. The raw slot index is left
// out so that a parameter does not clash with itself; -1 leaves none out.
bool ALayerInfo::IsParameterNameUsed(const String& name, int32_t index)
{
    const String upper = name.ToUpper();
    for (int32_t i = 0; i < fParameters.Count(); ++i) {
        if (i != index && fParameters.At(i)->GetName().ToUpper() == upper) {
            return true;
        }
    }
    return false;
}

int32_t ALayerInfo::SearchDomainOfKind(const String& kindName)
{
    if (kindName == "Grid") {
        return ASearchRequest::kBlocks;
    }
    if (kindName == "Information" || kindName == "Domain") {
        return ASearchRequest::kContours;
    }
    return ASearchRequest::kElements;
}

// Read takes the fields back in this order, so the two must change together. All fields are
// written, with no version test. The options are cut to 16 bits and come back unchanged only from
// -32768 to 32767.
void ALayerInfo::Write(AStreamBase& stream)
{
    stream.WriteString(fName);
    stream.WriteString(fUnits);
    stream.WriteString(fKindName);
    stream.WriteBool(fHoldsContours != 0);
    stream.WriteShort(int16_t(fOptions));
    stream.WriteBool(fShowUnits != 0);
    stream.WriteBool(fFirstFlag != 0);
    stream.WriteBool(fActive != 0);
    stream.WriteBool(fVisible != 0);
    stream.WriteBool(fLastFlag != 0);
    WriteObjectRef(stream, fOwner);
    WriteObjectRef(stream, fDomainLink);
    WriteObjectRef(stream, fContourLink);
    WriteObjectRecord(stream, fParameters);
    WriteObjectRef(stream, fSearchRequest);
    stream.WriteString(fExportTemplate);
}

void ALayerInfo::Read(AStreamBase& stream)
{
    const int16_t version = stream.GetVersionRecord().GetFormatVersion();
    stream.ReadString(fName);
    stream.ReadString(fUnits);
    stream.ReadString(fKindName);
    fHoldsContours = stream.ReadBool();
    // A version 12 file has a search request and an export template but no options. The value then
    // becomes 0 without touching the stream, since reading a short would shift each field after
    // it.
    fOptions = version >= kOptionsVersion ? stream.ReadShort() : 0;
    fShowUnits = stream.ReadBool();
    fFirstFlag = stream.ReadBool();
    fActive = stream.ReadBool();
    fVisible = stream.ReadBool();
    fLastFlag = stream.ReadBool();
    ReadObjectRef(stream, fOwner);
    ReadObjectRef(stream, fDomainLink);
    ReadObjectRef(stream, fContourLink);
    // The temporary is destroyed at the end of this statement, so the record is left before the
    // search request is read.
    InPlaceRecord(stream).Read(fParameters);
    ReadSearchRequest(stream);
    fExportTemplate = String();
    if (version >= kExportTemplateVersion) {
        stream.ReadString(fExportTemplate);
    }
}

// Must run after fKindName has been read, because the domain of a default request depends on it.
void ALayerInfo::ReadSearchRequest(AStreamBase& stream)
{
    GMemory::SetDeleteSite(__FILE__, __LINE__);
    delete fSearchRequest;
    // Cleared at once, so that neither an older file nor a failed read leaves a pointer to the
    // deleted request.
    fSearchRequest = nullptr;
    if (stream.GetVersionRecord().GetFormatVersion() >= kSearchRequestVersion) {
        ReadOwnedObjectRef(stream, fSearchRequest);
    }
    // Older files hold none, but every description owns one: the searches store theirs
    // back into it.
    if (fSearchRequest == nullptr) {
        fSearchRequest = A_NEW ASearchRequest;
        fSearchRequest->SetDomain(SearchDomainOfKind(fKindName));
    }
}
