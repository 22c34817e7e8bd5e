/*
 * Checks how a layer's description keeps its name, parameters and search request, and how such a
 * record is read from older or damaged bytes. The fixture fills a manager with the default layers.
 * Its tests take a layer by name, add parameters whose names and expression texts carry their
 * index, and read them back through the layer or its ALayerInfo. A parameter's index counts only
 * those whose kind matches the mask, so it changes with the mask. The record tests need no
 * manager: they build the bytes, set the stream's format and call Read.
 */
#include "ALayerInfo.h"

#include <gtest/gtest.h>

#include "ADocument.h"
#include "AExpression.h"
#include "ALayer.h"
#include "ALayerManager.h"
#include "AObjectRecord.h"
#include "AParameterInfo.h"
#include "ARealType.h"
#include "ASearchRequest.h"
#include "LayerKinds.h"
#include "LayerTestSupport.h"

using namespace fields;

namespace {

class ALayerInfoTest : public ::testing::Test {
protected:
    void SetUp() override { manager.Initialize(kDefaultLayers); }

    ALayer* Named(const char* name) { return manager.GetLayerByName(String(name)); }
    // Parameters of the given kinds named P0, P1, ... on the layer, each with its own
    // expression "i".
    void AddParameters(ALayer* layer, std::initializer_list<int32_t> kinds)
    {
        int i = 0;
        for (int32_t kind : kinds) {
            AExpression* expression = A_NEW AExpression(layer);
            // The text is the index, so a parameter that was copied or moved can still be
            // recognised by its expression.
            expression->SetText(String(std::to_string(i).c_str()));
            layer->AddParameter(kind, String(("P" + std::to_string(i)).c_str()), String(""), ARealType::Instance(),
                                expression);
            ++i;
        }
    }
    // The mask of all kinds leaves nothing out, so this is the stored order, which the moving and
    // inserting tests compare.
    std::vector<std::string> Names(ALayerInfo* info)
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < info->CountParameters(ALayerInfo::kAllKinds); ++i) {
            names.push_back(Std(info->GetParameterName(ALayerInfo::kAllKinds, i)));
        }
        return names;
    }

    ALayerManager manager;
};

} // namespace

TEST_F(ALayerInfoTest, ContourLayersNameTheirFirstParameter)
{
    ALayer* density = Named("Density");
    ALayer* domain = Named("Domain Outline");
    AddParameters(density, {16});
    AddParameters(domain, {16});
    density->SetName(String("Heads"));
    domain->SetName(String("Outline"));
    // Naming this layer renames its first parameter, while the domain outline with the same kind
    // of parameter keeps P0.
    EXPECT_EQ(Std(density->GetParameterName(16, 0)), "Heads");
    EXPECT_EQ(Std(domain->GetParameterName(16, 0)), "P0");
    // The lookup follows the new name and ignores case.
    EXPECT_EQ(Named("heads"), density);
    density->SetDescription(String("m/d"));
    EXPECT_EQ(Std(density->GetParameterText(16, 0)), "m/d");
    EXPECT_EQ(Std(density->GetDescription()), "m/d");
    // Without parameters a contour layer is renamed all the same.
    Named("Maps")->SetName(String("Backdrop"));
    ALayer* info = manager.CreateLayer(String("Wells"), String("Information"), nullptr);
    EXPECT_EQ(Std(info->GetName()), "Wells");
}

