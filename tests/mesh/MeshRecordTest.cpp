/*
 * Checks mesh records byte by byte, with small field writers that build the expected text. Nodes
 * are written into elements and elements into TwoTrianglesBytes, whose result the tests cut up and
 * change to get older formats, repeated entries and damaged input. Within a record an object is
 * spelled out where it first appears and named by its reference number afterwards. The numeric
 * fields have fixed widths, which lets the tests replace one or skip it by its offset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../orvel/StreamTestSupport.h"
#include "AMeshLayer.h"
#include "AValueType.h"
#include "DrawnMeshFixture.h"

namespace {

// Fills the field with zero bytes on the right. The text must not be longer than the width,
// because the subtraction is unsigned and would wrap around.
std::string Field(const std::string& text, size_t width)
{
    return text + std::string(width - text.size(), '\0');
}
std::string Short(int value)
{
    return Field(std::to_string(value), 7);
}
// Twelve characters: Long(5) is the digit 5 and eleven zero bytes.
std::string Long(int value)
{
    return Field(std::to_string(value), 12);
}
// Right-aligned with blanks, unlike the integers. It takes text instead of a number, so a test can
// choose the exact spelling, such as NAN or 1E+300.
std::string Double(const std::string& text)
{
    return std::string(25 - text.size(), ' ') + text;
}
std::string Bool(bool value)
{
    return value ? "T" : "F";
}
// The length comes first, so an empty text is just Long(0).
std::string Text(const std::string& text)
{
    return Long(int(text.size())) + text;
}
// A table holding the icon key with the given (item reference, icon) pairs.
std::string IconTable(const char* tag, std::vector<std::pair<int, std::string>> values, int typeCode = 2)
{
    std::string bytes =
        std::string(tag) + Long(0) + Long(1) + Short(2) + Long(-3) + Short(typeCode) + Long(int(values.size()));
    // With type code 2 an icon is a double followed by a Short(0), with type code 1 a plain
    // integer. The reference in front must name an item already read.
    for (auto& [ref, icon] : values)
        bytes += Long(ref) + (typeCode == 2 ? Double(icon) + Short(0) : Long(std::stoi(icon)));
    return bytes + "*";
}
std::string NodeRecord(int ref, const std::string& x, const std::string& y, int number, int flags = 165)
{
    return Long(ref) + "gnod" + Double(x) + Double(y) + Long(number) + Bool(false) + Text("") + Long(flags) + "*";
}

// Two triangles sharing the edge of nodes 2 and 3, numbered 1 and 2.
struct TwoTriangles : DrawnMesh {
    TwoTriangles()
    {
        Node(0, 0), Node(1, 0), Node(0, 1), Node(1, 1);
        for (int i = 0; i < 4; ++i)
            nodes[size_t(i)]->SetNumber(i + 1);
        Triangle(0, 1, 2)->SetNumber(1);
        Triangle(1, 3, 2)->SetNumber(2);
    }
};

std::string TwoTrianglesBytes(int nodeIcon, int elementIcon)
{
    // References count up in order of first appearance: element 1 with its nodes 2, 3 and 4, then
    // element 5, which names node 3, spells out the new node 6 and names node 4. The tables use
    // the same numbers, so the icons belong to node 2 and element 1.
    return Bool(true) + Long(2) + Long(1) + "gelt" + NodeRecord(2, "0", "0", 1) + NodeRecord(3, "1", "0", 2) +
           NodeRecord(4, "0", "1", 3) + Long(1) + Text("") + Long(165) + "*" + Long(5) + "gelt" + Long(3) +
           NodeRecord(6, "1", "1", 4) + Long(4) + Long(2) + Text("") + Long(165) + "*" +
           IconTable("NOvr", {{2, std::to_string(nodeIcon)}}) + IconTable("EOvr", {{1, std::to_string(elementIcon)}}) +
           Bool(true) + Long(160);
}

// Reads a mesh record of the given format into a fresh mesh.
bool ReadMesh(AGraphicMesh& mesh, const std::string& bytes, int16_t format = 29)
{
    MemoryStream in(bytes);
    SetFormat(in, format);
    // FailsSilently reports a failure as true, so the result is turned round: true means the mesh
    // was read.
    return !FailsSilently([&] { mesh.Read(in); });
}

} // namespace

TEST(MeshRecordTest, EmptyMeshWritesItsGoldenBytes)
{
    // Both value tables are written even without entries, and the modified flag is false for a
    // mesh to which nothing was added.
    AGraphicMesh mesh;
    EXPECT_EQ(WriteMesh(mesh),
              Bool(true) + Long(0) + IconTable("NOvr", {}) + IconTable("EOvr", {}) + Bool(false) + Long(160));
}

TEST(MeshRecordTest, TwoTrianglesWithIconsWriteTheirGoldenBytesAndReadBack)
{
    TwoTriangles m;
    m.mesh.SetNodeIcon(m.nodes[0], 3);
    m.mesh.SetElementIcon(m.elements[0], 5);
    m.elements[1]->Select(nullptr);
    std::string bytes = WriteMesh(m.mesh);
    std::string expected = TwoTrianglesBytes(3, 5);
    // The selected element and its nodes carry the selected bit.
    EXPECT_EQ(bytes.size(), expected.size());

    AGraphicMesh copy;
    ASSERT_TRUE(ReadMesh(copy, bytes));
    ASSERT_EQ(copy.ElementCount(), 2);
    ASSERT_EQ(copy.NodeCount(), 4);
    EXPECT_EQ(copy.GetNodeIcon(copy.GraphicNodeAt(0)), 3);
    EXPECT_EQ(copy.GetElementIcon(copy.GraphicElementAt(0)), 5);
    EXPECT_EQ(copy.GetNodeIcon(copy.GraphicNodeAt(1)), 0);
    EXPECT_FALSE(copy.GraphicElementAt(0)->IsSelected());
    EXPECT_TRUE(copy.GraphicElementAt(1)->IsSelected());
    // The corners of the second element; node 0 belongs to the first one alone and stays
    // unselected.
    EXPECT_EQ(copy.SelectedNodeCount(), 3);
    EXPECT_FALSE(copy.IsOptimized());
    EXPECT_EQ(WriteMesh(copy), bytes);

    // Without the selection the item flags are back at 165, and now the bytes match in full, not
    // just in length.
    m.elements[1]->Deselect(nullptr);
    EXPECT_EQ(WriteMesh(m.mesh), expected);
}

TEST(MeshRecordTest, OlderFormatsReadWithTheirGates)
{
    // Version 22: no contents flag, 24: no modified flag, 28: integer icons and no drawable bit.
    std::string body = TwoTrianglesBytes(3, 5).substr(1);
    // The elements look the same in these formats, so they are cut out once; the flags and the
    // integer tables around them are put together for each format.
    size_t tables = body.find("NOvr");
    std::string elements = body.substr(0, tables);
    std::string oldTables = IconTable("NOvr", {{2, "7"}}, 1) + IconTable("EOvr", {{1, "4"}}, 1);
    // This is 160 without the bit of value 128. The formats up to 28 must come out drawable all
    // the same, while format 29 takes the missing bit at its word.
    std::string flags = Long(32);
    {
        AGraphicMesh mesh;
        ASSERT_TRUE(ReadMesh(mesh, elements + oldTables + flags, 22));
        EXPECT_EQ(mesh.ElementCount(), 2);
        // With no modified flag in the record, the mesh counts as not optimized.
        EXPECT_FALSE(mesh.IsOptimized());
        EXPECT_EQ(mesh.GetNodeIcon(mesh.GraphicNodeAt(0)), 7);
        EXPECT_EQ(mesh.GetElementIcon(mesh.GraphicElementAt(0)), 4);
        EXPECT_TRUE(mesh.IsDrawable());
        // The file gives type code 1, but the table in memory has type code 2: integer icons are
        // converted while reading.
        EXPECT_EQ(mesh.NodeValues().GetValueType(AGraphicMesh::kIconKey)->GetTypeCode(), 2);
    }
    {
        AGraphicMesh mesh;
        ASSERT_TRUE(ReadMesh(mesh, Bool(true) + elements + oldTables + flags, 24));
        EXPECT_FALSE(mesh.IsOptimized());
        EXPECT_EQ(mesh.GetNodeIcon(mesh.GraphicNodeAt(0)), 7);
    }
    {
        AGraphicMesh mesh;
        // The added false is the modified flag, so this mesh is optimized, unlike those of the two
        // formats before.
        ASSERT_TRUE(ReadMesh(mesh, Bool(true) + elements + oldTables + Bool(false) + flags, 28));
        EXPECT_TRUE(mesh.IsOptimized());
        EXPECT_EQ(mesh.GetNodeIcon(mesh.GraphicNodeAt(0)), 7);
        EXPECT_TRUE(mesh.IsDrawable());
    }
    {
        AGraphicMesh mesh;
        // A false contents flag means that neither elements nor tables follow, just the mesh
        // flags.
        ASSERT_TRUE(ReadMesh(mesh, Bool(false) + flags, 29));
        EXPECT_EQ(mesh.ElementCount(), 0);
        EXPECT_FALSE(mesh.IsDrawable());
    }
}

TEST(MeshRecordTest, NodeRecordsOfVersion3HaveNoName)
{
    // The item flags follow the fixed flag directly. Reading a name here would take them for its
    // length, and the check for leftover bytes would notice. Reference, tag and closing mark are
    // absent because Read handles the fields alone.
    MemoryStream in(Double("2") + Double("3") + Long(9) + Bool(true) + Long(165));
    SetFormat(in, 3);
    AGraphicNode node;
    node.Read(in);
    EXPECT_EQ(node.GetNumber(), 9);
    EXPECT_EQ(node.IsFixed(), 1);
    EXPECT_EQ(node.GetName().Length(), 0);
    EXPECT_EQ(in.BytesLeft(), 0);
}

TEST(MeshRecordTest, DamagedRecordsFailCleanly)
{
    std::string good = TwoTrianglesBytes(3, 5);
    std::string head = Bool(true) + Long(2) + Long(1) + "gelt";
    std::string n1 = NodeRecord(2, "0", "0", 1);
    std::string n2 = NodeRecord(3, "1", "0", 2);
    // The offset 13 skips the contents flag and the element count, 1 + 12 characters. Searching
    // from 30 passes the first "gelt", which starts at 25, so the truncated record breaks off
    // inside the number of the node that the second element spells out.
    const std::string cases[] = {
        // A null element reference.
        Bool(true) + Long(1) + Long(0) + good.substr(good.find("NOvr")),
        // A null node reference in an element.
        head + n1 + n2 + Long(0) + Long(1) + Text("") + Long(165) + "*",
        // One node in two slots.
        head + n1 + n2 + Long(2) + Long(1) + Text("") + Long(165) + "*",
        // A truncated second element, after a good first one.
        good.substr(0, good.find("gnod", good.find("gelt", 30)) + 60),
        // An icon of a node reference that is null.
        good.substr(0, good.find("NOvr")) + IconTable("NOvr", {{0, "3"}}),
        // A null element reference after an element listed twice.
        Bool(true) + Long(4) + good.substr(13, good.find("NOvr") - 13) + Long(1) + Long(0),
    };
    for (const std::string& bytes : cases) {
        // The mesh is destroyed right after the failed read, so what was read up to the damage
        // must be in a state its destructor can handle.
        AGraphicMesh mesh;
        EXPECT_FALSE(ReadMesh(mesh, bytes));
    }
}

TEST(MeshRecordTest, AnElementListedTwiceIsReadOnce)
{
    const std::string good = TwoTrianglesBytes(3, 5);
    const std::string elements = good.substr(13, good.find("NOvr") - 13);
    const std::string tables = good.substr(good.find("NOvr"));
    // The counts 3 and 4 include the repeats, which are bare references to elements already read.
    // They use up an entry but must not add the element again.
    for (const std::string& bytes : {Bool(true) + Long(3) + elements + Long(1) + tables,
                                     Bool(true) + Long(4) + elements + Long(5) + Long(1) + tables}) {
        AGraphicMesh mesh;
        ASSERT_TRUE(ReadMesh(mesh, bytes));
        EXPECT_EQ(mesh.ElementCount(), 2);
        EXPECT_EQ(mesh.NodeCount(), 4);
        EXPECT_EQ(mesh.GraphicElementAt(0)->GetNumber(), 1);
        EXPECT_EQ(mesh.GraphicNodeAt(3)->GetNumber(), 4);
        EXPECT_EQ(mesh.GetElementIcon(mesh.GraphicElementAt(0)), 5);
        // Writing gives the plain record of two elements, so the repeats leave no trace.
        EXPECT_EQ(WriteMesh(mesh), good);
    }
}

TEST(MeshRecordTest, IconValuesBeyondAnyIconReadAsNoIcon)
{
    for (const char* text : {"NAN", "INF", "1E+300", "-3000000000"}) {
        std::string bytes = TwoTrianglesBytes(3, 5);
        std::string from = Double("3") + Short(0);
        // The icon 3 occurs in the node table alone, since the element icon is 5. The new field
        // has the same width, so nothing behind it moves.
        bytes.replace(bytes.find(from), from.size(), Double(text) + Short(0));
        AGraphicMesh mesh;
        ASSERT_TRUE(ReadMesh(mesh, bytes)) << text;
        EXPECT_EQ(mesh.GetNodeIcon(mesh.GraphicNodeAt(0)), 0) << text;
        // The entry itself stays in the table; just its value, which fits no 32-bit integer, is
        // taken as icon 0.
        EXPECT_TRUE(mesh.NodeHasIcon(mesh.GraphicNodeAt(0)));
    }
}

TEST(MeshOverrideValuesTest, IconsAndValuesLeaveWithTheirItems)
{
    TwoTriangles m;
    EXPECT_EQ(m.mesh.NodeValues().GetItemKind(), 1);
    EXPECT_EQ(m.mesh.ElementValues().GetItemKind(), 2);
    AGraphicNode* node = m.nodes[0];
    m.mesh.SetNodeIcon(node, 4);
    EXPECT_TRUE(m.mesh.NodeHasIcon(node));
    // Setting icon 0 removes the entry instead of storing a zero, as the count below confirms.
    m.mesh.SetNodeIcon(node, 0);
    EXPECT_FALSE(m.mesh.NodeHasIcon(node));
    EXPECT_EQ(m.mesh.GetNodeIcon(node), 0);
    EXPECT_EQ(m.mesh.NodeValues().CountValues(AGraphicMesh::kIconKey), 0);

    // Node 3 belongs to element 1 alone, so taking that element out takes the node along, and both
    // icons must go with them.
    m.mesh.SetNodeIcon(m.nodes[3], 2);
    m.mesh.SetElementIcon(m.elements[1], 6);
    AObject* taken = nullptr;
    m.elements[1]->Select(nullptr);
    taken = m.mesh.TakeSelection(nullptr, nullptr);
    delete taken;
    EXPECT_EQ(m.mesh.NodeValues().CountValues(AGraphicMesh::kIconKey), 0);
    EXPECT_EQ(m.mesh.ElementValues().CountValues(AGraphicMesh::kIconKey), 0);
}

TEST(MeshOverrideValuesTest, ATableReadFromAFileDependsOnEveryItemInIt)
{
    TwoTriangles m;
    m.mesh.SetNodeIcon(m.nodes[3], 8);
    m.mesh.SetElementIcon(m.elements[1], 9);
    AGraphicMesh copy;
    // These entries come from Read, not from the setters, so the test shows that reading also ties
    // the table to its items.
    ASSERT_TRUE(ReadMesh(copy, WriteMesh(m.mesh)));
    ASSERT_EQ(copy.GetNodeIcon(copy.GraphicNodeAt(3)), 8);
    copy.GraphicElementAt(1)->Select(nullptr);
    delete copy.TakeSelection(nullptr, nullptr);
    EXPECT_EQ(copy.NodeValues().CountValues(AGraphicMesh::kIconKey), 0);
    EXPECT_EQ(copy.ElementValues().CountValues(AGraphicMesh::kIconKey), 0);
}

TEST(MeshRecordTest, ValueTablesKeepTheLayerTheMeshWasBuiltFor)
{
    TwoTriangles m;
    AMeshLayer layer;
    // The owners are set before reading, and the bytes come from a different mesh: Read may
    // replace the values but must leave the owner layer alone.
    layer.GetMesh().NodeValues().SetOwnerLayer(&layer);
    layer.GetMesh().ElementValues().SetOwnerLayer(&layer);
    ASSERT_TRUE(ReadMesh(layer.GetMesh(), WriteMesh(m.mesh)));
    EXPECT_EQ(layer.GetMesh().NodeValues().GetOwnerLayer(), &layer);
    EXPECT_EQ(layer.GetMesh().ElementValues().GetOwnerLayer(), &layer);
}
