// Templates of varied shapes over a mesh with the mesh layer's own node and
// element functions: numbers scattered, values overridden on some nodes and
// one element, loops nested, If blocks, several layers, and wrap widths that
// fall inside and at the edges of the written pieces.
#include <gtest/gtest.h>

#include <string>

#include "ExportRunFixture.h"

namespace {

std::string InFile(const std::string& body)
{
    // Every case writes to the file that Output reads, and the next run replaces it.
    return "File: $BaseName$\n" + body + "End file\n\n";
}

// Trace for node 1: x is -617.062 and y 333.3334, so the row is 1 in 8 columns, then -617.062,
// 333.333 and -617.062 * 2 + 1 = -1233.124 in 12 columns each, with the delimiter before every
// value but the first. With a delimiter of one character that makes 8 + 3 * 13 = 47 characters
// before any wrapping.
const char kNodeRows[] = "Loop: Nodes\n"
                         "Line\n"
                         "Expr: NodeNumber() [I8]\n"
                         "Expr: ;PositionX() [F12.3]\n"
                         "Expr: ;PositionY() [F12.3]\n"
                         "Expr: ;PositionX() * 2 + 1 [F12.3]\n"
                         "End line\n"
                         "End loop\n";

} // namespace

// Adds a third layer to the base fixture's Blocks and Wells, and a Layers loop then visits Blocks,
// Wells and Field in that order. Its mesh has 12 nodes and 12 triangles whose positions, areas and
// corner numbers can be worked out from SetUp, so a change to a coordinate, a number or an
// override there changes the expected texts of many cases.
class ExportRunVaried : public ExportRun {
protected:
    void SetUp() override
    {
        // Runs first, because root and manager used below come from the base fixture.
        ExportRun::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this check the
        // setup would go on with root or manager perhaps missing.
        if (::testing::Test::HasFatalFailure())
            return;
        field = A_NEW AMeshLayer(nullptr, root, AScreenPoint{}, String("Mesh"), &manager);
        // $LAYER$ prints this name, not the "Mesh" given to the constructor.
        field->SetName(String("Field"));
        AGraphicMesh& drawn = field->GetMesh();
        // A 4 x 3 lattice, sheared, its numbers out of order and with gaps.
        constexpr int32_t kColumns = 4, kRows = 3;
        // The index is row * 4 + column. A Nodes loop writes the nodes by rising number, not in
        // this order, so the first line comes from index 4 with number 1 and the last from index 8
        // with number 1000.
        static const int32_t kNumbers[kColumns * kRows] = {17, 3, 250, 8, 1, 99, 42, 5, 1000, 7, 64, 2};
        // Keeps the nodes by their place in the lattice, so that the elements and overrides below
        // can find them by row and column; the block next to it only serves to hand them to the
        // mesh.
        AGraphicNode* lattice[kColumns * kRows];
        YBlock<AMeshNode*> nodes;
        for (int32_t row = 0; row < kRows; ++row)
            for (int32_t column = 0; column < kColumns; ++column) {
                const int32_t i = row * kColumns + column;
                // The digits are chosen where rounding shows. Index 0 has x = -617.0625, exactly
                // half way between two values of three decimals, and prints as -617.062; its y =
                // -0.0001 prints as -0.000 with the sign kept. The small terms in the other
                // direction are the shear, so x differs from row to row only in the fourth
                // decimal.
                lattice[i] = A_NEW AGraphicNode(
                    APoint(1234.5675 * column - 617.0625 + 0.0005 * row, -0.0125 * column + 333.3335 * row - 1e-4));
                lattice[i]->SetNumber(kNumbers[i]);
                nodes.InsertAt(lattice[i], -1);
            }
        drawn.AddNodes(nodes);
        // Stops one short of the last row and column, since each cell needs a neighbour in both
        // directions: 3 * 2 cells with two triangles each make 12 elements.
        for (int32_t row = 0; row + 1 < kRows; ++row)
            for (int32_t column = 0; column + 1 < kColumns; ++column) {
                AGraphicNode* a = lattice[row * kColumns + column];
                AGraphicNode* b = lattice[row * kColumns + column + 1];
                AGraphicNode* c = lattice[(row + 1) * kColumns + column];
                AGraphicNode* d = lattice[(row + 1) * kColumns + column + 1];
                // Both triangles of a cell start at a and share the diagonal from a to d, so
                // NthNodeNum(1) gives the same number twice: 17 for elements 1 and 2, then 3 for
                // elements 3 and 4. The cells are equal parallelograms, so each triangle has the
                // area 205761.353.
                drawn.AddElement(A_NEW AGraphicElement(a, b, d));
                drawn.AddElement(A_NEW AGraphicElement(a, d, c));
            }
        level = A_NEW AExpression(field);
        // Depends on both position and number, so a wrong current node shows at once: node 1 gives
        // 333.3334 / 3 + 1 = 112.1111.
        level->SetText(String("PositionY() / 3 + NodeNumber()"));
        // 64 is the node bit 0x40, so Level appears in a Parameters loop inside a Nodes loop.
        // Share, under 32 or the element bit 0x20, does not.
        field->AddParameter(64, String("Level"), String("m"), ARealType::Instance(), level);
        AExpression* share = A_NEW AExpression(field);
        // Prints as 2.0576e+02 under E12.4 for each element but the overridden one.
        share->SetText(String("ElementArea() / 1000"));
        field->AddParameter(32, String("Share"), String(""), ARealType::Instance(), share);
        root->InheritFromParent();
        // The key and its type are added once per parameter, before the values stored under it.
        drawn.NodeValues().AddKey(AOverrideValues::KeyOf(level), ARealType::Instance());
        // Index 5 is node 99. Its -12.5 stands in for the computed 210.107 in expressions and
        // conditions too: Level * 2 - PositionX() gives -25 - 617.506 = -642.506, and Level > 100
        // is false, so the If case writes only "east 99" for it.
        drawn.NodeValues().SetNodeValue(AOverrideValues::KeyOf(level), lattice[5], GeneralValue(-12.5));
        // Index 10 is node 64. Its 3333333.33 fills F10.2 to the last column, so no blank is left
        // in front.
        drawn.NodeValues().SetNodeValue(AOverrideValues::KeyOf(level), lattice[10], GeneralValue(1e7 / 3));
        drawn.ElementValues().AddKey(AOverrideValues::KeyOf(share), ARealType::Instance());
        // The index counts from 0, so 3 is the element numbered 4, whose Share prints as
        // 6.2500e-02.
        drawn.ElementValues().SetElementValue(AOverrideValues::KeyOf(share), drawn.GraphicElementAt(3),
                                              GeneralValue(0.0625));
    }