TEST_F(ALayerInfoTest, MasksSelectParameters)
{
    ALayer* mesh = Named("Mesh");
    // Kinds are bit masks. 48 is 16 + 32, so P3 answers to both.
    AddParameters(mesh, {16, 32, 64, 48, 16});
    ALayerInfo* info = mesh->GetLayerInfo();
    // P0, P3 and P4 carry the bit 16, P1 and P3 the bit 32.
    EXPECT_EQ(info->CountParameters(16), 3);
    EXPECT_EQ(info->CountParameters(32), 2);
    // Parameters of kind 16 count along with the asked kind: P2 for 64, and P0, P3 and P4 for 16.
    EXPECT_EQ(info->CountParametersWithGlobal(64), 4);
    EXPECT_EQ(Std(info->GetParameterName(32, 1)), "P3");
    EXPECT_EQ(info->GetParameter(128, 0), nullptr);
    EXPECT_EQ(Std(info->GetParameterName(128, 0)), "");
    // Turns an index within the mask into a position in the whole list: the third match for 16 is
    // P4 at position 4, and a fourth does not exist.
    EXPECT_EQ(info->FindParameterOfKind(16, 2), 4);
    EXPECT_EQ(info->FindParameterOfKind(16, 3), -1);
    EXPECT_TRUE(info->HasParameter(64, String("P2")));
    // HasParameter is strict about case, but the check for a used name is not. Its second argument
    // is a position to leave out, so P2 does not clash with itself.
    EXPECT_FALSE(info->HasParameter(64, String("p2")));
    EXPECT_TRUE(info->IsParameterNameUsed(String("p2"), 0));
    EXPECT_FALSE(info->IsParameterNameUsed(String("p2"), 2));
    EXPECT_EQ(Std(info->GetParameterExpressionText(64, 0)), "2");
    EXPECT_EQ(Std(info->GetParameterTypeName(16, 0)), Std(ARealType::Instance()->GetName()));

    info->MoveParameterDown(16, 0); // P0 changes places with P3, the next layer-wide one
    EXPECT_EQ(Names(info), (std::vector<std::string>{"P3", "P1", "P2", "P0", "P4"}));
    // Under the mask 16 the order is now P3, P0, P4, so index 2 is P4 and it changes places with
    // P0.
    info->MoveParameterUp(16, 2);
    EXPECT_EQ(Names(info), (std::vector<std::string>{"P3", "P1", "P2", "P4", "P0"}));
    // The first match has nothing above it, so the list stays as it is.
    info->MoveParameterUp(16, 0);
    EXPECT_EQ(Names(info), (std::vector<std::string>{"P3", "P1", "P2", "P4", "P0"}));
}

TEST_F(ALayerInfoTest, InsertDuplicateDelete)
{
    ALayer* grid = Named("Grid");
    ALayerInfo* info = grid->GetLayerInfo();
    // A position beyond the end of the list appends, here even to an empty one.
    info->InsertParameter(16, 4, String("First"));
    EXPECT_EQ(Names(info), (std::vector<std::string>{"First"}));
    info->DeleteParameter(0);
    AddParameters(grid, {16, 16, 16, 16, 16});
    // The new parameter goes behind the given position: 2 puts it after P2, at position 3.
    info->InsertParameter(128, 2, String("Third"));
    info->InsertParameter(128, 9, String("Last"));
    EXPECT_EQ(Names(info), (std::vector<std::string>{"P0", "P1", "P2", "Third", "P3", "P4", "Last"}));
    // An inserted parameter starts with the expression "0" and is bound to the layer.
    EXPECT_EQ(Std(info->GetParameterExpressionText(128, 0)), "0");
    EXPECT_EQ(info->GetParameterKind(3), 128);
    EXPECT_EQ(info->GetParameterExpression(128, 0)->GetFunCxList(), grid);

    info->DuplicateParameter(1);
    EXPECT_EQ(Names(info)[1], "P1");
    EXPECT_EQ(Names(info)[2], "P1");
    // A duplicate has an expression of its own, unlike a copy of the whole description, so this
    // change must not reach position 2.
    info->SetParameterExpressionText(ALayerInfo::kAllKinds, String("99"), 1);
    EXPECT_EQ(Std(info->GetParameterExpressionText(ALayerInfo::kAllKinds, 2)), "1");
    EXPECT_NE(info->GetParameterExpression(ALayerInfo::kAllKinds, 1),
              info->GetParameterExpression(ALayerInfo::kAllKinds, 2));
    info->DeleteParameter(1);
    // The duplicate has moved up into the gap, with its expression intact.
    EXPECT_EQ(Std(info->GetParameterExpressionText(ALayerInfo::kAllKinds, 1)), "1");
}

// Copies share the expressions: a copy assigned back keeps them, and deleting the copy
// leaves them to the layer.
TEST_F(ALayerInfoTest, CopiesShareExpressions)
{
    ALayer* mesh = Named("Mesh");
    AddParameters(mesh, {32, 64});
    AExpression* first = mesh->GetParameterExpression(32, 0);
    ALayerInfo* copy = A_NEW ALayerInfo(*mesh->GetLayerInfo());
    EXPECT_EQ(copy->GetParameterExpression(32, 0), first);
    // The search request, unlike the expressions, is duplicated for each copy.
    EXPECT_NE(copy->GetSearchRequest(), mesh->GetLayerInfo()->GetSearchRequest());
    copy->SetName(String("Mesh 2"));
    EXPECT_EQ(Named("mesh 2"), mesh); // the copy still names its layer
    ASearchRequest request;
    request.SetDomain(ASearchRequest::kNodes);
    copy->SetSearchRequest(request);
    *mesh->GetLayerInfo() = *copy;
    *mesh->GetLayerInfo() = *mesh->GetLayerInfo();
    // The layer now holds what the copy held, and has been assigned to itself as well. Had either
    // step or this deletion freed an expression, the reads below would use a dead one.
    A_DELETE(copy);
    EXPECT_EQ(mesh->GetParameterExpression(32, 0), first);
    EXPECT_EQ(Std(first->GetText()), "0");
    EXPECT_EQ(mesh->GetLayerInfo()->GetSearchRequest()->GetDomain(), ASearchRequest::kNodes);
    EXPECT_EQ(Std(mesh->GetName()), "Mesh 2");
}

