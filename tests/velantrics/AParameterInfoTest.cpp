/*
 * Checks parameter descriptors and the expressions they point to: their fields and copies, their
 * trip through a stream, and their creation from class tags. Objects are written to a MemoryStream
 * as references, so an expression shared by two descriptors is stored once and comes back as one
 * object. A read expression has no function list, and names in its text can be computed after
 * SetFunCxList.
 */
#include <gtest/gtest.h>

#include "AExpression.h"
#include "AObjectRecord.h"
#include "AStreamClassRegistrar.h"
#include "AParameterInfo.h"
#include "ARealType.h"
#include "ExpressionFixture.h"
#include "../orvel/MemoryStream.h"

namespace {

// Reads every descriptor of the stream, owning what it read.
struct ReadBack {
    std::vector<AParameterInfo*> infos;
    std::vector<AExpression*> expressions;
    ~ReadBack()
    {
        for (AParameterInfo* info : infos)
            A_DELETE(info);
        for (AExpression* e : expressions)
            A_DELETE(e);
    }
    // Two descriptors may return the same expression, so a pointer already in the list is skipped;
    // a second entry would delete it twice. Null, from a descriptor without an expression, is
    // skipped as well.
    void Keep(AExpression* e)
    {
        if (e != nullptr && std::find(expressions.begin(), expressions.end(), e) == expressions.end())
            expressions.push_back(e);
    }
};

} // namespace

TEST(AParameterInfoTest, DescriptorFields)
{
    AExpression expression(nullptr);
    AParameterInfo info(&expression);
    EXPECT_EQ(info.GetName(), "");
    EXPECT_EQ(info.GetValueType(), nullptr);
    EXPECT_EQ(info.GetKind(), 0);
    info.SetName(String("Head"));
    info.SetText(String("m"));
    info.SetValueType(ARealType::Instance());
    info.SetKind(64);
    AParameterInfo copy(info);
    EXPECT_TRUE(copy == info);
    // Copying a descriptor copies the pointer, so both refer to one expression.
    EXPECT_EQ(copy.GetExpression(), &expression);
    copy.SetKind(32);
    EXPECT_FALSE(copy == info);
    AParameterInfo assigned(nullptr);
    assigned = info;
    EXPECT_TRUE(assigned == info);
}

// Two descriptors share one expression record; one has no expression.
TEST(AParameterInfoTest, RecordsRoundTrip)
{
    AExpression shared(nullptr);
    shared.SetText(String("2*X()"));
    AParameterInfo head(&shared), head2(&shared), none(nullptr);
    head.SetName(String("Head"));
    head.SetKind(64);
    head.SetValueType(ARealType::Instance());
    head2.SetName(String("Head 2"));
    head2.SetText(String("m/s"));
    head2.SetKind(128);
    none.SetName(String("Empty"));
    none.SetKind(16);

    MemoryStream out;
    WriteObjectRef(out, &head);
    WriteObjectRef(out, &head2);
    WriteObjectRef(out, &none);
    WriteObjectRef(out, &shared);
    const std::string& bytes = out.Bytes();
    size_t first = bytes.find("Expr");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(bytes.find("Expr", first + 1), std::string::npos); // one "Expr" record
    EXPECT_EQ(bytes.find("ParI"), 12u);

    MemoryStream in(bytes);
    ReadBack back;
    AParameterInfo* info = nullptr;
    for (int i = 0; i < 3; ++i) {
        ReadObjectRef(in, info);
        ASSERT_NE(info, nullptr);
        back.infos.push_back(info);
        back.Keep(info->GetExpression());
    }
    AExpression* expression = nullptr;
    ReadObjectRef(in, expression);
    // Nothing may be left over: the last read, a reference to an expression already met, must use
    // up the stream too.
    EXPECT_EQ(in.BytesLeft(), 0);

    EXPECT_EQ(back.infos[0]->GetName(), "Head");
    EXPECT_EQ(back.infos[0]->GetText(), "");
    EXPECT_EQ(back.infos[0]->GetKind(), 64);
    // The value type is not part of the record: head was written with the real type and comes back
    // with none.
    EXPECT_EQ(back.infos[0]->GetValueType(), nullptr);
    ASSERT_NE(back.infos[0]->GetExpression(), nullptr);
    EXPECT_EQ(back.infos[0]->GetExpression()->GetText(), "2*X()");
    EXPECT_EQ(back.infos[0]->GetExpression()->GetFunCxList(), nullptr);
    EXPECT_EQ(back.infos[1]->GetExpression(), back.infos[0]->GetExpression());
    EXPECT_EQ(back.infos[1]->GetText(), "m/s");
    EXPECT_EQ(back.infos[1]->GetKind(), 128);
    EXPECT_EQ(back.infos[2]->GetExpression(), nullptr);
    EXPECT_EQ(back.infos[2]->GetKind(), 16);
    EXPECT_EQ(expression, back.infos[0]->GetExpression());
}

// A read expression has no list; a text without names computes, and the owner
// sets the list before names are parsed.
TEST(AParameterInfoTest, ReadExpressionComputes)
{
    AExpression written(nullptr);
    written.SetText(String("2*3+Abs(-1)"));
    MemoryStream out;
    written.Write(out);
    // The record is the text's length, 11, as decimal digits padded with zero bytes to 12,
    // followed by the text. The explicit 12 is needed because a string built from the literal
    // alone would end at the first zero byte.
    EXPECT_EQ(out.Bytes(), std::string("11\0\0\0\0\0\0\0\0\0\0", 12) + "2*3+Abs(-1)");

    AExpression read(nullptr);
    // Running this text first gives the expression a tree, so that the test can see Read discard
    // it along with the old text.
    read.SetText(String("1"));
    AEvalContext context;
    context.SetErrorTolerant(1);
    RunExpression(read, context);
    EXPECT_TRUE(read.HasTree());
    MemoryStream in(out.Bytes());
    read.Read(in);
    EXPECT_FALSE(read.HasTree());
    EXPECT_EQ(read.GetText(), "2*3+Abs(-1)");
    EXPECT_EQ(RunExpression(read, context).status, 1);
    AFunCxList list;
    list.AddContext(A_NEW AMathFunCx);
    // The run before this one fails because Abs is unknown without a list. Setting the list must
    // make the same expression parse again, giving 6 + 1 = 7.
    read.SetFunCxList(&list);
    EXPECT_EQ(RunExpression(read, context).value, 7.0);
    EXPECT_EQ(read.GetTag(), MakeClassTag("Expr"));
}

TEST(AParameterInfoTest, RegisteredCreators)
{
    AStreamable* expression = CreateObjectByTag(MakeClassTag("Expr"));
    AStreamable* info = CreateObjectByTag(MakeClassTag("ParI"));
    ASSERT_NE(dynamic_cast<AExpression*>(expression), nullptr);
    ASSERT_NE(dynamic_cast<AParameterInfo*>(info), nullptr);
    EXPECT_EQ(dynamic_cast<AExpression*>(expression)->GetText(), "0");
    EXPECT_EQ(dynamic_cast<AParameterInfo*>(info)->GetExpression(), nullptr);
    // The created objects belong to the caller, and each is deleted through its own class.
    A_DELETE(dynamic_cast<AExpression*>(expression));
    A_DELETE(dynamic_cast<AParameterInfo*>(info));
}
