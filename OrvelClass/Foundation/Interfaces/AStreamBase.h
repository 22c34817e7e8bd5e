#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "AObject.h"
#include "AStreamClassRegistrar.h"
#include "AStreamable.h"
#include "AVersionRecord.h"
#include "NumberMap.h"
#include "ObjectNumbers.h"
#include "String.h"

// How object records are read into typed variables (AObjectRecord.h): `cast` answers a
// (non-null) object as the class the variable holds, or null when it is of another class;
// `bind` stores such an answer in the variable.
using AObjectCast = void* (*)(AStreamable* object);
using AObjectBind = void (*)(void* variable, void* object);

// The typed fields of the document file. Every number is text in a field of fixed
// width (written and read in the C locale whatever the process's locale), characters
// and tags are raw bytes, texts are a length field and the bytes, objects go by
// reference. A derived stream supplies only WriteBytes, ReadBytes and BytesLeft; it may
// also lend a buffer (SetPutArea, SetGetArea) in which the fields are formatted and parsed
// in place, so that WriteBytes and ReadBytes are called only when the buffer runs short.
//
// Every read that does not get its bytes raises the silent failure (ERR_FailSilent)
// and leaves the pending-error record alone; so do reads that find a file damaged
// beyond use (a length larger than the bytes left, records nested beyond reason).
class AStreamBase : public AObject {
    // A value made of N fields of type F, as points and rectangles are.
    template <class T, class F, int N>
    static constexpr bool FieldsOf =
        !std::is_array_v<T> && std::is_trivially_copyable_v<T> && sizeof(T) == sizeof(F) * N;

public:
    enum Mode : int32_t { kModeNone = 0, kModeRead = 1, kModeWrite = 2 };

    // Field widths in bytes.
    static constexpr int32_t kDoubleSize = 25;
    static constexpr int32_t kLongSize = 12;
    static constexpr int32_t kShortSize = 7;

    // Objects nested deeper than this inside one another's records fail the read
    // instead of exhausting the stack; real documents stay far below it.
    static constexpr int32_t kMaxRecordDepth = 1000;

    AStreamBase();
    ~AStreamBase() override;
    AStreamBase(const AStreamBase&) = delete;
    AStreamBase& operator=(const AStreamBase&) = delete;

    AVersionRecord& GetVersionRecord() { return fVersionRecord; }
    const AVersionRecord& GetVersionRecord() const { return fVersionRecord; }
    int32_t GetMode() const { return fMode; }

    // Raw bytes; without a medium writing answers 0 and reading fails (0).
    virtual int WriteBytes(const void* data, int32_t count);
    virtual void WriteDouble(double value);
    virtual void WriteLongRect(const int32_t (&rect)[4]);
    virtual void WriteShortRect(const int16_t (&rect)[4]);
    virtual void WriteChar(char value);
    virtual void WriteString(const String& text);
    virtual void WriteLongPoint(const int32_t (&point)[2]);
    virtual void WriteShortPoint(const int16_t (&point)[2]);
    virtual void WriteULong(uint32_t value);
    virtual void WriteUShort(uint16_t value);
    virtual void WriteLong(int32_t value);
    virtual void WriteShort(int16_t value);
    virtual void WriteBool(bool value);
    // Writes the object's reference number (0 for null). Answers 1 when the object was
    // not written before: the caller then writes its record.
    virtual int WriteRef(const AStreamable* object);
    // The reference number the object was written under, 0 when it was not.
    int32_t WrittenRef(const AStreamable* object) const;
    // Starts loading what WriteRef will look at for the object, for a write soon after.
    void PrefetchRef(const AStreamable* object) const { fWritten.Prefetch(object); }

    // Non-zero exactly when all count bytes came.
    virtual int ReadBytes(void* data, int32_t count);
    virtual double ReadDouble();
    virtual void ReadLongRect(int32_t (&rect)[4]);
    virtual void ReadShortRect(int16_t (&rect)[4]);
    virtual char ReadChar();
    virtual void ReadString(String& text);
    virtual void ReadLongPoint(int32_t (&point)[2]);
    virtual void ReadShortPoint(int16_t (&point)[2]);
    virtual uint32_t ReadULong();
    virtual uint16_t ReadUShort();
    virtual int32_t ReadLong();
    virtual int16_t ReadShort();
    virtual bool ReadBool();
    // Reads a reference number. 0: object becomes null, answer 0. A number read before:
    // object becomes that object, answer 0. A new number: answer 1 with the number in
    // `number`; the caller reads the record that follows and registers the new object.
    virtual int ReadRef(AStreamable*& object, int32_t& number);
    virtual void RegisterRef(int32_t number, AStreamable* object);

    // Bytes that reads can still deliver; a stream without a medium has none.
    virtual int64_t BytesLeft();

    // Reads a count of items stored as a long, each taking at least `minimumItemSize`
    // bytes; a negative count or one that the rest of the file cannot hold fails.
    int32_t ReadCount(int32_t minimumItemSize);

    // Marks the object registered under the reference number as taken by an owner.
    // Answers false when another owner took it already, when its own record is still
    // being read (it would own itself) or when no object is registered under the
    // number, so that no file can make an object be deleted twice.
    bool ClaimRef(int32_t number);
    // The objects read so far that no owning reference took, in no particular order.
    std::vector<AStreamable*> UnclaimedObjects();
    // Calls visit(object) for each of them, in the order UnclaimedObjects lists them, without
    // the list: a mesh's million nodes and elements are all unclaimed.
    template <class Visit>
    void ForEachUnclaimed(Visit&& visit)
    {
        fRead.ForEach([&](int32_t, const ReadObject& read) {
            if (!read.Claimed() && read.Object() != nullptr)
                visit(read.Object());
        });
    }
    // Drops the object from the objects read, for one deleted while the read goes on:
    // a later reference to its number fails the read.
    void ForgetObject(const AStreamable* object);

