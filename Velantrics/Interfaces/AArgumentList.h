#pragma once

#include <cstdint>

#include "AObject.h"
#include "YBlock.h"

class AParseNode;

// The argument nodes of a call in the order written. Owns them; an argument
// whose text had an error is null.
class AArgumentList : public AObject {
public:
    AArgumentList() = default;
    AArgumentList(const AArgumentList&) = delete;
    AArgumentList& operator=(const AArgumentList&) = delete;
    ~AArgumentList() override;

    void Append(AParseNode* argument);
    int32_t Count() const { return arguments_.Count(); }
    AParseNode* At(int32_t index) const { return arguments_.At(index); }

private:
    YBlock<AParseNode*> arguments_;
};
