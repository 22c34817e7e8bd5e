/*
 * Reads a record that describes its own layout, keeps the values in one list per kind, and writes
 * the record back from those lists. The tag list keeps the order of the fields, so reading appends
 * to the lists and writing takes from their fronts in the same order. Nested nodes come in through
 * the stream by their class tag, which the registrar ties to the factory. Owned references are
 * deleted with their node; shared ones are only remembered. Objects left without an owner are
 * taken from the recording stream and deleted by its user.
 */
#pragma once
// Stored objects for the stream fuzzers: a node whose record is a list of typed
// fields chosen by the file itself, so that one class reaches every field reader,
// shared and owned references, expressions and parameter descriptors.

#include <cstdint>
#include <vector>

#include "AExpression.h"
#include "AObject.h"
#include "AObjectRecord.h"
#include "AParameterInfo.h"
#include "AStreamBase.h"
#include "AStreamClassRegistrar.h"
#include "GMemory.h"
#include "String.h"

class FuzzNode : public AObject, public AStreamable {
public:
    // Shared references stay out of this, since their targets may belong to another node and would
    // be deleted twice.
    ~FuzzNode() override
    {
        Delete(nodes);
        Delete(expressions);
        Delete(infos);
    }

    // A count of fields, each a tag character and its value.
    void Read(AStreamBase& s) override
    {
        int32_t count = s.ReadCount(1);
        for (int32_t i = 0; i < count; ++i) {
            char field = s.ReadChar();
            // The tag is stored before its value is read, so a read that fails can leave a last
            // tag with no value. Write needs a node whose Read has finished.
            fields.push_back(field);
            ReadField(s, field);
        }
    }

    void Write(AStreamBase& s) override
    {
        s.WriteLong(int32_t(fields.size()));
        // One cursor for each list, moved only by the tags that use that list. For the tags l, S,
        // d the loop writes doubles[0], texts[0] and doubles[1].
        size_t nextShared = 0, nextNode = 0, nextExpression = 0, nextInfo = 0, nextNumber = 0, nextText = 0;
        for (char field : fields) {
            s.WriteChar(field);
            switch (field) {
            case 'd':
                s.WriteDouble(doubles[nextNumber++]);
                break;
            case 'S':
                s.WriteString(texts[nextText++]);
                break;
            case 'n':
                WriteObjectRef(s, shared[nextShared++]);
                break;
            case 'o':
                WriteObjectRef(s, nodes[nextNode++]);
                break;
            case 'e':
                WriteObjectRef(s, expressions[nextExpression++]);
                break;
            case 'i':
                WriteObjectRef(s, infos[nextInfo++]);
                break;
            // Expressions read as shared references lie in the same list as shared nodes, so both
            // tags must move the same cursor.
            case 'x':
                WriteObjectRef(s, shared[nextShared++]);
                break;
            default:
                WriteNumber(s, field, doubles[nextNumber++]);
                break;
            }
        }
    }

    // Must equal the tag given to the registrar below, or a written node would not find its
    // factory when read back.
    AClassTag GetTag() const override { return MakeClassTag("fzNd"); }
    static AStreamable* Create() { return A_NEW FuzzNode; }

    // The tags in reading order; after a complete read each one matches exactly one entry in the
    // lists below.
    std::vector<char> fields;
    std::vector<double> doubles;
    std::vector<String> texts;
    std::vector<AStreamable*> shared; // not deleted
    // Deleted with the node.
    std::vector<FuzzNode*> nodes;
    std::vector<AExpression*> expressions;
    std::vector<AParameterInfo*> infos;

private:
    // A number field in the layout its tag reads; points and rectangles carry it last.
    static void WriteNumber(AStreamBase& s, char field, double value)
    {
        // Goes through 64 bits because an unsigned long may exceed int32_t. The narrowing keeps
        // the low bits: 4294967295 becomes -1 in large, and the cast for 'U' turns it back into
        // 4294967295. Write handles 'd' itself, so fractions and huge values do not come here.
        const int64_t whole = int64_t(value); // every number field read fits
        const int16_t small = int16_t(whole);
        const int32_t large = int32_t(whole);
        switch (field) {
        case 's':
            s.WriteShort(small);
            return;
        case 'u':
            s.WriteUShort(uint16_t(small));
            return;
        case 'U':
            s.WriteULong(uint32_t(large));
            return;
        case 'b':
            s.WriteBool(value != 0);
            return;
        case 'c':
            s.WriteChar(char(small));
            return;
        // Only the last coordinate was kept, so a point (5, 7) is written as (0, 7) and a
        // rectangle (1, 2, 3, 4) as (0, 0, 0, 4). The size of the field stays the same, its other
        // coordinates do not.
        case 'p':
            s.WriteShortPoint({int16_t(0), small});
            return;
        case 'P':
            s.WriteLongPoint({0, large});
            return;
        case 'r':
            s.WriteShortRect({int16_t(0), int16_t(0), int16_t(0), small});
            return;
        case 'R':
            s.WriteLongRect({0, 0, 0, large});
            return;
        // Takes 'l' and every tag without a case of its own, matching the default of ReadField, so
        // that an unknown tag still has a value of known size.
        default:
            s.WriteLong(large);
            return;
        }
    }