namespace {

// A description record as a file of the given format holds it, without links.
std::string DescriptionRecord(int format, const std::string& kind, bool withRequest)
{
    // Fields are added in file order, and those that came with a later format only if the format
    // has them: options from 17, the search request from 6, the template from 10.
    std::string bytes = Text("Wells") + Text("m") + Text(kind) + Bool(kind == "Information");
    if (format >= 17) {
        bytes += Short(2);
    }
    bytes += Bool(true) + Bool(false) + Bool(true) + Bool(true) + Bool(true) + Long(0) + Long(0) + Long(0) + "ParB" +
             Long(0) + "*";
    if (format >= 6) {
        if (withRequest) {
            // The request is written by the real writer into a stream of its own, and its bytes
            // are then appended. A null reference is just a zero.
            ASearchRequest request;
            request.SetDomain(1);
            MemoryStream out;
            SetFormat(out);
            WriteObjectRef(out, &request);
            bytes += out.Bytes();
        } else {
            bytes += Long(0);
        }
    }
    if (format >= 10) {
        bytes += Text("template");
    }
    return bytes;
}

} // namespace

TEST(ALayerInfoRecordTest, OlderFormatsGiveDefaults)
{
    // The formats lie on both sides of the limits 6, 10 and 17. Without a stored request the
    // domain follows the kind: 0 for Mesh, 2 for Grid, 3 for Information and Domain. The first row
    // stores 1 and so shows that a stored domain wins over the default.
    struct Case {
        int format;
        const char* kind;
        bool withRequest;
        int32_t options;
        const char* exportTemplate;
        int32_t domain;
    };
    const Case cases[] = {
        {29, "Mesh", true, 2, "template", 1},  {17, "Grid", false, 2, "template", 2},
        {16, "Mesh", false, 0, "template", 0}, {9, "Information", false, 0, "", 3},
        {5, "Grid", false, 0, "", 2},          {5, "Information", false, 0, "", 3},
        {5, "Domain", false, 0, "", 3},        {5, "Mesh", false, 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.format) + " " + c.kind);
        MemoryStream in(DescriptionRecord(c.format, c.kind, c.withRequest));
        SetFormat(in, int16_t(c.format));
        ALayerInfo info;
        EXPECT_FALSE(FailsSilently([&] { info.Read(in); }));
        // Nothing may be left over, which shows that Read took just the fields of that format.
        EXPECT_EQ(in.BytesLeft(), 0);
        EXPECT_EQ(Std(info.GetName()), "Wells");
        EXPECT_EQ(info.GetOptions(), c.options);
        EXPECT_EQ(Std(info.GetExportTemplate()), c.exportTemplate);
        EXPECT_EQ(info.GetShowUnits(), 1);
        EXPECT_EQ(info.GetFirstFlag(), 0);
        // A request exists even where the record held none.
        ASSERT_NE(info.GetSearchRequest(), nullptr);
        EXPECT_EQ(info.GetSearchRequest()->GetDomain(), c.domain);
    }
}

TEST(ALayerInfoRecordTest, DamagedParameterBlocksFail)
{
    const std::string good = DescriptionRecord(29, "Mesh", false);
    const size_t block = good.find("ParB");
    // Cuts out the empty block, 4 bytes of tag, 12 of count and 1 of closing mark, and puts the
    // replacement there. The rest of the record stays valid.
    auto with = [&](const std::string& replacement) {
        return good.substr(0, block) + replacement + good.substr(block + 4 + 12 + 1);
    };
    // A wrong tag, a count far beyond the data, a null entry, and an entry that goes on with sRqs.
    const std::string damaged[] = {
        with("ParX" + Long(0) + "*"),
        with("ParB" + Long(100000) + "*"),
        with("ParB" + Long(1) + Long(0) + "*"),
        with("ParB" + Long(1) + Long(1) + "sRqs"),
    };
    for (const std::string& bytes : damaged) {
        MemoryStream in(bytes);
        SetFormat(in);
        ALayerInfo info;
        EXPECT_TRUE(FailsSilently([&] { info.Read(in); }));
        // What the layer's destructor and readers walk holds no empty slot.
        const ParametersInfoBlock& parameters = info.GetParameters();
        for (int32_t i = 0; i < parameters.Count(); ++i) {
            EXPECT_NE(parameters.At(i), nullptr) << i;
        }
    }
}
