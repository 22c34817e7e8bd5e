#pragma once

#include "String.h"

// The built-in export templates that new mesh and grid layers take as their default:
// a mesh layer the nodes text followed by the elements text, a grid layer the grid
// text. Built by BuildDefaultExportTemplates at start-up, released by
// ReleaseDefaultExportTemplates at exit.
extern String MeshNodesTemplateText;
extern String MeshElementsTemplateText;
extern String GridTemplateText;

void BuildDefaultExportTemplates();
void ReleaseDefaultExportTemplates();
