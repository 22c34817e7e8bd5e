// The program's own path, free disk space and the report hook for failures
// that reach a back-end entry without an enclosing error frame.
#pragma once

#include <cstdint>
#include <string>

// Absolute path of the running executable; empty when it cannot be read.
std::string SYS_QueryProgramPath();
// Directory of the running executable, without a trailing slash.
std::string SYS_QueryProgramDir();

// Free bytes, for an unprivileged user, of the file system that holds path
// (the nearest existing ancestor when path does not exist yet). Answers false
// when the query fails. The installed back end's system driver answers.
bool SYS_QueryDiskFree(const std::string& path, uint64_t* bytes);

// Called with a failure that no error frame would receive: what is null for the
// layer's own failure (the pending-error record tells the rest), else a text.
using SYS_ReportProc = void (*)(const char* what, intptr_t data);
void SYS_SetReportProcDS(SYS_ReportProc proc, intptr_t data);
// Hands a failure to the report hook; without a hook it is written to stderr.
void SYS_ReportFailure(const char* what);