    // The layer that each case exports; the base fixture's grid is reached only through a Layers
    // loop.
    AMeshLayer* field = nullptr;
    AExpression* level = nullptr;
};

// Nested loops are independent walks: Nodes inside Elements visits the nodes of the whole mesh,
// not the corners of the current element, so each element lists 1, 2, 3, 5 and 7 once the numbers
// are limited to those below 8. A node function in an Elements loop, or an element function in a
// Nodes loop, does not end the run but gives $NaN padded to the width.
TEST_F(ExportRunVaried, TemplatesWriteTheBytesOfTheirItemsInOrder)
{
    struct Case {
        const char* name;
        // Text behind the closing bracket is dropped with the bracket: the semicolon after [F10.2]
        // writes no delimiter, so Level 112.11 and node number 1 run together as 112.111, and the
        // bar after [F-12.2] is not printed. A negative width fills up with blanks on the right.
        std::string body;
        // May be longer than one character: ", " adds two columns per semicolon, which shifts
        // where the breaks fall.
        std::string delimiter;
        // Breaks go by character count, even inside a number. At 20 with ", " node 1 takes 8 + 2 +
        // 10 characters, which splits -617.062 into -617.0 and 62; the next line is full after 2 +
        // 2 + 12 + 2 + 2. At 9 the eight columns of the number and the delimiter fill the line
        // exactly, and the break follows at once. At 1 each character, blanks included, gets its
        // own line.
        int32_t wrap;
        // Widths are minimums: -617.1 overruns F3.1 and prints whole, and F300.2 pads to 300
        // columns, which is why those rows are split over several literals. Multiplying by 1e300
        // twice overflows to inf with the sign of x. A tiny negative value keeps its sign as
        // -0.000 under F9.3, while I0 turns -0.0126 into a plain 0.
        std::string expected;
    } cases[] = {
        {"numbers, positions and a function of them", kNodeRows, " ", 999,
         "       1     -617.062      333.333    -1233.124\r\n"
         "       2     3086.641      666.629     6174.282\r\n"
         "       3      617.505       -0.013     1236.010\r\n"
         "       5     3086.641      333.296     6174.281\r\n"
         "       7      617.506      666.654     1236.012\r\n"
         "       8     3086.640       -0.038     6174.280\r\n"
         "      17     -617.062       -0.000    -1233.125\r\n"
         "      42     1852.073      333.308     3705.146\r\n"
         "      64     1852.074      666.642     3705.147\r\n"
         "      99      617.506      333.321     1236.011\r\n"
         "     250     1852.073       -0.025     3705.145\r\n"
         "    1000     -617.062      666.667    -1233.123\r\n"},
        {"the same broken at 20 columns", kNodeRows, ", ", 20,
         "       1,     -617.0\r\n"
         "62,      333.333,   \r\n"
         " -1233.124\r\n"
         "       2,     3086.6\r\n"
         "41,      666.629,   \r\n"
         "  6174.282\r\n"
         "       3,      617.5\r\n"
         "05,       -0.013,   \r\n"
         "  1236.010\r\n"
         "       5,     3086.6\r\n"
         "41,      333.296,   \r\n"
         "  6174.281\r\n"
         "       7,      617.5\r\n"
         "06,      666.654,   \r\n"
         "  1236.012\r\n"
         "       8,     3086.6\r\n"
         "40,       -0.038,   \r\n"
         "  6174.280\r\n"
         "      17,     -617.0\r\n"
         "62,       -0.000,   \r\n"
         " -1233.125\r\n"
         "      42,     1852.0\r\n"
         "73,      333.308,   \r\n"
         "  3705.146\r\n"
         "      64,     1852.0\r\n"
         "74,      666.642,   \r\n"
         "  3705.147\r\n"
         "      99,      617.5\r\n"
         "06,      333.321,   \r\n"
         "  1236.011\r\n"
         "     250,     1852.0\r\n"
         "73,       -0.025,   \r\n"
         "  3705.145\r\n"
         "    1000,     -617.0\r\n"
         "62,      666.667,   \r\n"
         " -1233.123\r\n"},
        {"pieces ending on the wrap width", kNodeRows, " ", 9,
         "       1 \r\n"
         "    -617.\r\n"
         "062      \r\n"
         "333.333  \r\n"
         "  -1233.1\r\n"
         "24\r\n"
         "       2 \r\n"
         "    3086.\r\n"
         "641      \r\n"
         "666.629  \r\n"
         "   6174.2\r\n"
         "82\r\n"
         "       3 \r\n"
         "     617.\r\n"
         "505      \r\n"
         " -0.013  \r\n"
         "   1236.0\r\n"
         "10\r\n"
         "       5 \r\n"
         "    3086.\r\n"
         "641      \r\n"
         "333.296  \r\n"
         "   6174.2\r\n"
         "81\r\n"
         "       7 \r\n"
         "     617.\r\n"
         "506      \r\n"
         "666.654  \r\n"
         "   1236.0\r\n"
         "12\r\n"
         "       8 \r\n"
         "    3086.\r\n"
         "640      \r\n"
         " -0.038  \r\n"
         "   6174.2\r\n"
         "80\r\n"
         "      17 \r\n"
         "    -617.\r\n"
         "062      \r\n"
         " -0.000  \r\n"
         "  -1233.1\r\n"
         "25\r\n"
         "      42 \r\n"
         "    1852.\r\n"
         "073      \r\n"
         "333.308  \r\n"
         "   3705.1\r\n"
         "46\r\n"
         "      64 \r\n"
         "    1852.\r\n"
         "074      \r\n"
         "666.642  \r\n"
         "   3705.1\r\n"
         "47\r\n"
         "      99 \r\n"
         "     617.\r\n"
         "506      \r\n"
         "333.321  \r\n"
         "   1236.0\r\n"
         "11\r\n"
         "     250 \r\n"
         "    1852.\r\n"
         "073      \r\n"
         " -0.025  \r\n"
         "   3705.1\r\n"
         "45\r\n"
         "    1000 \r\n"
         "    -617.\r\n"
         "062      \r\n"
         "666.667  \r\n"
         "  -1233.1\r\n"
         "23\r\n"},
        {"every character on its own line", "Loop: Nodes\nExpr: NodeNumber() [I3]\nEnd loop\n", " ", 1,
         " \r\n"
         " \r\n"
         "1\r\n"
         " \r\n"
         " \r\n"
         "2\r\n"
         " \r\n"
         " \r\n"
         "3\r\n"
         " \r\n"
         " \r\n"
         "5\r\n"
         " \r\n"
         " \r\n"
         "7\r\n"
         " \r\n"
         " \r\n"
         "8\r\n"
         " \r\n"
         "1\r\n"
         "7\r\n"
         " \r\n"
         "4\r\n"
         "2\r\n"
         " \r\n"
         "6\r\n"
         "4\r\n"
         " \r\n"
         "9\r\n"
         "9\r\n"
         "2\r\n"
         "5\r\n"
         "0\r\n"
         "1\r\n"
         "0\r\n"
         "0\r\n"
         "0\r\n"},
        {"no wrapping", kNodeRows, "\t", 0,
         "       1\t    -617.062\t     333.333\t   -1233.124\r\n"
         "       2\t    3086.641\t     666.629\t    6174.282\r\n"
         "       3\t     617.505\t      -0.013\t    1236.010\r\n"
         "       5\t    3086.641\t     333.296\t    6174.281\r\n"
         "       7\t     617.506\t     666.654\t    1236.012\r\n"
         "       8\t    3086.640\t      -0.038\t    6174.280\r\n"
         "      17\t    -617.062\t      -0.000\t   -1233.125\r\n"
         "      42\t    1852.073\t     333.308\t    3705.146\r\n"
         "      64\t    1852.074\t     666.642\t    3705.147\r\n"
         "      99\t     617.506\t     333.321\t    1236.011\r\n"
         "     250\t    1852.073\t      -0.025\t    3705.145\r\n"
         "    1000\t    -617.062\t     666.667\t   -1233.123\r\n"},
        {"the loop's number in an expression and a literal",
         "Loop: Nodes\nExpr: $NODE$ * 10 [I6]\nExpr: ;\"n$NODE$\";\nExpr: \"$node$$CR$\"\nEnd loop\n", ",", 999,
         "    10,n1,1\r\n"
         "    20,n2,2\r\n"
         "    30,n3,3\r\n"
         "    50,n5,5\r\n"
         "    70,n7,7\r\n"
         "    80,n8,8\r\n"
         "   170,n17,17\r\n"
         "   420,n42,42\r\n"
         "   640,n64,64\r\n"
         "   990,n99,99\r\n"
         "  2500,n250,250\r\n"
         " 10000,n1000,1000\r\n"},
        {"an overridden node parameter and a function of it",
         "Loop: Nodes\nLine\nExpr: Level [F14.4]\nExpr: ;Level * 2 - PositionX() [E13.5]\nEnd line\nEnd loop\n", " ",
         999,
         "      112.1111   8.41284e+02\r\n"
         "      224.2098  -2.63822e+03\r\n"
         "        2.9958  -6.11513e+02\r\n"
         "      116.0986  -2.85444e+03\r\n"
         "      229.2181  -1.59070e+02\r\n"
         "        7.9875  -3.07067e+03\r\n"
         "       17.0000   6.51062e+02\r\n"
         "      153.1028  -1.54587e+03\r\n"
         "  3333333.3333   6.66481e+06\r\n"
         "      -12.5000  -6.42506e+02\r\n"
         "      249.9916  -1.35209e+03\r\n"
         "     1222.2223   3.06151e+03\r\n"},
        {"If blocks on node values",
         "Loop: Nodes\nIf: PositionX() > 500\nExpr: \"east\";\nEnd if\nIf: Level > 100\nExpr: Level [F10.2];\n"
         "End if\nLine\nExpr: \"$NODE$\"\nEnd line\nEnd loop\n",
         " ", 999,
         "    112.111\r\n"
         "east     224.212\r\n"
         "east 3\r\n"
         "east     116.105\r\n"
         "east     229.227\r\n"
         "east 8\r\n"
         "17\r\n"
         "east     153.1042\r\n"
         "east 3333333.3364\r\n"
         "east 99\r\n"
         "east     249.99250\r\n"
         "   1222.221000\r\n"},
        {"elements with their functions and an overridden parameter",
         "Loop: Elements\nLine\nExpr: \"$ELEMENT$:\"\nExpr: ElementNumber() [I4]\nExpr: ;ElementArea() [F14.3]\n"
         "Expr: ;Share [E12.4]\nExpr: ;NthNodeNum(1) [I5]\nExpr: ;GCenterX() [F-12.2]|\nEnd line\nEnd loop\n",
         " ", 999,
         "1:   1     205761.353   2.0576e+02    17 205.98      \r\n"
         "2:   2     205761.353   2.0576e+02    17 -205.54     \r\n"
         "3:   3     205761.353   2.0576e+02     3 1440.55     \r\n"
         "4:   4     205761.353   6.2500e-02     3 1029.03     \r\n"
         "5:   5     205761.353   2.0576e+02   250 2675.12     \r\n"
         "6:   6     205761.353   2.0576e+02   250 2263.60     \r\n"
         "7:   7     205761.353   2.0576e+02     1 205.98      \r\n"
         "8:   8     205761.353   2.0576e+02     1 -205.54     \r\n"
         "9:   9     205761.353   2.0576e+02    99 1440.55     \r\n"
         "10:  10     205761.353   2.0576e+02    99 1029.03     \r\n"
         "11:  11     205761.353   2.0576e+02    42 2675.12     \r\n"
         "12:  12     205761.353   2.0576e+02    42 2263.60     \r\n"},
        {"a node function in an Elements loop and an element one in a Nodes loop",
         "Loop: Elements\nExpr: PositionX() [F8.1]\nEnd loop\nLoop: Nodes\nExpr: ElementArea() [F8.1]\nEnd loop\n", ";",
         999,
         "$NaN    $NaN    $NaN    $NaN    $NaN    $NaN    $NaN    $NaN    $NaN    $NaN    $NaN    $NaN    "
         "$NaN    $NaN    $NaN    $NaN    $NaN    $NaN    $NaN    $NaN    $NaN    $NaN    $NaN    $NaN    "},
        {"nested loops: nodes inside elements",
         "Loop: Elements\nLine\nExpr: ElementNumber() [I2]\nLoop: Nodes\nIf: NodeNumber() < 8\nExpr: "
         ";\"$ELEMENT$.$NODE$\"\n"
         "End if\nEnd loop\nEnd line\nEnd loop\n",
         " ", 40,
         " 1 1.1 1.2 1.3 1.5 1.7\r\n"
         " 2 2.1 2.2 2.3 2.5 2.7\r\n"
         " 3 3.1 3.2 3.3 3.5 3.7\r\n"
         " 4 4.1 4.2 4.3 4.5 4.7\r\n"
         " 5 5.1 5.2 5.3 5.5 5.7\r\n"
         " 6 6.1 6.2 6.3 6.5 6.7\r\n"
         " 7 7.1 7.2 7.3 7.5 7.7\r\n"
         " 8 8.1 8.2 8.3 8.5 8.7\r\n"
         " 9 9.1 9.2 9.3 9.5 9.7\r\n"
         "10 10.1 10.2 10.3 10.5 10.7\r\n"
         "11 11.1 11.2 11.3 11.5 11.7\r\n"
         "12 12.1 12.2 12.3 12.5 12.7\r\n"},
        {"parameters inside nodes",
         "Loop: Nodes\nLine\nExpr: \"$NODE$\"\nLoop: Parameters\nExpr: ;\"$PARAMETER$=\"\nExpr: $PARAMETER$ [F12.3]\n"
         "End loop\nEnd line\nEnd loop\n",
         ",", 999,
         "1,Level=     112.111\r\n"
         "2,Level=     224.210\r\n"
         "3,Level=       2.996\r\n"
         "5,Level=     116.099\r\n"
         "7,Level=     229.218\r\n"
         "8,Level=       7.987\r\n"
         "17,Level=      17.000\r\n"
         "42,Level=     153.103\r\n"
         "64,Level= 3333333.333\r\n"
         "99,Level=     -12.500\r\n"
         "250,Level=     249.992\r\n"
         "1000,Level=    1222.222\r\n"},
        {"formats at their edges",
         "Loop: Nodes\nLine\nExpr: PositionX() [F3.1]\nExpr: ;PositionY() [I0]\nExpr: ;PositionX() / 3 [E-14.6]\n"
         "Expr: ;-PositionY() * 1e-9 [F9.3]\nExpr: ;PositionX() [F300.2]\nExpr: ;PositionX() * 1e300 * 1e300 [F9.2]\n"
         "Expr: ;$N/A [F5.1]\nEnd line\nEnd loop\n",
         "|", 999,
         "-617.1|333|-2.056873e+02 |   -0.000|                                                            "
         "                                                                                                "
         "                                                                                                "
         "                                         -617.06|     -inf|$N/A \r\n"
         "3086.6|666|1.028880e+03  |   -0.000|                                                            "
         "                                                                                                "
         "                                                                                                "
         "                                         3086.64|      inf|$N/A \r\n"
         "617.5|0|2.058350e+02  |    0.000|                                                               "
         "                                                                                                "
         "                                                                                                "
         "                                       617.51|      inf|$N/A \r\n"
         "3086.6|333|1.028880e+03  |   -0.000|                                                            "
         "                                                                                                "
         "                                                                                                "
         "                                         3086.64|      inf|$N/A \r\n"
         "617.5|666|2.058353e+02  |   -0.000|                                                             "
         "                                                                                                "
         "                                                                                                "
         "                                         617.51|      inf|$N/A \r\n"
         "3086.6|0|1.028880e+03  |    0.000|                                                              "
         "                                                                                                "
         "                                                                                                "
         "                                       3086.64|      inf|$N/A \r\n"
         "-617.1|0|-2.056875e+02 |    0.000|                                                              "
         "                                                                                                "
         "                                                                                                "
         "                                       -617.06|     -inf|$N/A \r\n"
         "1852.1|333|6.173577e+02  |   -0.000|                                                            "
         "                                                                                                "
         "                                                                                                "
         "                                         1852.07|      inf|$N/A \r\n"
         "1852.1|666|6.173578e+02  |   -0.000|                                                            "
         "                                                                                                "
         "                                                                                                "
         "                                         1852.07|      inf|$N/A \r\n"
         "617.5|333|2.058352e+02  |   -0.000|                                                             "
         "                                                                                                "
         "                                                                                                "
         "                                         617.51|      inf|$N/A \r\n"
         "1852.1|0|6.173575e+02  |    0.000|                                                              "
         "                                                                                                "
         "                                                                                                "
         "                                       1852.07|      inf|$N/A \r\n"
         "-617.1|666|-2.056872e+02 |   -0.000|                                                            "
         "                                                                                                "
         "                                                                                                "
         "                                         -617.06|     -inf|$N/A \r\n"},
        {"layers, and the nodes of each mesh among them",
         "Loop: Layers\nLine\nExpr: \"$LAYER$\"\nLoop: Nodes\nExpr: ;NodeNumber() [I4]\nExpr: PositionY() [F9.4]\n"
         "End loop\nEnd line\nEnd loop\n",
         " ", 60,
         "Blocks\r\n"
         "Wells    1   0.0000    2   0.0000    3   5.0000\r\n"
         "Field    1 333.3334    2 666.6294    3  -0.0126    5 333.295\r\n"
         "9    7 666.6544    8  -0.0376   17  -0.0001   42 333.3084   \r\n"
         "64 666.6419   99 333.3209  250  -0.0251 1000 666.6669\r\n"},
        {"rows and columns of a grid beside the mesh",
         "Loop: Layers\nLoop: Rows\nExpr: $ROW$ * 2 [I3]\nEnd loop\nLoop: Columns\nExpr: ;\"c$COLUMN$\"\nEnd loop\n"
         "Loop: Blocks\nExpr: ;\"$CELL$\"\nEnd loop\nEnd loop\n",
         " ", 999, "  0  2  4  6 c0 c1 c2 1,1 2,1 1,2 2,2 1,3 2,3"},
    };
    // In the case that lists each mesh's nodes, one node takes 1 + 4 + 9 = 14 characters. Behind
    // "Field" three nodes reach 47, so the fourth is broken after 13 of its characters at width
    // 60, and the last digit of 333.2959 opens the next line. End line starts the count anew for
    // the next layer.
    for (const Case& c : cases) {
        // Names the case in a failure message, since the cases share the same assertion lines.
        SCOPED_TRACE(c.name);
        // A failed run ends the whole test, while a mismatch below still lets the remaining cases
        // go on.
        ASSERT_TRUE(RunTemplate(InFile(c.body), field, c.delimiter, c.wrap));
        // In the last case the grid of 2 columns and 3 rows has 4 row lines and 3 column lines,
        // counted from 0, hence 0 2 4 6 and c0 c1 c2 before its six cells; the two meshes add
        // nothing.
        EXPECT_EQ(Output(), c.expected);
    }
}
