/*
 * Holds what is needed to call one function: its callbacks, result type, argument types and an
 * extra object.
 */
#include "AFunctionRecord.h"

AFunctionRecord::AFunctionRecord(const char* name, AEvaluationCallback evaluate, AAggregateCallback begin,
                                 AAggregateCallback end, AValueType* resultType, int32_t argumentCount,
                                 AValueType* const* argumentTypes, AObject* extra)
    : name_(name),
      evaluate_(evaluate),
      begin_(begin),
      end_(end),
      resultType_(resultType),
      argumentCount_(argumentCount),
      argumentTypes_(argumentTypes),
      extra_(extra)
{}

AFunctionRecord::~AFunctionRecord()
{
    // extra_ belongs to the record and goes with it; the type pointers are left alone.
    if (extra_ != nullptr)
        A_DELETE(extra_);
}
