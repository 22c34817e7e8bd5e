#pragma once

#include <cstdint>

#include "AObject.h"
#include "AStreamable.h"
#include "YBlock.h"

class AParameterInfo;

// The parameter descriptors of a layer description, in order, owned. A copy has copies
// of the descriptors, which share the expressions of the original. Stored under "ParB".
class ParametersInfoBlock : public AObject, public AStreamable {
public:
    ParametersInfoBlock();
    ParametersInfoBlock(const ParametersInfoBlock& other);
    ParametersInfoBlock& operator=(const ParametersInfoBlock& other);
    ~ParametersInfoBlock() override;

    int32_t Count() const { return fInfos.Count(); }
    AParameterInfo* At(int32_t index) const { return fInfos.Item(index); }
    // Takes the descriptor over.
    void InsertAt(AParameterInfo* info, int32_t index);
    // Gives the descriptor up without deleting it.
    AParameterInfo* RemoveAt(int32_t index);
    void Swap(int32_t first, int32_t second);

    void Write(AStreamBase& stream) override;
    // A count that the bytes left cannot hold, or a null descriptor, fails the read.
    void Read(AStreamBase& stream) override;
    AClassTag GetTag() const override;
    static AStreamable* CreateForStream();

private:
    void CopyFrom(const ParametersInfoBlock& other);

    YBlock<AParameterInfo*> fInfos;
};