    // The object records of AObjectRecord.h, written and read; see there.
    void WriteObject(AStreamable* object);
    void WriteRecord(AStreamable& object);
    void ReadObjectInto(void* variable, AObjectCast cast, AObjectBind bind, bool owning);
    void ReadRecord(AStreamable& object);
    // A record's class tag, raw bytes.
    void WriteTag(AClassTag tag) { Put(&tag, sizeof tag); }
    AClassTag ReadTag();

    // Bracket the reading of one object record (the object, when known, is the one whose
    // contents are read); entering too deep fails the read.
    void EnterRecord();
    void BeginContents(const AStreamable* object);
    void EndContents();
    void LeaveRecord();

    // Points and rectangles of any layout of two or four 16- or 32-bit fields, taken as
    // the fields in memory order.
    template <class P>
    requires(FieldsOf<P, int16_t, 2>) void WriteShortPoint(const P& point)
    {
        WriteFields<int16_t, 2>(point, &AStreamBase::WriteShortPoint);
    }
    template <class P>
    requires(FieldsOf<P, int32_t, 2>) void WriteLongPoint(const P& point)
    {
        WriteFields<int32_t, 2>(point, &AStreamBase::WriteLongPoint);
    }
    template <class R>
    requires(FieldsOf<R, int16_t, 4>) void WriteShortRect(const R& rect)
    {
        WriteFields<int16_t, 4>(rect, &AStreamBase::WriteShortRect);
    }
    template <class R>
    requires(FieldsOf<R, int32_t, 4>) void WriteLongRect(const R& rect)
    {
        WriteFields<int32_t, 4>(rect, &AStreamBase::WriteLongRect);
    }
    template <class P>
    requires(FieldsOf<P, int16_t, 2>) void ReadShortPoint(P& point)
    {
        ReadFields<int16_t, 2>(point, &AStreamBase::ReadShortPoint);
    }
    template <class P>
    requires(FieldsOf<P, int32_t, 2>) void ReadLongPoint(P& point)
    {
        ReadFields<int32_t, 2>(point, &AStreamBase::ReadLongPoint);
    }
    template <class R>
    requires(FieldsOf<R, int16_t, 4>) void ReadShortRect(R& rect)
    {
        ReadFields<int16_t, 4>(rect, &AStreamBase::ReadShortRect);
    }
    template <class R>
    requires(FieldsOf<R, int32_t, 4>) void ReadLongRect(R& rect)
    {
        ReadFields<int32_t, 4>(rect, &AStreamBase::ReadLongRect);
    }

protected:
    void SetMode(int32_t mode) { fMode = mode; }

    // The free part of the derived stream's write buffer: fields go there while they fit.
    void SetPutArea(char* begin, char* end)
    {
        fPut = begin;
        fPutEnd = end;
    }
    char* PutPosition() const { return fPut; }
    // The unread part of the derived stream's read buffer: fields come from there while it
    // holds them. BytesLeft counts these bytes too.
    void SetGetArea(const char* begin, const char* end)
    {
        fGet = begin;
        fGetEnd = end;
    }
    const char* GetPosition() const { return fGet; }
    const char* GetEnd() const { return fGetEnd; }

private:
    template <class F, int N, class T>
    void WriteFields(const T& value, void (AStreamBase::*write)(const F (&)[N]))
    {
        F fields[N];
        std::memcpy(fields, &value, sizeof fields);
        (this->*write)(fields);
    }
    template <class F, int N, class T>
    void ReadFields(T& value, void (AStreamBase::*read)(F (&)[N]))
    {
        F fields[N];
        (this->*read)(fields);
        std::memcpy(&value, fields, sizeof fields);
    }

    void ReadField(char* buffer, int32_t size);
    // The bytes through the put area while they fit, through WriteBytes otherwise.
    void Put(const void* data, int32_t count)
    {
        if (fPutEnd - fPut >= count) {
            std::memcpy(fPut, data, size_t(count));
            fPut += count;
        } else {
            WriteBytes(data, count);
        }
    }

    class RecordDepth;

    // Fields formatted and read in place in the put and get areas while they have room.
    void PutLong(int32_t value);
    bool PutRef(const AStreamable* object);
    int32_t TakeLong();
    char TakeChar() { return fGet < fGetEnd ? *fGet++ : ReadChar(); }
    AStreamable* CreateObject(AClassTag tag);

    // An object read, and whether an owning reference took it, in the address's low bit
    // (objects are aligned): the table of a million objects is half as large.
    class ReadObject {
    public:
        ReadObject() : bits_(0) {}
        ReadObject(AStreamable* object, bool claimed) : bits_(reinterpret_cast<uintptr_t>(object) | (claimed ? 1 : 0))
        {}
        AStreamable* Object() const { return reinterpret_cast<AStreamable*>(bits_ & ~uintptr_t(1)); }
        bool Claimed() const { return (bits_ & 1) != 0; }
        void Claim() { bits_ |= 1; }

    private:
        uintptr_t bits_;
    };
    bool Claim(ReadObject& read) const;

    AVersionRecord fVersionRecord;

    ObjectNumbers fWritten;                     // object -> its reference number
    NumberMap<ReadObject> fRead;                // reference number -> object
    std::vector<const AStreamable*> fBeingRead; // records whose contents are being read, outermost first
    int32_t fMode = kModeNone;
    int32_t fRecordDepth = 0;
    AClassTag fLastTag = 0; // the class created last, by its creator
    AStreamCreator fLastCreator = nullptr;
    char* fPut = nullptr;
    char* fPutEnd = nullptr;
    const char* fGet = nullptr;
    const char* fGetEnd = nullptr;
};
