/*
 * Carries the settings of one search between the dialog that edits them, the command that runs on
 * a copy and the scans that read them. Each fixed criterion is a group of plain fields: an on
 * flag, an is-or-not flag and the values to test against. The setters store what they are given
 * without a check; a request is judged as a whole by ASearchCommand::CheckRequest before the scan.
 * The parameter criteria are separate objects owned through pointers, so copying, assigning and
 * reading treat them apart from the plain fields.
 */
#pragma once

#include <cstdint>

#include "AObject.h"
#include "AStreamable.h"
#include "String.h"
#include "YBlock.h"

class AParamRequest;

// The criteria of one search on a layer: what is searched, which criteria are on and
// their values, the parameter criteria and what happens to the selection. Every layer
// description owns one, its last search. Stored under "sRqs".
class ASearchRequest : public AObject, public AStreamable {
public:
    // Not the numbering of ASearchCommand::SearchKind: 1 means nodes here but a mesh search there,
    // and a mesh search uses domain 0 or 1.
    enum Domain : int32_t { kElements = 0, kNodes = 1, kBlocks = 2, kContours = 3 };
    enum SelectionMode : int32_t { kReplace = 0, kAdd = 1, kRemove = 2 };
    // The searches and the dialog use this many parameter criteria.
    static constexpr int32_t kParamCriteria = 3;

    // Domain 0 until the owner sets it, and three default parameter criteria.
    ASearchRequest();
    // Copies the first three parameter criteria; assignment copies all of them.
    ASearchRequest(const ASearchRequest& other);
    // Needed because the criteria are owned pointers: a memberwise copy would leave two requests
    // deleting the same objects.
    ASearchRequest& operator=(const ASearchRequest& other);
    ~ASearchRequest() override;

    int32_t GetDomain() const { return fDomain; }
    // Leaves the kind mask as it is; a caller that changes the domain must set the matching mask
    // too, see ASearchDialog::KindMaskOf.
    void SetDomain(int32_t domain) { fDomain = domain; }
    int32_t GetKindMask() const { return fKindMask; }
    void SetKindMask(int32_t mask) { fKindMask = mask; }

    int32_t GetBoundaryOn() const { return fBoundaryOn; }
    void SetBoundaryOn(int32_t on) { fBoundaryOn = on; }
    int32_t GetBoundaryIs() const { return fBoundaryIs; }
    void SetBoundaryIs(int32_t is) { fBoundaryIs = is; }

    int32_t GetNameOn() const { return fNameOn; }
    void SetNameOn(int32_t on) { fNameOn = on; }
    int32_t GetNameDoes() const { return fNameDoes; }
    void SetNameDoes(int32_t does) { fNameDoes = does; }
    int32_t GetNameMatch() const { return fNameMatch; }
    void SetNameMatch(int32_t match) { fNameMatch = match; }
    const String& GetNameText() const { return fNameText; }
    // Stored as given, but ASearchMatcher::NameMatches upper-cases only the object's name, so the
    // caller must pass upper-case text.
    void SetNameText(const String& text) { fNameText = text; }

    int32_t GetNumberOn() const { return fNumberOn; }
    void SetNumberOn(int32_t on) { fNumberOn = on; }
    int32_t GetNumberIs() const { return fNumberIs; }
    // At 0 the range test must fail: with range type 0 from 5 to 10, the value 7 is rejected and
    // 12 passes.
    void SetNumberIs(int32_t is) { fNumberIs = is; }
    int32_t GetNumberRangeType() const { return fNumberRangeType; }
    // Numbered as ASearchMatcher::RangeType. An unknown type is never met, so with the is flag at
    // 0 every number would pass.
    void SetNumberRangeType(int32_t type) { fNumberRangeType = type; }
    int32_t GetNumberFrom() const { return fNumberFrom; }
    void SetNumberFrom(int32_t from) { fNumberFrom = from; }
    int32_t GetNumberTo() const { return fNumberTo; }
    void SetNumberTo(int32_t to) { fNumberTo = to; }

