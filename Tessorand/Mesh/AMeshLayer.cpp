#include "AMeshLayer.h"

#include "AIconHandle.h"
#include "ALayerDocument.h"

AMeshLayer::AMeshLayer(ACommandHandler* owner, AInterfaceObject* parent, const AScreenPoint& origin,
                       const String& kindName, ALayerManager* manager)
    : ALayer(owner, parent, origin, kindName, manager), mesh_(this)
{}

AMeshLayer::AMeshLayer() = default;

bool AMeshLayer::AnyNodeFlagSet() const
{
    return NodeMarkersShown() || NodeNumbersShown() || NodeNamesShown() || NodeIconsShown();
}

RES_Obj AMeshLayer::GetIcon(int32_t number)
{
    ALayerDocument* document = GetLayerDocument();
    AIconHandle* icon = document != nullptr ? document->GetIcon(number) : nullptr;
    return icon != nullptr ? icon->GetIcon() : nullptr;
}

void AMeshLayer::SetDrawingComplete(bool complete)
{
    if (ALayerDocument* document = GetLayerDocument())
        document->SetDrawingComplete(complete ? 1 : 0);
}

void AMeshLayer::SetEvalContext(AEvalContext* context)
{
    ALayer::SetEvalContext(context);
    mesh_.UseElementOverrides(context != nullptr ? *context : *GetEvalContext());
}
