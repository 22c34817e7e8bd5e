/*
 * Supplies the default behaviour of parse tree nodes. Set and Eval report an error on standard
 * error and return integer 0 instead of throwing, while the queries answer for a plain node: not
 * constant, uniform, no function call, no names and no change to the context.
 */
#include "AParseNode.h"

#include <iostream>

GeneralValue AParseNode::Set(const GeneralValue&)
{
    std::cerr << "Error: AParseNode::Set(GeneralValue) undefined" << std::endl;
    return GeneralValue(int32_t(0));
}

GeneralValue AParseNode::Eval(AEvalContext&)
{
    std::cerr << "Error: AParseNode::Eval() undefined" << std::endl;
    return GeneralValue(int32_t(0));
}

bool AParseNode::IsConstant()
{
    return false;
}
bool AParseNode::IsUniform()
{
    return true;
}
bool AParseNode::IsFunctionCall()
{
    return false;
}
bool AParseNode::ReferencesName(const String&, const String&, void*)
{
    return false;
}
void AParseNode::RenameReference(String&, const String&, const String&, const YBlock<void*>&) {}
bool AParseNode::MayChangeContext()
{
    return false;
}
