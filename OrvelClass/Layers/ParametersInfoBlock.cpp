/*
 * Keeps a layer description's parameter descriptors in order and deletes each one it still holds
 * when it is cleared, assigned over or destroyed. Copying and reading both append to the end, so
 * the order of the source survives. The stream form is a count followed by one object reference
 * per descriptor, and reading replaces whatever the block held. The class registers itself with
 * the stream system during static initialisation.
 */
#include "ParametersInfoBlock.h"

#include "AObjectRecord.h"
#include "AParameterInfo.h"
#include "AStreamBase.h"
#include "AStreamClassRegistrar.h"
#include "ERR.h"
#include "GMemory.h"

namespace {

// The tag here must equal the one GetTag returns, since it ties stored blocks to CreateForStream.
AStreamClassRegistrar gRegistrar(ParametersInfoBlock::CreateForStream, MakeClassTag("ParB"));

} // namespace

ParametersInfoBlock::ParametersInfoBlock() = default;

ParametersInfoBlock::ParametersInfoBlock(const ParametersInfoBlock& other) : AObject(), AStreamable()
{
    CopyFrom(other);
}

ParametersInfoBlock& ParametersInfoBlock::operator=(const ParametersInfoBlock& other)
{
    // Without this test, self-assignment would delete the descriptors it is about to copy.
    if (this != &other) {
        fInfos.DeleteAll();
        CopyFrom(other);
    }
    return *this;
}

ParametersInfoBlock::~ParametersInfoBlock()
{
    fInfos.DeleteAll();
}

void ParametersInfoBlock::CopyFrom(const ParametersInfoBlock& other)
{
    for (int32_t i = 0; i < other.fInfos.Count(); ++i) {
        // Index -1 appends.
        fInfos.InsertAt(A_NEW AParameterInfo(*other.fInfos.Item(i)), -1);
    }
}

void ParametersInfoBlock::InsertAt(AParameterInfo* info, int32_t index)
{
    fInfos.InsertAt(info, index);
}

AParameterInfo* ParametersInfoBlock::RemoveAt(int32_t index)
{
    // Fetched first, because after the removal the slot no longer leads to the descriptor.
    AParameterInfo* info = fInfos.Item(index);
    fInfos.RemoveAt(index);
    return info;
}

void ParametersInfoBlock::Swap(int32_t first, int32_t second)
{
    AParameterInfo* info = fInfos.Item(first);
    fInfos.At(first) = fInfos.Item(second);
    fInfos.At(second) = info;
}

void ParametersInfoBlock::Write(AStreamBase& stream)
{
    stream.WriteULong(uint32_t(fInfos.Count()));
    for (int32_t i = 0; i < fInfos.Count(); ++i) {
        WriteObjectRef(stream, fInfos.Item(i));
    }
}

void ParametersInfoBlock::Read(AStreamBase& stream)
{
    // The product is taken in 64 bits so that a huge count cannot wrap to a small size and pass. A
    // refused count leaves the old descriptors untouched.
    uint32_t count = stream.ReadULong();
    // Every descriptor takes at least its reference number.
    if (int64_t(count) * AStreamBase::kLongSize > stream.BytesLeft()) {
        ERR_FailSilent();
    }
    fInfos.DeleteAll();
    fInfos.SetCapacity(count);
    // A slot that no descriptor filled leaves the block, so that no reader and no
    // destructor meets a null descriptor after a failed read.
    struct DropEmptyLast {
        YBlock<AParameterInfo*>& infos;
        ~DropEmptyLast()
        {
            if (infos.Count() > 0 && infos.Item(infos.Count() - 1) == nullptr) {
                infos.RemoveAt(infos.Count() - 1);
            }
        }
    } drop{fInfos};
    for (uint32_t i = 0; i < count; ++i) {
        // In the block before its record is read, so that a part read goes with it.
        fInfos.InsertAt(nullptr, -1);
        // Reads straight into the block's slot, which already owns whatever arrives.
        ReadOwnedObjectRef(stream, fInfos.At(int32_t(i)));
        if (fInfos.Item(int32_t(i)) == nullptr) {
            ERR_FailSilent();
        }
    }
}

AClassTag ParametersInfoBlock::GetTag() const
{
    return MakeClassTag("ParB");
}

AStreamable* ParametersInfoBlock::CreateForStream()
{
    return A_NEW ParametersInfoBlock;
}
