/*
 * Keeps argument nodes in order and disposes of them through DeleteAll.
 */
#include "AArgumentList.h"

#include "AParseNode.h"

AArgumentList::~AArgumentList()
{
    arguments_.DeleteAll();
}

void AArgumentList::Append(AParseNode* argument)
{
    arguments_.InsertAt(argument, -1);
}
