/*
 * Holds the built-in export templates for meshes and grids as global strings. They are empty until
 * BuildDefaultExportTemplates copies the literals in, and empty again after
 * ReleaseDefaultExportTemplates, so they are to be read between the two calls. The mesh template
 * is split into a node part and an element part that form one template when joined in that order.
 */
#include "DefaultExportTemplates.h"

String MeshNodesTemplateText;
String MeshElementsTemplateText;
String GridTemplateText;

namespace {

// Opens the file but has no "End file", which the element part supplies. A semicolon follows each
// expression except the last on a line; the parameter loop brings its own in front, so a node
// without parameters gets no trailing one.
const char* const kMeshNodes = "File: $BaseName$\n"
                               "\tLine\n"
                               "\tExpr: NumElements(); [I8]\n"
                               "\tExpr: NumNodes(); [I8]\n"
                               "\tExpr: NumElemParameters(); [I8]\n"
                               "\tExpr: NumNodeParameters() [I8]\n"
                               "\tEnd line\n"
                               "\tLoop: Nodes\n"
                               "\tLine\n"
                               "\tExpr: \"N\";\n"
                               "\tExpr: NodeNumber(); [I8]\n"
                               "\tExpr: PositionX(); [F8.2]\n"
                               "\tExpr: PositionY() [F8.2]\n"
                               "\tLoop: Parameters\n"
                               "\tExpr: ;$Parameter$ [F8.2]\n"
                               "\tEnd loop\n"
                               "\tEnd line\n"
                               "\tEnd loop\n";

// Begins with a loop and no "File:" line, as it continues the node part. Node numbers are asked
// for by positions 1 to 3, so three are written for each element.
const char* const kMeshElements = "Loop: Elements\n"
                                  "\tLine\n"
                                  "\tExpr: \"E\";\n"
                                  "\tExpr: ElementNumber(); [I8]\n"
                                  "\tExpr: NthNodeNum(1); [I8]\n"
                                  "\tExpr: NthNodeNum(2); [I8]\n"
                                  "\tExpr: NthNodeNum(3) [I8]\n"
                                  "\tLoop: Parameters\n"
                                  "\tExpr: ;$Parameter$ [F8.2]\n"
                                  "\tEnd loop\n"
                                  "\tEnd line\n"
                                  "\tEnd loop\n"
                                  "\tEnd file\n"
                                  "\n";

// The third count is the block parameters plus one, which matches the matrices that follow:
// BlockIsActive first, then one for each parameter. With 4 parameters it writes 5.
const char* const kGrid = "File: $BaseName$\n"
                          "\tLine\n"
                          "\tExpr: NumRows(); [I8]\n"
                          "\tExpr: NumColumns(); [I8]\n"
                          "\tExpr: NumBlockParameters()+1 [I8]\n"
                          "\tEnd line\n"
                          "\tLoop: Rows\n"
                          "\tLine\n"
                          "\tExpr: NthRowPos($Row$) [F8.2]\n"
                          "\tEnd line\n"
                          "\tEnd loop\n"
                          "\tLoop: Columns\n"
                          "\tLine\n"
                          "\tExpr: NthColumnPos($Column$) [F8.2]\n"
                          "\tEnd line\n"
                          "\tEnd loop\n"
                          "\tMatrix: BlockIsActive() [I1]\n"
                          "\tLoop: Parameters\n"
                          "\tLine\n"
                          "\tEnd line\n"
                          "\tLine\n"
                          "\tExpr: \"$Parameter$\"\n"
                          "\tEnd line\n"
                          "\tMatrix: $Parameter$ [F8.2]\n"
                          "\tEnd loop\n"
                          "\tEnd file\n"
                          "\n";

} // namespace

// Calling it again simply restores the built-in texts.
void BuildDefaultExportTemplates()
{
    MeshNodesTemplateText = kMeshNodes;
    MeshElementsTemplateText = kMeshElements;
    GridTemplateText = kGrid;
}

// The strings remain valid objects, so a later build can fill them again.
void ReleaseDefaultExportTemplates()
{
    MeshNodesTemplateText = String();
    MeshElementsTemplateText = String();
    GridTemplateText = String();
}
