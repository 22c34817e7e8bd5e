#include "AContourLayer.h"

#include "AGraphicContour.h"
#include "AGraphicContourFamily.h"

AContourLayer::AContourLayer(ACommandHandler* owner, AInterfaceObject* parent, const AScreenPoint& origin,
                             const String& kindName, ALayerManager* manager)
    : ALayer(owner, parent, origin, kindName, manager)
{}

AContourLayer::AContourLayer() = default;

AContourLayer::~AContourLayer()
{
    if (family_ != nullptr)
        A_DELETE(family_);
}

AGraphicContour* AContourLayer::CreateContour(const APointList& points)
{
    return GetFamily()->CreateContour(this, points);
}

void AContourLayer::AddContour(AGraphicContour* contour)
{
    GetFamily()->AddContour(contour);
}

void AContourLayer::RemoveContour(AGraphicContour* contour)
{
    contour->Invalidate(this);
    GetFamily()->RemoveContour(contour);
}

int32_t AContourLayer::CanAddPolygon(const APointList& points, bool closed, bool onePoint)
{
    if (family_ == nullptr)
        return 1;
    return family_->NoContourCrossesPolygon(points, closed, onePoint) ? 1 : 0;
}

AGraphicContourFamily* AContourLayer::GetFamily()
{
    EnsureFamily();
    return family_;
}

AGraphicContourFamily* AContourLayer::NewFamily()
{
    return A_NEW AGraphicContourFamily(this);
}

void AContourLayer::CreateFamily()
{
    if (family_ == nullptr)
        family_ = NewFamily();
}

void AContourLayer::EnsureFamily()
{
    if (family_ != nullptr)
        return;
    CreateFamily();
    SyncFamilyKeys(nullptr);
}

void AContourLayer::SyncFamilyKeys(const YBlock<AExpression*>* removedKeys)
{
    if (family_ != nullptr)
        family_->SyncOverrideKeys(*this, GetInfo()->GetParameters(), removedKeys);
}

RES_Obj AContourLayer::GetIcon(int32_t)
{
    return nullptr;
}

void AContourLayer::DrawContents(const AScreenRect&)
{
    if (family_ != nullptr)
        family_->DrawFamily(this, IsActive() == 0);
}

int32_t AContourLayer::FindPart(ALayerView* view, const AScreenPoint& point, int32_t mode,
                                AInteractionHandler** handler, AGraphicItem** part, int32_t* kind)
{
    return GetFamily()->FindPart(view, point, mode, handler, part, kind);
}

AInteractionHandler* AContourLayer::GetTopOwner()
{
    return GetFamily();
}
