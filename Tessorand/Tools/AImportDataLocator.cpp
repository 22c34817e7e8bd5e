/*
 * Turns one or two numbers into a position: that of a node, an element's centroid or a grid
 * block's center. Make picks the mesh or grid that the kind needs and returns null for a layer of
 * another type; Locate leaves the point untouched when it finds nothing.
 */
#include "AImportDataLocator.h"

#include "AElement.h"
#include "AGraphicGrid.h"
#include "AGridLayer.h"
#include "AMesh.h"
#include "AMeshLayer.h"
#include "AMeshNode.h"

AImportDataLocator::AImportDataLocator(Kind kind, const AMesh* mesh, const AGraphicGrid* grid)
    : kind_(kind), mesh_(mesh), grid_(grid)
{}

AImportDataTarget* AImportDataLocator::Make(ALayer* layer, Kind kind)
{
    if (kind == kBlocks) {
        auto* grid = dynamic_cast<AGridLayer*>(layer);
        return grid != nullptr ? new AImportDataLocator(kind, nullptr, grid->GetGrid()) : nullptr;
    }
    auto* mesh = dynamic_cast<AMeshLayer*>(layer);
    return mesh != nullptr ? new AImportDataLocator(kind, &mesh->GetMesh(), nullptr) : nullptr;
}

bool AImportDataLocator::Locate(int32_t first, int32_t second, APoint* at) const
{
    // Make gives the node and element kinds a mesh, so mesh_ is used here without a null test.
    switch (kind_) {
    case kNodes:
        if (const AMeshNode* node = mesh_->FindNodeByNumber(first)) {
            *at = node->GetPosition();
            return true;
        }
        return false;
    case kElements:
        if (const AElement* element = mesh_->FindElementByNumber(first)) {
            *at = element->Centroid();
            return true;
        }
        return false;
    case kBlocks:
        // Block numbers start at 1: with 3 rows, 1 to 3 pass while 0 and 4 fail.
        if (grid_ == nullptr || first < 1 || second < 1 || first > grid_->GetRowCount() ||
            second > grid_->GetColumnCount())
            return false;
        *at = grid_->GetBlockCenter(ABlockId(first, second));
        return true;
    }
    return false;
}
