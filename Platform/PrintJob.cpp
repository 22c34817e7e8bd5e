// The open print job.
#include "PrintJob.h"

PrintJob*& PrintJob::Current()
{
    static PrintJob* job = nullptr;
    return job;
}