    void ReadField(AStreamBase& s, char field)
    {
        int16_t shortRect[4];
        int32_t longRect[4];
        int16_t shortPoint[2];
        int32_t longPoint[2];
        switch (field) {
        case 'd':
            doubles.push_back(s.ReadDouble());
            return;
        case 'l':
            doubles.push_back(s.ReadLong());
            return;
        case 's':
            doubles.push_back(s.ReadShort());
            return;
        case 'u':
            doubles.push_back(s.ReadUShort());
            return;
        case 'U':
            doubles.push_back(s.ReadULong());
            return;
        case 'b':
            doubles.push_back(s.ReadBool());
            return;
        case 'c':
            doubles.push_back(s.ReadChar());
            return;
        case 'p':
            s.ReadShortPoint(shortPoint);
            doubles.push_back(shortPoint[1]);
            return;
        case 'P':
            s.ReadLongPoint(longPoint);
            doubles.push_back(longPoint[1]);
            return;
        case 'r':
            s.ReadShortRect(shortRect);
            doubles.push_back(shortRect[3]);
            return;
        case 'R':
            s.ReadLongRect(longRect);
            doubles.push_back(longRect[3]);
            return;
        case 'S':
            texts.emplace_back();
            s.ReadString(texts.back());
            return;
        case 'n':
            ReadShared<FuzzNode>(s);
            return;
        case 'x':
            ReadShared<AExpression>(s);
            return;
        case 'o':
            ReadOwned(s, nodes);
            return;
        case 'e':
            ReadOwned(s, expressions);
            return;
        case 'i':
            ReadOwned(s, infos);
            return;
        default:
            doubles.push_back(s.ReadLong());
            return;
        }
    }

    // The slot is in place before the read, so that a failed read leaves the object
    // bound for clean-up.
    template <class T>
    static void ReadOwned(AStreamBase& s, std::vector<T*>& slots)
    {
        slots.push_back(nullptr);
        // The call holds a reference into the vector, so nothing may append to this vector until
        // it returns. Nodes read inside the call append to their own vectors.
        ReadOwnedObjectRef(s, slots.back());
    }
    template <class T>
    static void Delete(std::vector<T*>& objects)
    {
        // An entry may be null after a failed read, which delete accepts. Deleting a node comes
        // back here for its children, so the depth follows the nesting.
        for (T* object : objects) {
            GMemory::SetDeleteSite(__FILE__, __LINE__);
            delete object;
        }
    }
    template <class T>
    void ReadShared(AStreamBase& s)
    {
        // A typed local is needed because the list holds AStreamable pointers, and the conversion
        // happens on the append. A null reference is appended too, which keeps the list in step
        // with the tags. Nothing is stored if the read fails, as there is nothing here to clean
        // up.
        T* object = nullptr;
        ReadObjectRef(s, object);
        shared.push_back(object);
    }
};

// Being inline, this is one object for the whole program, however many sources include the header.
inline AStreamClassRegistrar gFuzzNodeRegistrar(FuzzNode::Create, MakeClassTag("fzNd"));

// A stream whose harness deletes the objects that no owner took (a shared
// reference alone owns nothing).
template <class Base>
class RecordingStream : public Base {
public:
    using Base::Base;

    // Every created object that no owner claimed; the caller deletes them.
    std::vector<AStreamable*> TakeUnowned()
    {
        // The list is held in a vector of its own, so forgetting objects in the loop does not
        // disturb the walk. Ownership passes to the caller, who must call this while the stream
        // still exists.
        std::vector<AStreamable*> unowned = this->UnclaimedObjects();
        for (AStreamable* object : unowned)
            this->ForgetObject(object);
        return unowned;
    }
};

inline void DeleteAll(std::vector<AStreamable*>& objects)
{
    for (AStreamable* object : objects) {
        GMemory::SetDeleteSite(__FILE__, __LINE__);
        delete object;
    }
    // Leaves no stale pointers, so a second call on the same vector deletes nothing.
    objects.clear();
}
