// File names: splitting, components, validity and temporary names.
#pragma once

#include <cstdint>
#include <string>

enum : int32_t {
    FNAME_SYNTAX_POSIX = 1,
};

// Components for FNAME_QueryComps; several are joined in this order.
enum : int32_t {
    FNAME_COMP_NODE = 1,      // the host part: always empty here
    FNAME_COMP_DRIVE = 2,     // the root: "/" for an absolute name, else empty
    FNAME_COMP_DIRECTORY = 4, // the directories after the root, with a trailing "/"
    FNAME_COMP_BASE = 8,      // the file name without its extension
    FNAME_COMP_EXTENSION = 16 // the extension with its dot
};

// The directory part (without the trailing "/", "/" for a file in the root)
// and the file part of path; either output may be null.
void FNAME_SplitFile(const std::string& path, std::string* directory, std::string* file);
// The components of name named by the bits of comps, joined.
std::string FNAME_QueryComps(const std::string& name, int32_t comps);
// Creates a new empty file exclusively, without following a link, and answers
// its name in name. On entry name is the file that the temporary will replace:
// the temporary goes into that file's directory, so that a rename can replace
// it in one step; an empty name gives the system's temporary directory.
bool FNAME_MakeTmpFileName(const std::string& prefix, std::string& name);
// A fresh name for a temporary file in the directory of beside (the system's
// temporary directory when empty): the prefix, eight random letters or digits
// and ".tmp". Nothing is created; callers create it exclusively and try again,
// up to FNAME_TMP_ATTEMPTS times, while the name exists.
std::string FNAME_TmpFileCandidate(const std::string& prefix, const std::string& beside);
constexpr int FNAME_TMP_ATTEMPTS = 100;
// Deletes the files in the directory of beside that FNAME_TmpFileCandidate names
// for the prefix (a write killed before it ended leaves one); links and folders stay.
void FNAME_RemoveStaleTmpFiles(const std::string& prefix, const std::string& beside);
// name made a valid file name (not a path) in the syntax: every "/" and NUL
// becomes "_"; an empty name becomes "_".
std::string FNAME_MakeValidIn(const std::string& name, int32_t syntax);
int32_t FNAME_GetCurSyntax();