    int32_t GetSecondNumberOn() const { return fSecondNumberOn; }
    void SetSecondNumberOn(int32_t on) { fSecondNumberOn = on; }
    int32_t GetSecondNumberIs() const { return fSecondNumberIs; }
    void SetSecondNumberIs(int32_t is) { fSecondNumberIs = is; }
    int32_t GetSecondNumberRangeType() const { return fSecondNumberRangeType; }
    void SetSecondNumberRangeType(int32_t type) { fSecondNumberRangeType = type; }
    int32_t GetSecondNumberFrom() const { return fSecondNumberFrom; }
    void SetSecondNumberFrom(int32_t from) { fSecondNumberFrom = from; }
    int32_t GetSecondNumberTo() const { return fSecondNumberTo; }
    void SetSecondNumberTo(int32_t to) { fSecondNumberTo = to; }

    int32_t GetContourOn() const { return fContourOn; }
    void SetContourOn(int32_t on) { fContourOn = on; }
    int32_t GetContourIs() const { return fContourIs; }
    void SetContourIs(int32_t is) { fContourIs = is; }
    int32_t GetContourKind() const { return fContourKind; }
    void SetContourKind(int32_t kind) { fContourKind = kind; }

    int32_t GetIconOn() const { return fIconOn; }
    void SetIconOn(int32_t on) { fIconOn = on; }
    int32_t GetIconIs() const { return fIconIs; }
    void SetIconIs(int32_t is) { fIconIs = is; }
    int16_t GetIcon() const { return fIcon; }
    void SetIcon(int16_t icon) { fIcon = icon; }

    int32_t CountParamRequests() const { return fParamRequests.Count(); }
    // The request keeps ownership. Fetch the pointer again after Read, which replaces the
    // criteria.
    AParamRequest* GetParamRequest(int32_t index) const { return fParamRequests.Item(index); }

    int32_t GetSelectionMode() const { return fSelectionMode; }
    void SetSelectionMode(int32_t mode) { fSelectionMode = mode; }

    // Every field and every parameter criterion, in order.
    bool operator==(const ASearchRequest& other) const;

    void Write(AStreamBase& stream) override;
    // Replaces the parameter criteria by those read, completed with defaults up to three.
    void Read(AStreamBase& stream) override;
    AClassTag GetTag() const override;
    static AStreamable* CreateForStream();

private:
    void CopyFields(const ASearchRequest& other);
    // The limit separates the two ways of copying: from a request with five criteria the
    // constructor takes three, assignment all five.
    void CopyParamRequests(const ASearchRequest& other, int32_t limit);
    void DeleteParamRequests();
    // After a record with one criterion this adds two defaults, so indexes 0 to 2 can be used.
    void CompleteParamRequests();
    void ReadParamRequests(AStreamBase& stream);

    // A field added here also belongs in CopyFields, the comparison, Write and Read, the last two
    // in the same order.
    int32_t fDomain = kElements;
    int32_t fKindMask = 16;
    int32_t fBoundaryOn = 0;
    int32_t fBoundaryIs = 1;
    int32_t fNameOn = 0;
    int32_t fNameDoes = 1;
    int32_t fNameMatch = 0;
    String fNameText;
    int32_t fNumberOn = 0;
    int32_t fNumberIs = 1;
    int32_t fNumberRangeType = 0;
    int32_t fNumberFrom = 0;
    int32_t fNumberTo = 0;
    int32_t fSecondNumberOn = 0;
    int32_t fSecondNumberIs = 1;
    int32_t fSecondNumberRangeType = 0;
    int32_t fSecondNumberFrom = 0;
    int32_t fSecondNumberTo = 0;
    int32_t fContourOn = 0;
    int32_t fContourIs = 1;
    int32_t fContourKind = 0;
    int32_t fIconOn = 0;
    int32_t fIconIs = 1;
    int16_t fIcon = 0;
    YBlock<AParamRequest*> fParamRequests; // owned
    int32_t fSelectionMode = kReplace;
};
